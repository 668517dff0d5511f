// Control: first-stage initialisation, sizing and the enabled state.
#include "platform/controls/Control.hpp"

#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"

namespace talvane {

// Sets a control's content up once and lays it out again when its size changes. Reaching a stage
// triggers initializeNow(), which runs the subclass's initialize() and then layout(); an owner may
// call it earlier. Until then setSize() only stores the size, because invalidateLayout() does
// nothing before initialisation.
Control::Control(const Theme& theme, AccessibleRole role) : mTheme(theme), mRole(role) {
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { initializeNow(); });
}

Control::~Control() = default;

void Control::initializeNow() {
    if (mInitialized) return;
    // Set before initialize(), so a nested call cannot build the content twice.
    mInitialized = true;
    initialize();
    layout();
}

void Control::setEnabled(bool enabled) {
    if (enabled == mEnabled) return;
    mEnabled = enabled;
    setTouchable(enabled);
    setAlpha(enabled ? 1.0f : 0.45f);
}

void Control::setSize(float width, float height) {
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    invalidateLayout();
}

void Control::invalidateLayout() {
    if (mInitialized) layout();
}

DisplayObject* Control::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = Sprite::hitTest(local)) return hit;
    if (clipRect() && !clipRect()->contains(local)) return nullptr;
    // Children are asked first; the control itself takes what they leave inside its rectangle.
    const Rectangle own{0, 0, controlWidth(), controlHeight()};
    return own.contains(local) ? this : nullptr;
}

bool Control::touchTakenByOther(const Touch& touch) {
    Stage* s = stage();
    if (!s) return false;
    DisplayObject* owner = s->touchClaimant(touch.id);
    return owner != nullptr && owner != this;
}

bool Control::touchIsOver(const Touch& touch) const {
    const Point local = globalToLocal(touch.global());
    // The second test also accepts points over content drawn outside the control's nominal
    // rectangle.
    return Rectangle{0, 0, controlWidth(), controlHeight()}.contains(local) ||
           getBounds(this).contains(local);
}

}  // namespace talvane
