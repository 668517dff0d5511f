// Tween properties of display objects: x, y, pivotX, pivotY, scaleX, scaleY, rotation (radians) and alpha,
// through the object's getter and setter. Works for any type with those accessors, so the tween core needs no
// display header. Given a shared_ptr the property holds the object weakly: once it is gone the tween reads 0
// and writes nothing. Given a reference, the caller keeps the object alive while the tween runs.
#pragma once

#include <memory>

#include "platform/tween/TweenProperty.hpp"

namespace talvane {

class DisplayProperty {
  public:
#define TALVANE_DISPLAY_PROPERTY(NAME, SETTER)                                               \
    template <class T>                                                                       \
    static TweenProperty NAME(const std::shared_ptr<T>& object) {                            \
        std::weak_ptr<T> weak = object;                                                      \
        return TweenProperty{[weak]() -> double {                                            \
                                 auto o = weak.lock();                                       \
                                 return o ? static_cast<double>(o->NAME()) : 0.0;            \
                             },                                                              \
                             [weak](double v) {                                              \
                                 if (auto o = weak.lock()) o->SETTER(static_cast<float>(v)); \
                             }};                                                             \
    }                                                                                        \
    template <class T>                                                                       \
    requires requires(T & o) {                                                               \
        o.NAME();                                                                            \
    }                                                                                        \
    static TweenProperty NAME(T& object) {                                                   \
        T* o = &object;                                                                      \
        return TweenProperty{[o]() -> double { return static_cast<double>(o->NAME()); },     \
                             [o](double v) { o->SETTER(static_cast<float>(v)); }};           \
    }

    TALVANE_DISPLAY_PROPERTY(x, setX)
    TALVANE_DISPLAY_PROPERTY(y, setY)
    TALVANE_DISPLAY_PROPERTY(pivotX, setPivotX)
    TALVANE_DISPLAY_PROPERTY(pivotY, setPivotY)
    TALVANE_DISPLAY_PROPERTY(scaleX, setScaleX)
    TALVANE_DISPLAY_PROPERTY(scaleY, setScaleY)
    TALVANE_DISPLAY_PROPERTY(rotation, setRotation)
    TALVANE_DISPLAY_PROPERTY(alpha, setAlpha)
#undef TALVANE_DISPLAY_PROPERTY
};

}  // namespace talvane
