// Ease: the four easing curves the animations use.
#include "platform/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace talvane {

// Stateless curves over progress t, which a tween scales to 0..1 before the call; byName hands out
// plain pointers to these same functions.
double Ease::linear(double t) {
    return t;
}

double Ease::quadOut(double t) {
    return t * (2.0 - t);
}

double Ease::quartOut(double t) {
    const double u = t - 1.0;
    return 1.0 - u * u * u * u;
}

double Ease::elasticOut(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    constexpr double period = 0.3;
    // At t = 0 the formula itself gives sin(-pi/2) + 1 = 0, but at 1 it gives about 1.0005, so the
    // guard above makes the end exact.
    constexpr double shift = period / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - shift) * (2.0 * std::numbers::pi) / period) + 1.0;
}

std::optional<EaseFunction> Ease::byName(std::string_view name) {
    if (name == "linear") return &Ease::linear;
    if (name == "quadOut") return &Ease::quadOut;
    if (name == "quartOut") return &Ease::quartOut;
    if (name == "elasticOut") return &Ease::elasticOut;
    return std::nullopt;
}

}  // namespace talvane
