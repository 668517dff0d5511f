// A bubbling event carrying the touches that changed; dispatched on the object each touch began on.
#pragma once

#include <optional>
#include <vector>

#include "platform/display/Event.hpp"
#include "platform/display/Touch.hpp"

namespace talvane {

class TouchEvent : public Event {
  public:
    static constexpr const char* TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), mTouches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return mTouches; }
    // The first touch whose target is `object` or lies inside it, optionally only in `phase`; null if none.
    const Touch* getTouch(const DisplayObject* object, std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* object) const { return getTouch(object) != nullptr; }

    // The target and its ancestors when the event was sent; getTouch answers by this path, so a listener
    // that moves the target does not hide the touch from the objects still to be visited.
    void setPath(std::vector<const DisplayObject*> path) { mPath = std::move(path); }

  private:
    std::vector<Touch> mTouches;
    std::vector<const DisplayObject*> mPath;
};

}  // namespace talvane
