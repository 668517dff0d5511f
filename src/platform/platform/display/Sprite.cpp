// Sprite has no behaviour beyond its container; this unit anchors its vtable.
#include "platform/display/Sprite.hpp"
