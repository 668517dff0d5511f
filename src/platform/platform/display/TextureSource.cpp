// Texture source identity.
#include "platform/display/TextureSource.hpp"

namespace talvane {

namespace {
uint64_t gNextUid = 1;
}

TextureSource::TextureSource() : mUid(gNextUid++) {}

}  // namespace talvane
