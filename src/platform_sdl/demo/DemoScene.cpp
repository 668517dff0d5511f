// Demo content and its animations.
#include "DemoScene.hpp"

#include <cmath>
#include <numbers>

#include "platform/display/TouchEvent.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Timeline.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

namespace {

// Builds a card table on the stage and keeps five cards moving over it. The constructor creates
// the objects, layout() places them from the stage size, and fly() then starts one timeline per
// flying card, which calls fly() again at its end. Placement has to come before the first fly(),
// because the tweens start from where the cards lie. Touch listeners shade the button and rewrite
// the status line. Listeners and timelines capture the scene's address, so the scene must outlive
// their use.
constexpr float PI = std::numbers::pi_v<float>;
constexpr float CARD_W = 60.0f, CARD_H = 90.0f;

// `name` is the texture key; `label` and `ink` matter only when no texture is found and the card
// is drawn.
struct CardSpec {
    const char* name;
    const char* label;
    uint32_t ink;
};
const CardSpec FLYING[] = {{"S07MC", "7♠", 0x111111},
                           {"H07MC", "7♥", 0xD01818},
                           {"D07MC", "7♦", 0xD01818},
                           {"C07MC", "7♣", 0x111111},
                           {"J01MC", "JOKER", 0x6A1BB0}};

// Starts as a 0 x 0 box that auto-sizing grows to fit the string. The text is not touchable, so it
// does not become a touch target.
std::shared_ptr<TextField> text(const std::string& s, float size, uint32_t color, bool bold) {
    auto f = std::make_shared<TextField>(0, 0, s, bold ? "MiguMix1PB" : "MiguMix1PR", size, color, bold);
    f->setAutoSize(TextAutoSize::BothDirections);
    f->setTouchable(false);
    return f;
}

// Measures the object in its own coordinates and puts the pivot in the middle: bounds of 0, 0,
// 100, 20 give the pivot 50, 10. Has to be repeated when the text changes, since the box changes
// size with it.
void centrePivot(DisplayObject& o) {
    const Rectangle b = o.getBounds(&o);
    o.setPivotX(b.x + b.width / 2);
    o.setPivotY(b.y + b.height / 2);
}

}  // namespace

DemoScene::DemoScene(Stage& stage, const AssetStore& cards) : mStage(stage), mCards(cards) {
    mFelt = std::make_shared<Quad>(stage.stageWidth(), stage.stageHeight());
    mFelt->setGradient(0x1E7A4E, 0x06301D);
    mFelt->setTouchable(false);
    mStage.addChild(mFelt);

    mTitle = text("Talvane", 40, 0xFFF4C0, true);
    mTitle->setFilter(Filter::makeDropShadow(1.5f, PI / 4, 0x000000, 0.8f, 3, 3, 2));
    mStage.addChild(mTitle);
    mSubtitle = text("七ならべ  ♠ ♥ ♦ ♣", 18, 0xFFEE44, true);
    mSubtitle->setFilter(Filter::makeGlow(0x000000, 1, 2, 2, 128));
    mStage.addChild(mSubtitle);

    // The human's hand under a seat glow.
    mHand = std::make_shared<Sprite>();
    const CardSpec hand[] = {{"S08MC", "8♠", 0x111111},
                             {"H06MC", "6♥", 0xD01818},
                             {"D09MC", "9♦", 0xD01818},
                             {"C05MC", "5♣", 0x111111},
                             {"S13MC", "K♠", 0x111111}};
    for (std::size_t i = 0; i < std::size(hand); ++i) {
        auto c = makeCard(hand[i].name, hand[i].label, hand[i].ink);
        // Counts from the middle card, so 2 must stay the middle index if the number of cards
        // changes. Card 0 has t = -2: x = -52, y = 8 and a rotation of -0.24 radians; card 2 sits
        // upright at 0, 0.
        const float t = static_cast<float>(i) - 2.0f;
        c->setX(t * 26.0f);
        c->setY(std::fabs(t) * 4.0f);
        c->setRotation(t * 0.12f);
        mHand->addChild(c);
    }
    mHand->setFilter(Filter::makeGlow(0xFFFFA0, 0.9f, 6, 6, 2));
    mStage.addChild(mHand);

    // The button: a rounded gradient with a label, darkened while pressed.
    mButton = std::make_shared<Sprite>();
    mButtonFace = std::make_shared<Quad>(170, 44);
    mButtonFace->setGradient(0xFFD45A, 0xE08A12);
    mButtonFace->setCornerRadius(12);
    mButton->addChild(mButtonFace);
    mLabel = std::make_shared<TextField>(170, 44, "押してみてね", "MiguMix1PB", 18, 0x4A2500, true);
    mLabel->setTouchable(false);
    mButton->addChild(mLabel);
    // Half of the 170 x 44 face, so the button's position is its centre, which layout() and
    // buttonCentre() rely on.
    mButton->setPivotX(85);
    mButton->setPivotY(22);
    mButton->setUseHandCursor(true);
    mStage.addChild(mButton);

    mPhase = text("タッチ: ―", 14, 0xFFFFFF, false);
    mPhase->setFilter(Filter::makeGlow(0x000000, 1, 2, 2, 4));
    mStage.addChild(mPhase);

    // A move changes nothing, so the button stays dark through a drag until the touch ends.
    mButton->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        if (te.getTouch(mButton.get(), TouchPhase::Began)) {
            mButton->setFilter(Filter::makeBrightness(-0.3f));
        } else if (te.getTouch(mButton.get(), TouchPhase::Ended)) {
            mButton->clearFilters();
        }
    });
    mStage.addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        const Touch& t = static_cast<TouchEvent&>(e).touches().front();
        // Indexed by the numeric value of the phase, so the order must match the TouchPhase
        // enumerators.
        const char* phase[] = {"began", "moved", "ended"};
        const std::string where = mButton->contains(t.target) ? "ボタン" : "テーブル";
        mPhase->setText("タッチ: " + std::string(phase[static_cast<int>(t.phase)]) + " (" +
                        std::to_string(static_cast<int>(t.globalX)) + ", " +
                        std::to_string(static_cast<int>(t.globalY)) + ") " + where);
        // The new string has another width; without a new pivot the line would drift off centre.
        centrePivot(*mPhase);
    });

    for (const auto& card : FLYING) {
        auto c = makeCard(card.name, card.label, card.ink);
        mFlying.push_back(c);
        mStage.addChild(c);
    }
    layout();
    // fly() stores into mTimelines[i], so the slots must exist before the first call.
    mTimelines.resize(mFlying.size());
    for (std::size_t i = 0; i < mFlying.size(); ++i)
        fly(i);
}

std::shared_ptr<DisplayObject> DemoScene::makeCard(const std::string& name, const std::string& label,
                                                   uint32_t ink) {
    if (auto tex = mCards.getTexture(name)) {
        auto img = std::make_shared<Image>(tex);
        // Fits art of any size to the card: a texture 120 units wide gets a scale of 0.5.
        img->setScaleX(CARD_W / tex->width());
        img->setScaleY(CARD_H / tex->height());
        // The holder keeps its own scale at 1, so fly() can tween it to 1.05 and back without
        // disturbing the image's fitting scale.
        auto holder = std::make_shared<Sprite>();
        holder->addChild(img);
        holder->setPivotX(CARD_W / 2);
        holder->setPivotY(CARD_H / 2);
        return holder;
    }
    // No card art: a drawn card with a rounded white face and its label.
    auto card = std::make_shared<Sprite>();
    auto edge = std::make_shared<Quad>(CARD_W, CARD_H, 0xBBBBBB);
    edge->setCornerRadius(6);
    card->addChild(edge);
    auto face = std::make_shared<Quad>(CARD_W - 2, CARD_H - 2);
    face->setGradient(0xFFFFFF, 0xEDEDE4);
    face->setCornerRadius(5);
    // The face is 2 units smaller and moved in by 1, which leaves a grey rim of 1 unit on every
    // side.
    face->setX(1);
    face->setY(1);
    card->addChild(face);
    // size() counts bytes, not characters: "7♠" takes 1 + 3 = 4 bytes and gets size 22, "JOKER"
    // takes 5 and gets 12.
    auto t = std::make_shared<TextField>(CARD_W, CARD_H, label, "MiguMix1PB", label.size() > 4 ? 12 : 22, ink,
                                         true);
    card->addChild(t);
    card->setPivotX(CARD_W / 2);
    card->setPivotY(CARD_H / 2);
    return card;
}

void DemoScene::layout() {
    const float w = mStage.stageWidth(), h = mStage.stageHeight();
    mTitle->setX(w / 2);
    mTitle->setY(h * 0.08f);
    centrePivot(*mTitle);
    mSubtitle->setX(w / 2);
    mSubtitle->setY(h * 0.08f + 34);
    centrePivot(*mSubtitle);
    mHand->setX(w / 2);
    mHand->setY(h * 0.66f);
    mButton->setX(w / 2);
    mButton->setY(h * 0.84f);
    mPhase->setX(w / 2);
    mPhase->setY(h * 0.93f);
    centrePivot(*mPhase);
    for (std::size_t i = 0; i < mFlying.size(); ++i) {
        mFlying[i]->setX(w / 2);
        // The same resting point that fly() sends the cards back to.
        mFlying[i]->setY(h * 0.40f);
    }
}

// One round lasts equally long for every card, which keeps the stagger from drifting: with five
// cards the two staggered waits sum to 0.6 s, and 0.7 + 1.4 + 0.6 + 0.3 s follow, 3.6 s in total.
void DemoScene::fly(std::size_t i) {
    const float w = mStage.stageWidth(), h = mStage.stageHeight();
    const float n = static_cast<float>(mFlying.size());
    // Offset from the middle of the fan: five cards give -2 to 2, so card 0 goes 100 units left of
    // centre and 20 units below the top of the arc.
    const float t = static_cast<float>(i) - (n - 1) / 2.0f;
    auto card = mFlying[i];
    auto tl = std::make_shared<Timeline>();
    tl->appendWait(0.15 * static_cast<double>(i));
    auto out = Tween::create(0.7, TweenOptions{0.0, &Ease::quartOut, {}, {}, {}});
    out->to(DisplayProperty::x(card), w / 2 + t * 50.0f)
        .to(DisplayProperty::y(card), h * 0.40f + std::fabs(t) * 10.0f)
        .to(DisplayProperty::rotation(card), t * 0.16f + 2 * PI)
        .to(DisplayProperty::scaleX(card), 1.05)
        .to(DisplayProperty::scaleY(card), 1.05);
    tl->append(out);
    tl->appendWait(1.4);
    auto back = Tween::create(0.6, TweenOptions{0.0, &Ease::quadOut, {}, {}, {}});
    back->to(DisplayProperty::x(card), w / 2)
        .to(DisplayProperty::y(card), h * 0.40f)
        .to(DisplayProperty::rotation(card), 0.0)
        .to(DisplayProperty::scaleX(card), 1.0)
        .to(DisplayProperty::scaleY(card), 1.0);
    tl->append(back);
    tl->appendWait(0.15 * static_cast<double>(n - 1 - static_cast<float>(i)) + 0.3);
    // Starts the next round, which reads the stage size again.
    tl->appendCall([this, i] { fly(i); });
    mTimelines[i] = tl;
    Juggler::shared().add(tl);
}

// The button is a direct child of the stage, so its position is already in stage units.
Point DemoScene::buttonCentre() const {
    return {mButton->x(), mButton->y()};
}

}  // namespace talvane
