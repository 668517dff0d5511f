// The installed text engine.
#include "platform/display/TextEngine.hpp"

namespace talvane {

// Holds the installed engine and raises its generation on installation or a scale change, which
// makes cached text layouts stale.
void TextEngine::install(TextEngine* engine) {
    sCurrent = engine;
    if (engine) ++engine->mGeneration;
}

TextEngine::~TextEngine() {
    if (sCurrent == this) sCurrent = nullptr;
}

void TextEngine::setPixelScale(float scale) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative scales.
    if (!(scale > 0.0f) || scale == mPixelScale) return;
    mPixelScale = scale;
    ++mGeneration;
}

}  // namespace talvane
