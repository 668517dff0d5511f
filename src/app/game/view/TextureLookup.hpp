// How the table's views find their textures: a function from a texture name to the texture (null when
// the name is unknown). The game passes its asset store's lookup; tests pass their own store's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Texture.hpp"

namespace talvane {

using TextureLookup = std::function<std::shared_ptr<Texture>(const std::string& name)>;

}  // namespace talvane
