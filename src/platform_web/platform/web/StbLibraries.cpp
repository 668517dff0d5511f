// The implementations of the single-header stb libraries the web backend uses (Debian's libstb-dev):
// stb_image for PNG files, stb_truetype for text. Compiled once, here.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb/stb_image.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
