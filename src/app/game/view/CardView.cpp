// CardView: the three stacked images, gray faces and the move timelines of a large card.
#include "game/view/CardView.hpp"

#include <cstdlib>

#include "Config.hpp"
#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

std::shared_ptr<CardView> CardView::getPathCard() {
    // The initialiser runs once, on the first call. Every caller shares this one view, so a change
    // to its state is seen by all of them.
    static const std::shared_ptr<CardView> pathCard = [] {
        auto card = std::make_shared<CardView>();
        card->mCardStr = PATH_CARD_STR;
        card->setVisible(false);
        return card;
    }();
    return pathCard;
}

// Texture names are built from the card string: "S01" asks for "S01MC" as its face, and the gray
// name goes between the card and "MC" for the gray face. mCardStr is set first because isJoker()
// reads it.
void CardView::createView(const std::string& cardStr, const TextureLookup& textures) {
    mCardStr = cardStr;
    // Both Jokers draw the same images.
    const std::string name = isJoker() ? "J01" : cardStr;
    const auto get = [&](const std::string& n) { return textures ? textures(n) : nullptr; };
    buildImages(get(name + "MC"), get(Config::CARD_FACE_DOWN_NAME + "MC"),
                get(name + Config::CARD_GRAY_NAME + "MC"), static_cast<float>(Config::CARD_WIDTH),
                static_cast<float>(Config::CARD_HEIGHT));
}

void CardView::retexture(const TextureLookup& textures) {
    // The pass card never gets images, so it leaves here, as does a view before createView.
    if (!textures || !mFace || !mGray) return;
    const std::string name = isJoker() ? "J01" : mCardStr;
    mFace->setTexture(textures(name + "MC"));
    mGray->setTexture(textures(name + Config::CARD_GRAY_NAME + "MC"));
}

// Order matters: the images are stacked as they are added, the base scale is derived from the
// back, and reset() then applies it. All three images share that scale, so a face of another size
// than the back would not fill the card's area.
void CardView::buildImages(std::shared_ptr<Texture> face, std::shared_ptr<Texture> back,
                           std::shared_ptr<Texture> gray, float width, float height) {
    // Old images are dropped first, so building a view again does not stack a second set on the
    // first.
    removeChildren();
    const auto centred = [this](std::shared_ptr<Texture> tex) {
        auto img = std::make_shared<Image>(std::move(tex));
        // The pivot is the middle of the texture, which makes the card turn and scale around its
        // centre. Without a texture there is no size to take it from.
        if (img->texture()) {
            img->setPivotX(img->texture()->width() / 2);
            img->setPivotY(img->texture()->height() / 2);
        }
        addChild(img);
        return img;
    };
    mFace = centred(std::move(face));
    mBack = centred(std::move(back));
    mGray = centred(std::move(gray));
    const auto& backTex = mBack->texture();
    // A back 120 wide for a card of 60 units gives 0.5. With no back texture or a zero width the
    // scale stays 1, which avoids a division by zero.
    mOrigScaleX = backTex && backTex->width() > 0 ? width / backTex->width() : 1.0f;
    mOrigScaleY = backTex && backTex->height() > 0 ? height / backTex->height() : 1.0f;
    // The call is virtual, so a small card also clears its filter here.
    reset();
}

// Only the back is switched, because it lies over the face; whether the face itself is visible
// belongs to applyGray.
void CardView::setFaceUp(bool val) {
    mIsFaceUp = val;
    if (mBack) mBack->setVisible(!val);
}

void CardView::applyGray(bool val) {
    if (!mGray || !mFace) return;
    mGray->setVisible(val);
    mFace->setVisible(!val);
}

// For "H08" the digits give 8, RANKS[8] is "8" and the result is "ハートの8". "pass" is long enough to
// get past the first test, but its "as" reads as 0 and it ends as "".
std::string CardView::spokenName(const std::string& cardStr) {
    if (cardStr.size() < 3) return "";
    if (cardStr[0] == 'J') return _("ジョーカー");
    // The empty first entry lets the card number serve as the index directly.
    static const char* const RANKS[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const int number = std::atoi(cardStr.substr(1, 2).c_str());
    if (number < 1 || number > 13) return "";
    std::string suit;
    switch (cardStr[0]) {
        case 'S':
            suit = _("スペード");
            break;
        case 'C':
            suit = _("クラブ");
            break;
        case 'H':
            suit = _("ハート");
            break;
        case 'D':
            suit = _("ダイヤ");
            break;
        default:
            return "";
    }
    // Suit and rank go in as numbered places, so a translation may put them in another order.
    return TextFormat::format(_("{0}の{1}"), {suit, RANKS[number]});
}

// No value means only the name is spoken; true and false choose between two whole sentences, so
// each can be translated as one.
void CardView::setAccessiblePlayable(std::optional<bool> playable) {
    const std::string name = spokenName(mCardStr);
    if (!playable) {
        setAccessible(ROLE, name);
    } else {
        setAccessible(ROLE,
                      TextFormat::format(*playable ? _("{0}、出せます") : _("{0}、出せません"), {name}));
    }
}

void CardView::setGray(bool val) {
    applyGray(val);
}

// The gray image's visibility is the only record of the state, so a view without images is never
// gray.
bool CardView::isGray() const {
    return mGray && mGray->visible();
}

void CardView::reset() {
    setFaceUp(false);
    applyGray(false);
    setRotation(0);
    setScaleX(mOrigScaleX);
    setScaleY(mOrigScaleY);
    mJokerBehaveCardStr.reset();
}

// The mNext values must be set before this call, since they are handed to the tween here. The
// delay belongs to the tween, not to the timeline around it.
std::shared_ptr<TimeLineCustom> CardView::getMoveTimeline(double moveTime, double delay, EaseFunction ease) {
    // shared_from_this() needs the card to be owned by a shared_ptr already, so a card on the
    // stack cannot be moved this way.
    auto self = std::static_pointer_cast<CardView>(shared_from_this());
    auto tween = Tween::create(moveTime, TweenOptions{.delay = delay, .ease = ease});
    tween->to(DisplayProperty::x(self), mNextX)
        .to(DisplayProperty::y(self), mNextY)
        .to(DisplayProperty::rotation(self), mNextRotation)
        .to(DisplayProperty::scaleX(self), mNextScaleX)
        .to(DisplayProperty::scaleY(self), mNextScaleY);
    auto timeline = std::make_shared<TimeLineCustom>(mCardStr);
    timeline->append(tween);
    return timeline;
}

std::shared_ptr<TimeLineCustom> CardView::getMoveTimelineFromCardAnimationParam(
    const CardAnimationParam& param, double moveTime, double delay, EaseFunction ease) {
    // The start values are applied now and not when the delay ends, so a delayed card already
    // waits at its start place. The mNext values keep this target afterwards.
    setX(param.mFromPosition.x);
    setY(param.mFromPosition.y);
    setScaleX(param.mFromScaleX);
    setScaleY(param.mFromScaleY);
    setRotation(param.mFromRotation);
    mNextX = param.mToPosition.x;
    mNextY = param.mToPosition.y;
    mNextScaleX = param.mToScaleX;
    mNextScaleY = param.mToScaleY;
    mNextRotation = param.mToRotation;
    return getMoveTimeline(moveTime, delay, ease);
}

}  // namespace talvane
