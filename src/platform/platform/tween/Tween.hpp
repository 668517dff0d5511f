// A tween moves properties from their start values to targets over a duration, after a delay, with an ease.
// Start values are read when the tween first runs (unless given with fromTo). A tween without properties
// only takes up time: a wait.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Animation.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenProperty.hpp"

namespace talvane {

struct TweenOptions {
    double delay = 0.0;  // seconds before the start, on the parent's time
    EaseFunction ease = &Ease::linear;
    std::function<void()> onStart{};
    std::function<void()> onUpdate{};  // after every render that changed the values
    std::function<void()> onComplete{};
};

class Tween : public Animation {
  public:
    // duration in seconds; negative counts as 0.
    explicit Tween(double duration, TweenOptions options = {});

    static std::shared_ptr<Tween> create(double duration, TweenOptions options = {});
    // A tween that changes nothing; its share of a timeline is delay + duration.
    static std::shared_ptr<Tween> wait(double duration, double delay = 0.0);

    // Moves the property from its value at the first run to `target`. Properties without a setter are
    // ignored.
    Tween& to(TweenProperty property, double target);
    // Moves the property from `from` to `target`; `from` is set when the tween first runs.
    Tween& fromTo(TweenProperty property, double from, double target);

    double duration() const override { return mDuration; }
    EaseFunction ease() const { return mEase; }
    std::size_t numProperties() const { return mProps.size(); }

    void setOnStart(std::function<void()> fn) { mOnStart = std::move(fn); }
    void setOnUpdate(std::function<void()> fn) { mOnUpdate = std::move(fn); }
    void setOnComplete(std::function<void()> fn) { mOnComplete = std::move(fn); }

  protected:
    void renderAt(double t, bool suppress) override;
    void rewind() override;
    double nextEventAfter(double t) const override;

  private:
    struct Prop {
        TweenProperty property;
        double target = 0.0;
        double start = 0.0;
        bool hasFrom = false;
    };
    void apply(double ratio);

    double mDuration;
    EaseFunction mEase;
    std::vector<Prop> mProps;
    bool mInitialized = false;
    std::function<void()> mOnStart;
    std::function<void()> mOnUpdate;
    std::function<void()> mOnComplete;
};

}  // namespace talvane
