// Rectangle helpers.
#include "platform/display/Rectangle.hpp"

#include <algorithm>

namespace talvane {

// Takes the outermost edges: 0,0 sized 10 by 10 with an empty one at 20,5 gives 0,0 sized 20 by
// 10.
Rectangle Rectangle::united(const Rectangle& other) const {
    const float l = std::min(left(), other.left());
    const float t = std::min(top(), other.top());
    const float r = std::max(right(), other.right());
    const float b = std::max(bottom(), other.bottom());
    return {l, t, r - l, b - t};
}

Rectangle Rectangle::intersection(const Rectangle& other) const {
    const float l = std::max(left(), other.left());
    const float t = std::max(top(), other.top());
    // Never less than l, so the width cannot go negative: spans 0 to 10 and 20 to 25 give l 20, r
    // 20.
    const float r = std::max(l, std::min(right(), other.right()));
    const float b = std::max(t, std::min(bottom(), other.bottom()));
    return {l, t, r - l, b - t};
}

}  // namespace talvane
