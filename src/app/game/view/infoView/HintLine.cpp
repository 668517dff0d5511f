// HintLine: placing the line, and its timer.
#include "game/view/infoView/HintLine.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/GameViewHost.hpp"
#include "game/view/infoView/TableCaption.hpp"
#include "game/view/layout/LabelPlacer.hpp"

namespace talvane {

// Keeps one text field for its whole life and counts as shown while that field has a parent. show
// places the field and starts a timer that calls hide; keepClearOf may then shift it off other
// boxes, so it has to be called after show.
HintLine::HintLine(GameViewHost& host) : mHost(host), mField(Common::createTextField(FONT_SIZE)) {
    mField->setTouchable(false);
}

HintLine::~HintLine() {
    // The timer's callback holds a raw pointer to this object, so the timer goes first.
    mTimer.reset();
    mField->removeFromParent();
}

void HintLine::show(const std::string& text, Point at) {
    auto layer = mHost.getGameLayer();
    if (!layer || text.empty()) return;
    const float width = mHost.getGameArea().width;
    const auto lines = TableCaption::wrap(text, std::max(40.0f, width - 2 * EDGE_MARGIN), FONT_SIZE);
    std::string shown;
    for (const auto& l : lines)
        shown += (shown.empty() ? "" : "\n") + l;
    mField->setText(shown);
    mField->setAccessible(TableCaption::ROLE, text);
    Common::setPivot(mField, 0.5f, 0.5f);
    const float half = mField->width() / 2 + EDGE_MARGIN;
    mField->setX(width < 2 * half ? width / 2 : std::clamp(at.x, half, width - half));
    mField->setY(at.y);
    layer->addChild(mField);  // on top of the table
    // A longer line stays a little longer: it takes longer to read.
    const double time =
        SHOW_TIME + EXTRA_LINE_TIME * static_cast<double>(lines.size() > 0 ? lines.size() - 1 : 0);
    mTimer = std::make_unique<Timer>(mHost.getClock(), time, [this] { hide(); });
    mTimer->start();
}

void HintLine::keepClearOf(const std::vector<Rectangle>& boxes) {
    auto layer = mHost.getGameLayer();
    if (!layer || !isShown()) return;
    const Rectangle box = mField->getBounds(layer.get());
    if (std::none_of(boxes.begin(), boxes.end(),
                     [&](const Rectangle& b) { return LabelPlacer::overlaps(box, b); }))
        return;
    // Below the line lie the raised cards: the search may move it up or sideways only.
    std::vector<Rectangle> taken = boxes;
    const Rectangle area = mHost.getGameArea();
    // freeMove pads the box by GAP, so the blocked strip starts two GAPs down to leave the line's
    // present height free.
    const float below = box.y + box.height + 2 * LabelPlacer::GAP;
    taken.push_back(Rectangle{area.x, below, area.width, std::max(0.0f, area.y + area.height - below)});
    if (auto move = LabelPlacer::freeMove(box, taken, area)) {
        mField->setX(mField->x() + move->x);
        mField->setY(mField->y() + move->y);
    }
}

void HintLine::hide() {
    // Resets the timer without destroying it: hide can be running inside that timer's own
    // callback.
    if (mTimer) mTimer->reset();
    mField->removeFromParent();
}

bool HintLine::isShown() const {
    return mField->parent() != nullptr;
}

}  // namespace talvane
