// FocusRing: fitting the four bars around the target's own bounds.
#include "platform/controls/FocusRing.hpp"

#include <cmath>

namespace talvane {

FocusRing::FocusRing() {
    for (auto* bar : {&mTop, &mBottom, &mLeft, &mRight}) {
        *bar = std::make_shared<Quad>(1.0f, 1.0f, COLOR);
        addChild(*bar);
    }
    setTouchable(false);
    setName("focusRing");
}

void FocusRing::setColor(uint32_t color) {
    for (const auto& bar : {mTop, mBottom, mLeft, mRight})
        bar->setColor(color);
}

void FocusRing::attachTo(const std::shared_ptr<DisplayObjectContainer>& target) {
    removeFromParent();
    if (!target) return;
    const Rectangle own = target->getBounds(target.get());
    // The target's scale on the screen, so the bars keep their thickness there.
    const Point o = target->localToGlobal(Point{0, 0});
    const Point ux = target->localToGlobal(Point{1, 0});
    const Point uy = target->localToGlobal(Point{0, 1});
    const float sx = std::hypot(ux.x - o.x, ux.y - o.y), sy = std::hypot(uy.x - o.x, uy.y - o.y);
    const float tx = sx > 0 ? THICKNESS / sx : THICKNESS, ty = sy > 0 ? THICKNESS / sy : THICKNESS;
    const float gx = sx > 0 ? GAP / sx : GAP, gy = sy > 0 ? GAP / sy : GAP;
    const float left = own.x - gx - tx, top = own.y - gy - ty;
    const float width = own.width + 2 * (gx + tx), height = own.height + 2 * (gy + ty);
    mTop->setRectSize(width, ty);
    mTop->setX(left);
    mTop->setY(top);
    mBottom->setRectSize(width, ty);
    mBottom->setX(left);
    mBottom->setY(top + height - ty);
    mLeft->setRectSize(tx, height);
    mLeft->setX(left);
    mLeft->setY(top);
    mRight->setRectSize(tx, height);
    mRight->setX(left + width - tx);
    mRight->setY(top);
    target->addChild(shared_from_this());
}

}  // namespace talvane
