// Alignment and sizing modes of text fields.
#pragma once

namespace talvane {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
// Which sides of a text field follow its text instead of keeping their set size.
enum class TextAutoSize { None, Horizontal, Vertical, BothDirections };

}  // namespace talvane
