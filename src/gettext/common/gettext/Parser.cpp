// MO catalogue reader. All offsets are checked in 64-bit arithmetic against the buffer size before any
// byte is read, so damaged or hostile files are refused instead of read out of bounds.
#include "common/gettext/Parser.hpp"

#include <cstdint>

namespace talvane {

namespace {

constexpr uint32_t MAGIC_LITTLE = 0x950412DEu;
// The magic number of a big-endian file, as a little-endian read sees it.
constexpr uint32_t MAGIC_BIG = 0xDE120495u;
constexpr uint64_t HEADER_BYTES = 20;  // magic, revision, N, O, T
constexpr uint64_t RECORD_BYTES = 8;   // length, offset

// Unsigned 32-bit reads at a position the caller has checked to lie inside the buffer.
class Reader {
  public:
    Reader(std::string_view bytes, bool bigEndian) : mBytes(bytes), mBigEndian(bigEndian) {}

    uint32_t u32(uint64_t pos) const {
        const auto* p = reinterpret_cast<const unsigned char*>(mBytes.data() + pos);
        if (mBigEndian) {
            return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
        }
        return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    }

  private:
    std::string_view mBytes;
    bool mBigEndian;
};

// Length of the valid UTF-8 sequence starting at s[i], or 0 when the bytes there are not one.
size_t utf8SequenceLength(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return 1;
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() - i < len) return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < lo || b1 > hi) return 0;
    for (size_t k = 2; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < 0x80 || b > 0xBF) return 0;
    }
    return len;
}

// The text up to its first NUL (plural forms follow it), with invalid UTF-8 bytes replaced by U+FFFD.
std::string decode(std::string_view raw) {
    const size_t nul = raw.find('\0');
    if (nul != std::string_view::npos) raw = raw.substr(0, nul);
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) {
        const size_t len = utf8SequenceLength(raw, i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(raw.substr(i, len));
            i += len;
        }
    }
    return out;
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Header lines "Name: value"; a line without a colon continues the previous field.
void parseHeader(const std::string& header, Parser::Result& result) {
    std::string current;
    bool haveCurrent = false;
    size_t start = 0;
    while (start <= header.size()) {
        size_t end = header.find('\n', start);
        if (end == std::string::npos) end = header.size();
        const std::string line = header.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            current.clear();
            for (size_t k = 0; k < colon; ++k)
                current += lowerAscii(line[k]);
            result.info[current] = line.substr(colon + 1);
            haveCurrent = true;
        } else if (haveCurrent) {
            result.info[current] += "\n" + line;
        } else {
            continue;
        }
        if (current == "content-type") {
            const std::string& value = result.info[current];
            const size_t at = value.find("charset=");
            if (at == std::string::npos) {
                result.charset.clear();
            } else {
                const size_t from = at + 8;
                const size_t to = value.find_first_of("; \t\r\n", from);
                result.charset = value.substr(from, to == std::string::npos ? std::string::npos : to - from);
            }
        }
    }
}

Parser::Result failure(const char* error) {
    Parser::Result r;
    r.error = error;
    return r;
}

}  // namespace

Parser::Result Parser::parse(std::string_view bytes) {
    const uint64_t total = bytes.size();
    if (total < 4) return failure(ERROR_INVALID_FILE);
    const uint32_t magic = Reader(bytes, false).u32(0);
    if (magic != MAGIC_LITTLE && magic != MAGIC_BIG) return failure(ERROR_INVALID_FILE);
    if (total < HEADER_BYTES) return failure(ERROR_CORRUPT_FILE);
    const Reader in(bytes, magic == MAGIC_BIG);
    const uint64_t count = in.u32(8);
    const uint64_t idTable = in.u32(12);
    const uint64_t trTable = in.u32(16);
    // Both tables whole inside the buffer: bounds every record read below and refuses a huge N at once.
    if (idTable + count * RECORD_BYTES > total || trTable + count * RECORD_BYTES > total) {
        return failure(ERROR_CORRUPT_FILE);
    }

    Result result;
    std::string header;
    bool haveHeader = false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t idLength = in.u32(idTable + i * RECORD_BYTES);
        const uint64_t idOffset = in.u32(idTable + i * RECORD_BYTES + 4);
        const uint64_t trLength = in.u32(trTable + i * RECORD_BYTES);
        const uint64_t trOffset = in.u32(trTable + i * RECORD_BYTES + 4);
        // The terminating NUL sits at offset + length, so that end must still be inside the buffer.
        if (idOffset + idLength >= total || trOffset + trLength >= total) return failure(ERROR_CORRUPT_FILE);
        std::string id = decode(bytes.substr(idOffset, idLength));
        std::string translation = decode(bytes.substr(trOffset, trLength));
        if (idLength == 0) {
            header = translation;
            haveHeader = true;
        }
        result.translation.insert_or_assign(std::move(id), std::move(translation));
    }
    if (haveHeader) parseHeader(header, result);
    result.ok = true;
    return result;
}

}  // namespace talvane
