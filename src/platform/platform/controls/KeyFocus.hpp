// A keyboard focus over a list of targets that its owner hands in with each key, so the list always
// follows what is shown: Tab, Down and Right move to the next target, Up and Left to the previous (both
// wrap); Enter and Space press the focused target, or the owner's default one while none has the focus.
// A target that takes Left/Right itself (a slider's step, a picker's item) keeps those keys. A FocusRing
// shows where the focus is. The back key is left to the owner (it is a popup's cancel or a scene's back).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/FocusRing.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace talvane {

class KeyFocus {
  public:
    struct Target {
        std::shared_ptr<DisplayObjectContainer> object;
        // Enter / Space.
        std::function<void()> press;
        // Left (-1) / Right (+1); true when the target used the key. Empty: the arrows move the focus.
        std::function<bool(int step)> adjust;
    };
    using Targets = std::vector<Target>;

    KeyFocus();

    // One key over `targets` (in focus order). `defaultIndex`: the target Enter and Space press while no
    // target of the list has the focus (-1: none, the key then only shows the focus on the first).
    // True when the key did something.
    bool onKey(int keyCode, const Targets& targets, int defaultIndex = -1);

    // The object the ring is on; null when the focus is off.
    DisplayObjectContainer* focused() const { return mRing->target(); }
    // Puts the focus on `object` (null: off); runs the focus hook.
    void focus(const std::shared_ptr<DisplayObjectContainer>& object);
    void clear() { mRing->attachTo(nullptr); }
    const std::shared_ptr<FocusRing>& ring() const { return mRing; }
    // Runs after the focus moved onto an object (an owner that scrolls brings it into view there).
    void setOnFocus(std::function<void(DisplayObjectContainer&)> onFocus) { mOnFocus = std::move(onFocus); }

    // Whether a key may reach `object`: on a stage, visible with all its ancestors, and touchable.
    static bool isReachable(const DisplayObject& object);
    // The index of the focused object in `targets`, -1 when none of them has the focus.
    int indexIn(const Targets& targets) const;

    static bool isNextKey(int keyCode);
    static bool isPreviousKey(int keyCode);
    static bool isPressKey(int keyCode);

  private:
    std::shared_ptr<FocusRing> mRing;
    std::function<void(DisplayObjectContainer&)> mOnFocus;
};

}  // namespace talvane
