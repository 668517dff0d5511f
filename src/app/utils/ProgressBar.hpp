// The loading bar: a translucent gray rounded track with a cyan gradient bar inside it whose horizontal
// scale shows the progress. Sizes are logical units; the origin is the track's top-left corner.
#pragma once

#include <memory>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"

namespace talvane {

class ProgressBar : public Sprite {
  public:
    // Track of `width` x `height`; the bar is inset by 0.2 x height on every side and starts empty.
    ProgressBar(float width, float height);

    // The progress, 0..1.
    float ratio() const { return mRatio; }
    // Clamped to 0..1 (a value that is not a number counts as 0).
    void setRatio(float value);

    const std::shared_ptr<Quad>& background() const { return mBackground; }
    const std::shared_ptr<Quad>& bar() const { return mBar; }

  private:
    std::shared_ptr<Quad> mBackground;
    std::shared_ptr<Quad> mBar;
    float mRatio = 0.0f;
};

}  // namespace talvane
