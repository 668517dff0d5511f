// HintLine: placing the line, and its timer.
#include "game/view/infoView/HintLine.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/GameViewHost.hpp"

namespace talvane {

HintLine::HintLine(GameViewHost& host) : mHost(host), mField(Common::createTextField(FONT_SIZE)) {
    mField->setTouchable(false);
}

HintLine::~HintLine() {
    mTimer.reset();
    mField->removeFromParent();
}

void HintLine::show(const std::string& text, Point at) {
    auto layer = mHost.getGameLayer();
    if (!layer || text.empty()) return;
    mField->setText(text);
    Common::setPivot(mField, 0.5f, 0.5f);
    const float half = mField->width() / 2 + EDGE_MARGIN;
    const float width = mHost.getGameArea().width;
    mField->setX(width < 2 * half ? width / 2 : std::clamp(at.x, half, width - half));
    mField->setY(at.y);
    layer->addChild(mField);  // on top of the table
    mTimer = std::make_unique<Timer>(mHost.getClock(), SHOW_TIME, [this] { hide(); });
    mTimer->start();
}

void HintLine::hide() {
    if (mTimer) mTimer->reset();
    mField->removeFromParent();
}

bool HintLine::isShown() const {
    return mField->parent() != nullptr;
}

}  // namespace talvane
