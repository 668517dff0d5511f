// A call placed on a timeline: runs its function once when the playhead reaches it.
#pragma once

#include <functional>

#include "platform/tween/Animation.hpp"

namespace talvane {

class CallItem : public Animation {
  public:
    explicit CallItem(std::function<void()> fn) : mFn(std::move(fn)) {}
    double duration() const override { return 0.0; }

  protected:
    void renderAt(double t, bool suppress) override;
    void rewind() override;
    double nextEventAfter(double t) const override;

  private:
    std::function<void()> mFn;
};

}  // namespace talvane
