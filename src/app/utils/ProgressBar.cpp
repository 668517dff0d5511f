// ProgressBar: track, inset gradient bar and the clamped ratio.
#include "utils/ProgressBar.hpp"

#include <algorithm>
#include <cmath>

namespace talvane {

ProgressBar::ProgressBar(float width, float height) {
    mBackground = std::make_shared<Quad>(width, height, 0x555555);
    mBackground->setAlpha(0.5f);
    mBackground->setCornerRadius(0.2f * height);
    addChild(mBackground);

    const float inset = 0.2f * height;
    mBar = std::make_shared<Quad>(std::max(0.0f, width - 2 * inset), std::max(0.0f, height - 2 * inset));
    mBar->setGradient(0x00EEEE, 0x00AAAA);
    mBar->setX(inset);
    mBar->setY(inset);
    mBar->setTouchable(false);
    addChild(mBar);
    setRatio(0.0f);
}

void ProgressBar::setRatio(float value) {
    mRatio = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    mBar->setScaleX(mRatio);
    // A zero scale has no inverse for hit tests, so an empty bar is hidden instead.
    mBar->setVisible(mRatio > 0.0f);
}

}  // namespace talvane
