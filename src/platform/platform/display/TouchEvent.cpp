// Touch lookup by the object a listener belongs to.
#include "platform/display/TouchEvent.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace talvane {

// Finds the first touch, in stored order, whose ancestor chain contains the object.
const Touch* TouchEvent::getTouch(const DisplayObject* object, std::optional<TouchPhase> phase) const {
    if (!object) return nullptr;
    for (const Touch& t : mTouches) {
        if (phase && t.phase != *phase) continue;
        // The recorded path describes only touches whose target is its front; others climb the
        // live parents.
        if (!mPath.empty() && mPath.front() == t.target) {
            for (const DisplayObject* o : mPath)
                if (o == object) return &t;
            // A miss on the recorded path is final, even if the live parents would now match.
            continue;
        }
        for (const DisplayObject* o = t.target; o; o = o->parent())
            if (o == object) return &t;
    }
    return nullptr;
}

}  // namespace talvane
