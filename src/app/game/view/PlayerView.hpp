// One seat at the table: its hand of card views fanned on an arc, a white glow while it is the seat's
// turn, and its label. Card positions are in the seat's coordinates; the seat is placed and turned by
// the layout. The seat holds its cards as children; the card views belong to the CardViewManager.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TimeLineCustom.hpp"
#include "game/view/CardAnimationParam.hpp"
#include "game/view/CardView.hpp"
#include "game/view/infoView/PlayerInfoView.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane {

class GameViewHost;

class PlayerView : public Sprite {
  public:
    static constexpr int TYPE_HUMAN = 1;
    static constexpr int TYPE_CPU = 2;
    // Radius of the hand arc and the squash of its height, in seat units.
    static constexpr float ARC_RADIUS = 250.0f;
    static constexpr float ARC_X = ARC_RADIUS * 1.25f;
    static constexpr float ARC_Y = ARC_RADIUS * 0.7f;
    // A selected card rises by this share of its height on the table (CARD_H).
    static constexpr float RAISE = 0.24f;
    // A card's size in seat units, and the hand the human's label is placed for.
    static constexpr float CARD_W = 60.0f;
    static constexpr float CARD_H = 90.0f;
    static constexpr int FULL_HAND = 13;
    // Gaps (units): a raised card from the table's edge, the human's label from the raised cards.
    static constexpr float RAISED_MARGIN = 3.0f;
    static constexpr float LABEL_GAP = 3.0f;
    // The card count on a computer seat's fan: font size on the screen (units), and how far it sits from
    // the seat's origin, in seat units, on the middle card's back: on a side seat towards the table's
    // middle (the half inside the window), on a top seat away from it (its label lies below the fan).
    static constexpr float COUNT_FONT_SIZE = 10.0f;
    static constexpr float COUNT_RISE = 18.0f;
    static constexpr float COUNT_MARGIN = 2.0f;

    // One card's place in a fanned hand, in seat units; rotation in radians.
    struct HandPlace {
        float x = 0, y = 0, rotation = 0;
    };

    // The host must outlive the seat.
    explicit PlayerView(GameViewHost& host);

    // Copies id, name, rank, pass count and type, and shows name and pass count in the label.
    void setPlayerInfo(const PlayerPublicView& info);
    void updatePassCounter(int passCounter);
    // Takes the card views of `cardStrs` into the hand (see the deal) and returns the moves of the whole
    // hand to its new layout, one per card of the hand in hand order.
    std::vector<CardAnimationParam> deal(const std::vector<std::string>& cardStrs);
    // The hand in hand order; the play animations edit it.
    std::vector<std::shared_ptr<CardView>>& getCards() { return mCards; }
    // Re-adds the card views in hand order, so later cards lie on top.
    void updateCardsOrder();
    // Draws one card of the hand above the others (the keyboard's focus), the label still on top;
    // updateCardsOrder() puts the hand's order back.
    void bringToFront(const std::shared_ptr<CardView>& card);
    // The scale the hand's places are worked out for: the seat's, less the large-cards setting's growth
    // (twice: the places and the cards both grow with it).
    float layoutScale() const;
    // Moves of every card of the hand to its hand place (quartic ease-out).
    std::shared_ptr<TimeLineCustom> getRecalcLayoutCardsAnimation(double moveTime, double delay = 0.0);
    // The moves to the hand layout; sets each card's resting and raised place as it goes.
    std::vector<CardAnimationParam> calcLayoutCards();

    // How far the human's cards are drawn in towards the middle in a hand of n so that its ends stay inside
    // the table (1: not at all).
    float handSqueeze(int n) const;
    // The lowest point, in the parent's units, that a resting card of the human's hand reaches within the
    // parent's x range [left, right], for any hand of up to max(FULL_HAND, cards held) cards; nothing when
    // no card reaches into the range. For the unrotated bottom seat.
    std::optional<float> restingBottomWithin(float left, float right) const;

    // Where the label's centre goes in the seat's coordinates for `playersNum` seats, as the seat is now
    // placed and scaled, with the label's current texts: infoViewOffset mirrored for the side; the human's
    // label also kept above the reach of raised cards for any hand up to FULL_HAND.
    Point labelPlace(int playersNum) const;
    // How far a computer seat's fanned hand of up to `most` cards reaches from the seat's origin, in seat
    // units, at seat scale `seatScale` (the arc's rise at the ends and the tilt included): outward, away
    // from the table's middle, and inward, towards it.
    struct FanReach {
        float outer = 0, inner = 0;
    };
    static FanReach fanReach(int most, float seatScale);
    // Shows the label at labelPlace, upright and at its own size whatever the seat's turn and scale.
    void showPlayerViewInfo(int playersNum);
    void hidePlayerViewInfo();
    // The number of cards held, drawn upright on the middle of a computer seat's fan while its label
    // shows; refreshed by the hand's layout and by showPlayerViewInfo.
    void updateCardCount();
    const std::shared_ptr<Sprite>& cardCountBadge() const { return mCountBadge; }
    const std::shared_ptr<TextField>& cardCountField() const { return mCountField; }
    void effectGlow(bool val);
    bool hasGlow() const { return !filters().empty(); }
    void setTurn(bool val);
    // Every card of the hand gray (or not).
    void setGrayCard(bool val);
    // Turn off, hand emptied, scale 1, rotation 0, label hidden.
    void reset();

    bool isHuman() const { return mType == TYPE_HUMAN; }
    const std::shared_ptr<PlayerInfoView>& getPlayerInfoView() const { return mPlayerInfoView; }

    // Overlap factor of a hand of n cards (fraction of a card width between neighbours).
    static float calcOverlap(int n);
    // Place of card i of n on a seat of scale `seatScale`.
    static HandPlace calcHandPlace(int i, int n, float seatScale, bool isHuman);
    // Where the label sits in the seat's coordinates for `playersNum` seats (before the side's mirroring).
    static Point infoViewOffset(int playersNum, bool isHuman);

    int mId = -1;
    std::string mName;
    std::string mRank;
    int mPassCounter = 0;
    int mType = 0;
    bool mTurn = false;
    std::shared_ptr<PlayerInfoView> mPlayerInfoView;
    std::vector<std::shared_ptr<CardView>> mCards;

  private:
    GameViewHost& mHost;
    std::shared_ptr<Sprite> mCountBadge;
    std::shared_ptr<Quad> mCountBg;
    std::shared_ptr<TextField> mCountField;
};

}  // namespace talvane
