// TextLines storage growth, copying, reading as strings, comparing and printing.
#include "playingcards/json/TextLines.hpp"

#include <algorithm>
#include <utility>

namespace talvane {

// Keeps many lines in one character buffer, with mEnds holding the offset just past each line.
// Appending goes through grow when the buffer is full, and reading as strings fills mLines lazily
// from the buffer. Copies and moves must carry text, size, ends and cached strings together,
// because the offsets mean nothing without their buffer.
TextLines::TextLines(const TextLines& other) : mEnds(other.mEnds), mLines(other.mLines) {
    if (other.mSize) {
        // mSize is still 0 here, so grow copies no old text and only allocates.
        grow(other.mSize);
        std::memcpy(mText.get(), other.mText.get(), other.mSize);
    }
    mSize = other.mSize;
}

TextLines& TextLines::operator=(const TextLines& other) {
    if (this != &other) {
        // The copy is finished before anything here changes, so a failed allocation leaves the old
        // lines intact.
        TextLines copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TextLines::TextLines(TextLines&& other) noexcept
    : mText(std::move(other.mText)),
      mSize(std::exchange(other.mSize, 0)),
      mCapacity(std::exchange(other.mCapacity, 0)),
      mEnds(std::move(other.mEnds)),
      mLines(std::move(other.mLines)) {
    other.mEnds.clear();
    other.mLines.clear();
}

TextLines& TextLines::operator=(TextLines&& other) noexcept {
    if (this != &other) {
        mText = std::move(other.mText);
        // Size and capacity must drop to 0 along with the pointer, or a later push_back on the
        // source would see room in a null buffer.
        mSize = std::exchange(other.mSize, 0);
        mCapacity = std::exchange(other.mCapacity, 0);
        mEnds = std::move(other.mEnds);
        mLines = std::move(other.mLines);
        other.mEnds.clear();
        other.mLines.clear();
    }
    return *this;
}

// At least doubles the buffer, so repeated appends stay cheap: with capacity 1024, size 1000 and
// 100 more bytes, the new capacity is 2048. Views into the old buffer dangle afterwards, while the
// offsets in mEnds stay right.
void TextLines::grow(size_t more) {
    // A long command (a whole game skipped) writes a few kilobytes; most write a line or two.
    const size_t capacity = std::max({mCapacity * 2, mSize + more, size_t{1024}});
    if (mEnds.capacity() < 32) mEnds.reserve(32);
    // Left uninitialised (what make_unique_for_overwrite gives, which the web toolchain's library lacks).
    std::unique_ptr<char[]> text(new char[capacity]);
    if (mSize) std::memcpy(text.get(), mText.get(), mSize);
    mText = std::move(text);
    mCapacity = capacity;
}

const std::vector<std::string>& TextLines::lines() const {
    if (mLines.size() != mEnds.size()) {
        mLines.reserve(mEnds.size());
        for (size_t i = mLines.size(); i < mEnds.size(); ++i)
            mLines.emplace_back(view(i));
    }
    return mLines;
}

// Compares line by line, since equal bytes may be split differently: "ab", "c" differs from "a",
// "bc".
bool operator==(const TextLines& a, const TextLines& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a.view(i) != b.view(i)) return false;
    }
    return true;
}

bool operator==(const TextLines& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i) {
        if (a.view(i) != b[i]) return false;
    }
    return true;
}

// Prints the form {"a", "b"}; quotes inside a line are not escaped.
std::ostream& operator<<(std::ostream& out, const TextLines& t) {
    out << '{';
    for (size_t i = 0; i < t.size(); ++i)
        out << (i ? ", \"" : "\"") << t.view(i) << '"';
    return out << '}';
}

}  // namespace talvane
