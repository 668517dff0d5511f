// The message lines or prompts of a command record, kept as one text buffer and the end of each line. Adding
// a line copies its bytes (no allocation per line once the buffer has grown, so the steps of a long command
// share it); the lines become std::string objects only when someone reads them.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace talvane {

class TextLines {
  public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    TextLines() = default;
    TextLines(std::initializer_list<std::string_view> lines) {
        for (std::string_view l : lines)
            push_back(l);
    }
    TextLines(const TextLines& other);
    TextLines& operator=(const TextLines& other);
    // The moved-from lines are empty.
    TextLines(TextLines&& other) noexcept;
    TextLines& operator=(TextLines&& other) noexcept;

    [[gnu::always_inline]] void push_back(std::string_view line) {
        if (mCapacity - mSize < line.size()) grow(line.size());
        if (!line.empty()) std::memcpy(mText.get() + mSize, line.data(), line.size());
        mSize += line.size();
        mEnds.push_back(mSize);
    }
    // Keeps the buffers' capacity.
    void clear() {
        mSize = 0;
        mEnds.clear();
        mLines.clear();
    }
    size_t size() const { return mEnds.size(); }
    bool empty() const { return mEnds.empty(); }
    // Line i without building a std::string; valid until the next change.
    std::string_view view(size_t i) const {
        const size_t from = i == 0 ? 0 : mEnds[i - 1];
        return std::string_view(mText.get() + from, mEnds[i] - from);
    }

    // Every line as a std::string, built on first read; references stay valid until the next change.
    const std::vector<std::string>& lines() const;
    operator const std::vector<std::string>&() const { return lines(); }
    const_iterator begin() const { return lines().begin(); }
    const_iterator end() const { return lines().end(); }
    const std::string& operator[](size_t i) const { return lines()[i]; }
    const std::string& front() const { return lines().front(); }
    const std::string& back() const { return lines().back(); }

    friend bool operator==(const TextLines& a, const TextLines& b);
    friend bool operator==(const TextLines& a, const std::vector<std::string>& b);
    friend std::ostream& operator<<(std::ostream& out, const TextLines& t);

  private:
    // Makes room for at least more bytes after the text.
    void grow(size_t more);

    std::unique_ptr<char[]> mText;
    size_t mSize = 0;
    size_t mCapacity = 0;
    std::vector<size_t> mEnds;
    // The first lines as strings, extended on read.
    mutable std::vector<std::string> mLines;
};

}  // namespace talvane
