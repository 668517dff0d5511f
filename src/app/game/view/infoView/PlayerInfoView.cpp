// PlayerInfoView: the name and pass-count texts of a seat's label and its turn style.
#include "game/view/infoView/PlayerInfoView.hpp"

#include <algorithm>

#include "Config.hpp"
#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"

namespace talvane {

namespace {
// Builds a seat's label from two auto-sized text fields over a background quad that also serves as
// the measure of the label. Changes of text or style go through fitBackground, which stacks the
// fields and sizes the quad, and centrePivot then reads the quad's size. That order matters: a
// pivot taken before fitting would use the old size.
std::shared_ptr<TextField> makeField() {
    auto tf = std::make_shared<TextField>(0, 0, "", Config::FONT_BOLD, PlayerInfoView::FONT_SIZE_CREATED,
                                          PlayerInfoView::COLOR_NORMAL, true);
    tf->setAutoSize(TextAutoSize::BothDirections);
    tf->setHAlign(HAlign::Left);
    tf->setFilter(Filter::makeGlow(0x000000, 1.0f, 2.0f, 2.0f, 4.0f));
    tf->setTouchable(false);
    return tf;
}
}  // namespace

PlayerInfoView::PlayerInfoView() {
    mBg = std::make_shared<Quad>(1, 1, BG_COLOR);
    mBg->setVisible(false);
    addChild(mBg);
    mNameTF = makeField();
    mPassTF = makeField();
    mJokerTF = makeField();
    mJokerTF->setColor(COLOR_TURN);
    mJokerTF->setFontSize(FONT_SIZE_MARK);
    mJokerTF->setVisible(false);
    addChild(mNameTF);
    addChild(mPassTF);
    setTouchable(false);
}

void PlayerInfoView::setJokerCount(int count) {
    mJokerCount = std::max(0, count);
    mJokerTF->setVisible(mJokerCount > 0);
    // Only a mark on display is part of the label (and of its bounds).
    if (mJokerCount > 0 && !mJokerTF->parent()) addChild(mJokerTF);
    if (mJokerCount == 0) mJokerTF->removeFromParent();
    mJokerTF->setText(mJokerCount > 0 ? TextFormat::format(_("ジョーカー×{0}"), {std::to_string(mJokerCount)})
                                      : "");
    fitBackground();
}

// With 2 passes the text is "パス:2回" when no limit is known, "パス:2/3回" for a limit of 3, and the
// no-limit wording for a negative one.
void PlayerInfoView::setPassCountText(int passCount) {
    const std::string count = std::to_string(passCount);
    if (!mPassLimit) {
        mPassTF->setText(TextFormat::format(_("パス:{0}回"), {count}));
    } else if (*mPassLimit < 0) {
        mPassTF->setText(TextFormat::format(_("パス:{0}回（制限なし）"), {count}));
    } else {
        mPassTF->setText(TextFormat::format(_("パス:{0}/{1}回"), {count, std::to_string(*mPassLimit)}));
    }
    fitBackground();
}

void PlayerInfoView::updateInfo(const std::string& name, int passCount) {
    setTurn(false);
    setScale(1);
    setRotation(0);
    mNameTF->setText(name);
    mNameTF->setX(0);
    mNameTF->setY(0);
    setPassCountText(passCount);
    mBg->setVisible(false);
}

void PlayerInfoView::setTurn(bool val) {
    mTurn = val;
    mNameTF->setColor(val ? COLOR_TURN : COLOR_NORMAL);
    // The new font size changes the name's height and width, so the pass line, background and
    // pivot are all worked out again below.
    mNameTF->setFontSize(val ? FONT_SIZE_TURN : FONT_SIZE_NORMAL);
    fitBackground();
    centrePivot();
}

void PlayerInfoView::fitBackground() {
    mPassTF->setX(0);
    mPassTF->setY(mNameTF->height() * 0.8f);
    mJokerTF->setX(0);
    mJokerTF->setY(mPassTF->y() + mPassTF->height() * 0.9f);
    const bool joker = mJokerTF->visible();
    const float w = std::max({mNameTF->width(), mPassTF->width(), joker ? mJokerTF->width() : 0.0f});
    const float h = joker ? mJokerTF->y() + mJokerTF->height() : mPassTF->y() + mPassTF->height();
    mBg->setRectSize(w > 0 ? w : 1, h > 0 ? h : 1);
}

void PlayerInfoView::centrePivot() {
    setPivotX(mBg->rectWidth() / 2);
    setPivotY(mBg->rectHeight() / 2);
}

}  // namespace talvane
