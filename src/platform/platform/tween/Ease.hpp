// Easing curves: each maps progress 0..1 to an eased ratio, with 0 -> 0 and 1 -> 1.
#pragma once

#include <optional>
#include <string_view>

namespace talvane {

using EaseFunction = double (*)(double);

class Ease {
  public:
    static double linear(double t);
    static double quadOut(double t);
    static double quartOut(double t);
    // Overshoots and settles: amplitude 1, period 0.3 of the duration.
    static double elasticOut(double t);

    // "linear", "quadOut", "quartOut", "elasticOut"; none for any other name.
    static std::optional<EaseFunction> byName(std::string_view name);
};

}  // namespace talvane
