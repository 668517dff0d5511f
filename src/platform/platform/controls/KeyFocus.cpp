// KeyFocus: moving the ring along the targets and pressing the focused one.
#include "platform/controls/KeyFocus.hpp"

#include "platform/display/KeyboardEvent.hpp"

namespace talvane {

KeyFocus::KeyFocus() : mRing(std::make_shared<FocusRing>()) {}

bool KeyFocus::isNextKey(int code) {
    return code == KeyboardEvent::TAB || code == KeyboardEvent::DOWN || code == KeyboardEvent::RIGHT;
}

bool KeyFocus::isPreviousKey(int code) {
    return code == KeyboardEvent::UP || code == KeyboardEvent::LEFT;
}

bool KeyFocus::isPressKey(int code) {
    return code == KeyboardEvent::ENTER || code == KeyboardEvent::KEYPAD_ENTER ||
           code == KeyboardEvent::SPACE;
}

bool KeyFocus::isReachable(const DisplayObject& object) {
    if (!const_cast<DisplayObject&>(object).stage() || !object.touchable()) return false;
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

int KeyFocus::indexIn(const Targets& targets) const {
    const DisplayObjectContainer* at = focused();
    if (!at) return -1;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].object.get() == at) return static_cast<int>(i);
    return -1;
}

void KeyFocus::focus(const std::shared_ptr<DisplayObjectContainer>& object) {
    mRing->attachTo(object);
    if (object && mOnFocus) mOnFocus(*object);
}

bool KeyFocus::onKey(int code, const Targets& targets, int defaultIndex) {
    if (targets.empty()) return false;
    const int n = static_cast<int>(targets.size());
    const int at = indexIn(targets);
    if (at >= 0 && targets[static_cast<std::size_t>(at)].adjust &&
        (code == KeyboardEvent::LEFT || code == KeyboardEvent::RIGHT) &&
        targets[static_cast<std::size_t>(at)].adjust(code == KeyboardEvent::LEFT ? -1 : 1)) {
        return true;
    }
    if (isNextKey(code) || isPreviousKey(code)) {
        const int step = isNextKey(code) ? 1 : -1;
        int next = 0;
        if (at >= 0) {
            next = ((at + step) % n + n) % n;
        } else if (defaultIndex >= 0 && defaultIndex < n) {
            next = defaultIndex;
        } else {
            next = step > 0 ? 0 : n - 1;
        }
        focus(targets[static_cast<std::size_t>(next)].object);
        return true;
    }
    if (isPressKey(code)) {
        int index = at;
        if (index < 0) index = defaultIndex >= 0 && defaultIndex < n ? defaultIndex : -1;
        if (index < 0) {
            focus(targets.front().object);
            return true;
        }
        // The press may rebuild the owner's targets: run a copy.
        const auto press = targets[static_cast<std::size_t>(index)].press;
        if (press) press();
        return true;
    }
    return false;
}

}  // namespace talvane
