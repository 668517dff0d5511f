// Callout: the bubble's panel, arrow and content, placed beside its anchor and kept on the stage.
#include "platform/controls/Callout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/controls/Scale9Image.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

namespace {
// The arrow keeps this far from the panel's sides (its rounded corners).
constexpr float ARROW_EDGE = 12.0f;
// The arrow overlaps the panel so no seam shows between them.
constexpr float ARROW_OVERLAP = 0.5f;
}  // namespace

// Opens a bubble on the anchor's own stage and returns null if there is no stage or no content.
// place() runs once, after opening, so the bubble does not follow an anchor that moves later.
std::shared_ptr<Callout> Callout::show(const Theme& theme, std::shared_ptr<DisplayObject> content,
                                       DisplayObject& anchor) {
    Stage* stage = anchor.stage();
    if (!stage || !content) return nullptr;
    auto callout = std::make_shared<Callout>(theme, std::move(content));
    callout->open(*stage);
    callout->place(anchor);
    return callout;
}

std::shared_ptr<Callout> Callout::showText(const Theme& theme, const std::string& text,
                                           DisplayObject& anchor) {
    Stage* stage = anchor.stage();
    if (!stage) return nullptr;
    auto label = std::make_shared<TextField>(0.0f, 0.0f, text, Theme::FONT, Theme::CALLOUT_TEXT_SIZE,
                                             Theme::CALLOUT_TEXT);
    label->setHAlign(HAlign::Left);
    label->setAutoSize(TextAutoSize::BothDirections);
    // The widest label that still leaves the padding and the stage margin on both sides.
    const float room = stage->stageWidth() - 2 * (Theme::CALLOUT_MARGIN + Theme::CALLOUT_PADDING);
    if (label->width() > room) {
        const float h = label->height();
        // Auto-sizing must go off before a width can be imposed. The height measured before is
        // kept, so a label that is too wide has its text scaled down instead of growing taller.
        label->setAutoSize(TextAutoSize::None);
        label->setWidth(room);
        label->setHeight(h);
        label->setAutoScale(true);
    }
    return show(theme, label, anchor);
}

Callout::Callout(const Theme& theme, std::shared_ptr<DisplayObject> content)
    : Overlay(false), mTheme(theme), mInner(std::move(content)), mBubble(std::make_shared<Sprite>()) {
    mPanel = std::make_shared<Scale9Image>(theme.texture(Theme::CALLOUT), theme.grid(Theme::CALLOUT));
    mArrow = std::make_shared<Image>(theme.texture(Theme::CALLOUT_ARROW_UP));
    mBubble->addChild(mPanel);
    mBubble->addChild(mArrow);
    mBubble->addChild(mInner);
    // Qualified because the constructor's parameter content hides the member function of that
    // name.
    Overlay::content().addChild(mBubble);
    mBubble->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        if (static_cast<TouchEvent&>(e).getTouch(mBubble.get(), TouchPhase::Began)) closeCallout();
    });
    setOnBackdropTouch([this] { closeCallout(); });
}

Callout::~Callout() = default;

void Callout::closeCallout() {
    // A touch on the bubble, a touch on the backdrop and the owner can each ask to close; only the
    // first request gets through.
    if (mClosed) return;
    mClosed = true;
    // Keeps the callout alive through the hook, as close() can release the last other reference.
    auto keep = shared_from_this();
    close();
    if (auto fn = std::move(mOnClose)) fn();
}

void Callout::place(DisplayObject& anchor) {
    Stage* stage = anchor.stage();
    if (!stage) return;
    const float sw = stage->stageWidth(), sh = stage->stageHeight();
    const float pad = Theme::CALLOUT_PADDING, margin = Theme::CALLOUT_MARGIN;
    const Rectangle inner = mInner->getBounds(mInner.get());
    // The bounds are in the content's own space and leave out its scale, so the scale is applied
    // here.
    const float w = inner.width * mInner->scaleX() + 2 * pad;
    const float h = inner.height * mInner->scaleY() + 2 * pad;
    mPanel->setRectSize(w, h);
    // Subtracting the scaled origin puts the content's drawn edge at the padding. With bounds
    // starting at -10 and scale 2, x becomes pad + 20, and the left edge lands on pad.
    mInner->setX(pad - inner.x * mInner->scaleX());
    mInner->setY(pad - inner.y * mInner->scaleY());

    const Rectangle a = anchor.getBounds(stage);
    const auto upTex = mTheme.texture(Theme::CALLOUT_ARROW_UP);
    // The up arrow's size is used for both sides, so the two arrow textures need equal sizes.
    // Without a texture the arrow takes no room.
    const float arrowH = upTex ? upTex->height() : 0.0f;
    const float arrowW = upTex ? upTex->width() : 0.0f;
    const float roomBelow = sh - margin - a.bottom() - arrowH;
    const float roomAbove = a.top() - margin - arrowH;
    // Below wins if the bubble fits there or if above has no more room. For a height of 80, room
    // of 50 below and 60 above gives Above; 50 and 40 gives Below.
    mSide = roomBelow >= h || roomBelow >= roomAbove ? Side::Below : Side::Above;

    const float centre = a.x + a.width / 2;
    // The inner max keeps the upper limit from falling under the lower one, which std::clamp does
    // not allow; a bubble too wide for the stage starts at the left margin. With margin 10, stage
    // 320 and width 100, a centre of 300 gives 250, clamped to 210.
    const float x = std::clamp(centre - w / 2, margin, std::max(margin, sw - margin - w));
    const float y = mSide == Side::Below ? a.bottom() + arrowH : a.top() - arrowH - h;
    mBubble->setX(std::round(x));
    mBubble->setY(std::round(y));

    mArrow->setTexture(
        mTheme.texture(mSide == Side::Below ? Theme::CALLOUT_ARROW_UP : Theme::CALLOUT_ARROW_DOWN));
    // Aims the arrow at the anchor's centre even when the panel was shifted. With centre 300, x
    // 210, width 100 and an arrow 16 wide, 82 is clamped to 72 to stay off the corner.
    const float ax =
        std::clamp(centre - x - arrowW / 2, ARROW_EDGE, std::max(ARROW_EDGE, w - ARROW_EDGE - arrowW));
    mArrow->setX(std::round(ax));
    mArrow->setY(mSide == Side::Below ? -arrowH + ARROW_OVERLAP : h - ARROW_OVERLAP);
}

}  // namespace talvane
