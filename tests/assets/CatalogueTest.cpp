// The built English catalogue (en.mo): every entry is translated into English and keeps the pieces the code
// fills in or joins: "{n}" placeholders, line breaks and trailing blanks.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads a little-endian MO file into id -> translation; empty when the file is unreadable or damaged.
std::map<std::string, std::string> readMo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) -> uint32_t {
        if (at + 4 > bytes.size()) return 0;
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    std::map<std::string, std::string> out;
    if (u32(0) != 0x950412DEu) return out;
    const uint32_t n = u32(8), ids = u32(12), strs = u32(16);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t il = u32(ids + 8 * i), io = u32(ids + 8 * i + 4);
        const uint32_t sl = u32(strs + 8 * i), so = u32(strs + 8 * i + 4);
        if (size_t(io) + il > bytes.size() || size_t(so) + sl > bytes.size()) return {};
        out[bytes.substr(io, il)] = bytes.substr(so, sl);
    }
    return out;
}

std::multiset<std::string> placeholders(const std::string& s) {
    static const std::regex kPlaceholder("\\{[0-9]+\\}");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), kPlaceholder); it != std::sregex_iterator();
         ++it) {
        found.insert(it->str());
    }
    return found;
}

// Whether the UTF-8 text holds kana, kanji or full-width forms.
bool hasJapanese(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        uint32_t cp = c & (len == 4 ? 0x07 : len == 3 ? 0x0F : 0x1F);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = cp << 6 | (uint8_t(s[i + k]) & 0x3F);
        if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
            (cp >= 0xFF00 && cp <= 0xFFEF)) {
            return true;
        }
        i += len;
    }
    return false;
}

size_t count(const std::string& s, char c) {
    return std::count(s.begin(), s.end(), c);
}

TEST(EnglishCatalogue, EveryEntryIsEnglishAndKeepsWhatTheCodeFillsIn) {
    const auto catalogue = readMo(std::string(TALVANE_ASSET_DIR) + "/en.mo");
    ASSERT_GT(catalogue.size(), 1u) << "en.mo is missing or damaged";
    ASSERT_TRUE(catalogue.count("")) << "no header";
    EXPECT_NE(catalogue.at("").find("charset=UTF-8"), std::string::npos);
    for (const auto& [id, text] : catalogue) {
        if (id.empty()) continue;
        SCOPED_TRACE(id);
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(hasJapanese(text)) << text;
        EXPECT_EQ(placeholders(id), placeholders(text)) << text;
        EXPECT_EQ(count(id, '\n'), count(text, '\n')) << text;
        if (!id.empty() && id.back() == ' ') {
            EXPECT_TRUE(!text.empty() && text.back() == ' ')
                << "a text joined to the next one lost its blank";
        }
    }
}

TEST(EnglishCatalogue, TheTurnPromptKeepsItsLineBreaks) {
    // The turn prompt is built from separate entries; a lost "\n" runs the lines together.
    const auto catalogue = readMo(std::string(TALVANE_ASSET_DIR) + "/en.mo");
    ASSERT_TRUE(catalogue.count("\n"));
    EXPECT_EQ(catalogue.at("\n"), "\n");
    ASSERT_TRUE(catalogue.count("\n捨てるカードを入力してください"));
    EXPECT_EQ(catalogue.at("\n捨てるカードを入力してください").front(), '\n');
}

}  // namespace
