// One tweenable value: a getter and a setter pair (for example a display object's x).
#pragma once

#include <functional>

namespace talvane {

struct TweenProperty {
    std::function<double()> get;
    std::function<void(double)> set;
};

}  // namespace talvane
