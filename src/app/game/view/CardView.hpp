// One large card of the table (60 x 90 units at its base scale): a face, a back and a gray face stacked
// in that order, each centred on the card. The same view lives for the whole table scene and moves from
// the deck pile into a hand and onto the table. The pass card is a shared view with no images.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/TimeLineCustom.hpp"
#include "game/view/CardAnimationParam.hpp"
#include "game/view/TextureLookup.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/tween/Ease.hpp"

namespace talvane {

class CardView : public Sprite {
  public:
    static constexpr const char* PATH_CARD_STR = "pass";

    CardView() = default;

    // The shared pass card: card string "pass", no images, never visible; made on first use.
    static std::shared_ptr<CardView> getPathCard();

    // Builds the three images from `textures` (missing textures give empty images), sets the base scale
    // from the back image and starts face down with the gray face hidden.
    void createView(const std::string& cardStr, const TextureLookup& textures);
    // Takes the face and gray face from `textures` again (the same card in another deck's colours, of the
    // same size); the card's side, gray state, place and scale stay.
    virtual void retexture(const TextureLookup& textures);
    // Shows the face or the back at once.
    void setFaceUp(bool val);
    bool isFaceUp() const { return mIsFaceUp; }
    // Gray on: the gray face (topmost) shows and the face hides. Off: the reverse. The back keeps its state,
    // so a face-down card stays face down.
    void setGray(bool val);
    bool isGray() const;
    bool isPassCard() const { return mCardStr == PATH_CARD_STR; }
    // The card as a player says it ("ハートの8", "ジョーカー"), through the catalogue; "" for no card.
    static std::string spokenName(const std::string& cardStr);
    static constexpr const char* ROLE = "card";
    // Its role and name for a screen reader: "card", the spoken name, and whether it can be played now
    // (none said while it is not the player's turn).
    void setAccessiblePlayable(std::optional<bool> playable);
    bool isJoker() const { return !mCardStr.empty() && mCardStr[0] == 'J'; }
    float getOrigScaleX() const { return mOrigScaleX; }
    float getOrigScaleY() const { return mOrigScaleY; }
    // Face down, gray off, rotation 0, base scale, no behave card.
    virtual void reset();

    // A timeline named by the card string with one tween of x, y, rotation, scaleX and scaleY to the mNext
    // values over `moveTime` seconds after `delay` seconds.
    std::shared_ptr<TimeLineCustom> getMoveTimeline(double moveTime, double delay = 0.0,
                                                    EaseFunction ease = &Ease::quadOut);
    // Puts the card at the param's from-values at once, takes its to-values as the mNext values and returns
    // getMoveTimeline.
    std::shared_ptr<TimeLineCustom> getMoveTimelineFromCardAnimationParam(const CardAnimationParam& param,
                                                                          double moveTime, double delay = 0.0,
                                                                          EaseFunction ease = &Ease::quadOut);

    std::string mCardStr;
    // For a Joker played on the table: the card it stands for.
    std::optional<std::string> mJokerBehaveCardStr;
    bool mIsFaceUp = false;
    float mOrigScaleX = 1.0f, mOrigScaleY = 1.0f;
    // Target of the next move, in the coordinates of the card's parent; rotation in radians.
    float mNextX = 0, mNextY = 0, mNextRotation = 0, mNextScaleX = 1, mNextScaleY = 1;
    // Raised and resting places in a hand, in the seat's coordinates.
    float mSelectedX = 0, mSelectedY = 0, mUnSelectedX = 0, mUnSelectedY = 0;

    // The face image (its texture tells which deck's art it shows).
    const std::shared_ptr<Image>& faceImage() const { return mFace; }

  protected:
    // Adds the images (face, back, gray) centred, and the base scale that makes the back w x h units.
    void buildImages(std::shared_ptr<Texture> face, std::shared_ptr<Texture> back,
                     std::shared_ptr<Texture> gray, float width, float height);
    void applyGray(bool val);

    std::shared_ptr<Image> mFace, mBack, mGray;
};

}  // namespace talvane
