// CallItem: a zero-length item that runs a function.
#include "platform/tween/CallItem.hpp"

#include <limits>

namespace talvane {

void CallItem::renderAt(double t, bool suppress) {
    if (t < 0.0 || mDone) return;
    mRendered = true;
    mDone = true;
    if (!suppress && mFn) {
        auto fn = mFn;  // the call may drop this item
        fn();
    }
}

void CallItem::rewind() {
    mRendered = false;
    mDone = false;
}

double CallItem::nextEventAfter(double) const {
    return std::numeric_limits<double>::infinity();
}

}  // namespace talvane
