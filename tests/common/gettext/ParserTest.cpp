// MO reader: both byte orders, header fields, and refusal of damaged files without reading out of bounds.
#include "common/gettext/Parser.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "MoBuilder.hpp"

namespace talvane {
namespace {

using test::MoBuilder;

// Each field ends in a newline, and the blank after a colon belongs to the value, so tests that
// read a field back expect " en" and not "en".
const char* const HEADER =
    "Project-Id-Version: talvane 1.0\n"
    "Content-Type: text/plain; charset=UTF-8\n"
    "Language: en\n";

// Parses a copy held in a heap block of exactly its size, so any read past the end trips ASan.
Parser::Result parseExact(const std::string& bytes) {
    // A std::string keeps a NUL behind its last byte, which would hide a one-byte over-read; a
    // bare heap block has nothing there. Empty input gets a one-byte block, while the view passed
    // on still has length 0.
    std::unique_ptr<char[]> block(new char[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::copy(bytes.begin(), bytes.end(), block.get());
    // The block is freed on return, so the Result has to own its strings; views into the input
    // would dangle in every test that reads them.
    return Parser::parse(std::string_view(block.get(), bytes.size()));
}

// The parameter is the bigEndian flag of MoBuilder: false writes the least significant byte first,
// true the most significant.
class ParserByteOrder : public ::testing::TestWithParam<bool> {};

// Comparing the whole map also catches surplus entries. The entry with an empty translation stays
// in the map as "", so the reader itself does not treat it as missing.
TEST_P(ParserByteOrder, ReadsEveryEntryAndTheHeader) {
    MoBuilder mo;
    mo.bigEndian = GetParam();
    mo.add("", HEADER)
        .add("パス", "Pass")
        .add("{0}位", "Place {0}")
        .add("あと\n１枚", "One card\nleft")
        .add("ジョーカー", "");
    const Parser::Result r = parseExact(mo.build());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.error, "");
    const std::map<std::string, std::string> expected = {{"", HEADER},
                                                         {"パス", "Pass"},
                                                         {"{0}位", "Place {0}"},
                                                         {"あと\n１枚", "One card\nleft"},
                                                         {"ジョーカー", ""}};
    EXPECT_EQ(r.translation, expected);
    EXPECT_EQ(r.charset, "UTF-8");
    EXPECT_EQ(r.info.at("project-id-version"), " talvane 1.0");
    EXPECT_EQ(r.info.at("language"), " en");
}

INSTANTIATE_TEST_SUITE_P(LittleAndBig, ParserByteOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BigEndian" : "LittleEndian"; });

// A line is split at its first colon, so "X-Note: first: with colon" keeps the second colon in its
// value. A line without a colon is joined to the field before it by a newline, or dropped if no
// field has begun; empty lines vanish without ending the field. Field names are lowercased. The
// charset is found even though it stands on a continuation line.
TEST(ParserHeader, FieldsContinuationLinesAndCharset) {
    MoBuilder mo;
    mo.add("",
           "orphan line before any field\n"
           "\n"
           "Report-Msgid-Bugs-To: a@b.c\n"
           "X-Note: first: with colon\n"
           "second line\n"
           "\n"
           "third line\n"
           "CONTENT-TYPE: text/plain;\n"
           " charset=EUC-JP\n");
    const Parser::Result r = parseExact(mo.build());
    ASSERT_TRUE(r.ok);
    const std::map<std::string, std::string> expected = {
        {"report-msgid-bugs-to", " a@b.c"},
        {"x-note", " first: with colon\nsecond line\nthird line"},
        {"content-type", " text/plain;\n charset=EUC-JP"}};
    EXPECT_EQ(r.info, expected);
    // The charset only names the header's claim; strings are read as UTF-8 whatever it says.
    EXPECT_EQ(r.charset, "EUC-JP");
}

// Three ways to have no charset: no entry with an empty id, a Content-Type without the parameter,
// and a header without Content-Type whose last line also lacks its newline. None of them is an
// error, and the ordinary entry still has to load.
TEST(ParserHeader, NoHeaderOrNoCharsetLeavesCharsetEmpty) {
    for (const char* header :
         {static_cast<const char*>(nullptr), "Content-Type: text/plain\n", "Language: en"}) {
        MoBuilder mo;
        if (header) mo.add("", header);
        mo.add("a", "b");
        const Parser::Result r = parseExact(mo.build());
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.charset, "") << (header ? header : "(no header)");
        EXPECT_EQ(r.translation.at("a"), "b");
    }
}

TEST(ParserEntries, EmptyCatalogueAndDuplicates) {
    // With N = 0 the file is just the 28-byte header and both table offsets are 28, the file size.
    // A bounds check must therefore accept an offset equal to the size when nothing is read there.
    const Parser::Result empty = parseExact(MoBuilder().build());
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.translation.empty());
    EXPECT_TRUE(empty.info.empty());

    // When an id occurs twice the later entry wins, and the map holds two keys for the three
    // records.
    MoBuilder mo;
    mo.add("カード", "first").add("other", "x").add("カード", "second");
    const Parser::Result dup = parseExact(mo.build());
    ASSERT_TRUE(dup.ok);
    EXPECT_EQ(dup.translation.size(), 2u);
    EXPECT_EQ(dup.translation.at("カード"), "second");
}

TEST(ParserEntries, PluralEntriesKeepTheirSingularForms) {
    MoBuilder mo;
    // The explicit lengths count the inner NUL (4 + 1 + 5 = 10 and 5 + 1 + 6 = 12); without them
    // the literal would end at "card". Id and translation are both cut at that NUL by the reader.
    mo.add(std::string("card\0cards", 10), std::string("carte\0cartes", 12));
    const Parser::Result r = parseExact(mo.build());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.translation.at("card"), "carte");
}

TEST(ParserEntries, InvalidUtf8BytesBecomeReplacementCharacters) {
    MoBuilder mo;
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
    // and b is one.
    mo.add(
          "a\xFF"
          "b",
          "\xE3\x81"
          "x")                            // stray byte; sequence cut short
        .add("\xC0\xAF", "\xED\xA0\x80")  // overlong '/'; surrogate
        .add("ok", "\xF0\x9F\x83\x8F");   // a valid four-byte character is kept
    const Parser::Result r = parseExact(mo.build());
    ASSERT_TRUE(r.ok);
    // U+FFFD in UTF-8. One is written per bad byte, not per bad sequence: E3 81 before "x" gives
    // two, the surrogate ED A0 80 gives three, and the "x" itself survives.
    const std::string rep = "\xEF\xBF\xBD";
    EXPECT_EQ(r.translation.at("a" + rep + "b"), rep + rep + "x");
    EXPECT_EQ(r.translation.at(rep + rep), rep + rep + rep);
    EXPECT_EQ(r.translation.at("ok"), "\xF0\x9F\x83\x8F");
}

// One damaged field per case; every case must be refused with its error text.
TEST(ParserErrors, DamagedFilesAreRefused) {
    MoBuilder mo;
    mo.add("", HEADER).add("パス", "Pass").add("end", "last");
    const std::string good = mo.build();
    const uint32_t size = static_cast<uint32_t>(good.size());
    // Damages a fresh copy for each case, so faults never add up; poke replaces four bytes and
    // leaves the size as it was.
    auto with = [&](uint32_t pos, uint32_t value) {
        std::string b = good;
        mo.poke(b, pos, value);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Only a missing or unknown magic gives "Invalid file"; later damage gives "File is corrupt".
    // The wrap cases pass a check done in 32 bits: id 1 lies at offset 163 of 184 bytes, and 163 +
    // 0xFFFFFFF0 wraps to 147, while 8 * 0x20000001 wraps to 8. In a record the length comes
    // first, hence the + 4 to reach the offset.
    const Case cases[] = {
        {"empty buffer", "", "Invalid file"},
        {"shorter than the magic", good.substr(0, 3), "Invalid file"},
        {"unknown magic", with(0, 0x12345678u), "Invalid file"},
        {"header cut after the magic", good.substr(0, 12), "File is corrupt"},
        {"last NUL cut off: string ends at the end", good.substr(0, size - 1), "File is corrupt"},
        {"file cut inside the strings", good.substr(0, size - 6), "File is corrupt"},
        {"id length past the end", with(mo.idRecordAt(1), size), "File is corrupt"},
        {"translation offset past the end", with(mo.trRecordAt(2) + 4, size + 100), "File is corrupt"},
        {"offset + length wraps in 32 bits", with(mo.idRecordAt(1), 0xFFFFFFF0u), "File is corrupt"},
        {"offset near 2^32, small length", with(mo.trRecordAt(1) + 4, 0xFFFFFFFFu), "File is corrupt"},
        {"id table past the end", with(MoBuilder::ID_TABLE_AT, size - 8), "File is corrupt"},
        {"translation table near 2^32", with(MoBuilder::TR_TABLE_AT, 0xFFFFFFF8u), "File is corrupt"},
        {"N = 2^32 - 1", with(MoBuilder::COUNT_AT, 0xFFFFFFFFu), "File is corrupt"},
        {"N so that 8N wraps in 32 bits", with(MoBuilder::COUNT_AT, 0x20000001u), "File is corrupt"},
    };
    for (const Case& c : cases) {
        const Parser::Result r = parseExact(c.bytes);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        // Entries read before the damage was met must not be left in the result.
        EXPECT_TRUE(r.translation.empty()) << c.what;
    }
}

// Read as big-endian, the count bytes 01 00 00 00 become 16777216, so the tables would need far
// more room than the file has.
TEST(ParserErrors, BigEndianFileWithLittleEndianFieldsIsCorrupt) {
    MoBuilder mo;
    mo.add("a", "b");
    std::string bytes = mo.build();
    bytes.replace(0, 4, "\x95\x04\x12\xDE");  // big-endian magic, everything else little-endian
    const Parser::Result r = parseExact(bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "File is corrupt");
}

// Thousands of random, truncated and field-damaged files: each is refused with one of the two error
// texts or parsed; ASan reports any read outside the exact-size block.
TEST(ParserFuzz, RandomAndMutatedFilesNeverReadOutOfBounds) {
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 gen(20240611);
    // Gives 0 to n - 1. n must not be 0, since n - 1 would wrap and open the full 32-bit range.
    auto pick = [&](uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(gen); };
    // 0x20000000 is the smallest count whose eightfold wraps to 0, and 0x1FFFFFFF the largest
    // whose eightfold still fits in 32 bits.
    const uint32_t nearWrap[] = {0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFF8u, 0xFFFFFFF0u, 0x80000000u,
                                 0x7FFFFFFFu, 0x20000000u, 0x1FFFFFFFu, 0u,          1u};
    int parsed = 0;
    int refused = 0;
    for (int round = 0; round < 6000; ++round) {
        MoBuilder mo;
        mo.bigEndian = pick(2) == 1;
        const uint32_t n = pick(6);
        for (uint32_t i = 0; i < n; ++i)
            mo.add(std::string(pick(12), static_cast<char>('a' + i)), std::string(pick(12), 'x'));
        std::string bytes = mo.build();
        const uint32_t size = static_cast<uint32_t>(bytes.size());
        switch (round % 5) {
            case 0:  // pure noise, sometimes behind a valid magic
                bytes.assign(pick(80), '\0');
                for (char& c : bytes)
                    c = static_cast<char>(pick(256));
                if (bytes.size() >= 4 && pick(2)) mo.poke(bytes, 0, 0x950412DEu);
                break;
            case 1:  // truncated anywhere
                bytes.resize(pick(size + 1));
                break;
            case 2:  // one 32-bit field (header or table) set near 2^32, near the size, or random
            {
                const uint32_t fields = (size - 4) / 4;
                // Six header fields follow the magic and each entry has four table fields. With n
                // = 2 there are 14 fields, so pos runs from 4 to 56 and the poke stays inside the
                // file.
                const uint32_t pos = 4 + 4 * pick(std::min<uint32_t>(fields, 6 + 4 * n));
                const uint32_t choice = pick(3);
                const uint32_t value = choice == 0   ? nearWrap[pick(std::size(nearWrap))]
                                       : choice == 1 ? size - 2 + pick(5)
                                                     : static_cast<uint32_t>(gen());
                mo.poke(bytes, pos, value);
                break;
            }
            case 3:  // random byte flips
                // The XOR value is 1 to 255, never 0, so each flip changes its byte.
                for (uint32_t k = 0, flips = 1 + pick(8); k < flips; ++k)
                    bytes[pick(size)] ^= static_cast<char>(1 + pick(255));
                break;
            default:  // a length and its offset chosen so that their 32-bit sum wraps to a small number
                // Without entries there is no record to damage, and pick(0) would be out of range;
                // the file then stays intact and should parse.
                if (n > 0) {
                    const uint32_t rec = pick(2) ? mo.idRecordAt(pick(n)) : mo.trRecordAt(pick(n));
                    const uint32_t len = 0x100u + pick(0x100);
                    mo.poke(bytes, rec, len);
                    // The offset is 2^32 - len plus 0 to 7. For len 0x180 and a pick of 3 it is
                    // 0xFFFFFE83, and the 32-bit sum is 3.
                    mo.poke(bytes, rec + 4, 0u - len + pick(8));
                }
                break;
        }
        const Parser::Result r = parseExact(bytes);
        if (r.ok) {
            ++parsed;
            EXPECT_TRUE(r.error.empty());
        } else {
            ++refused;
            EXPECT_TRUE(r.error == "Invalid file" || r.error == "File is corrupt") << r.error;
        }
    }
    RecordProperty("parsed", parsed);
    RecordProperty("refused", refused);
    // Both outcomes must occur, or the mutations are not reaching the checks.
    EXPECT_GT(parsed, 100);
    EXPECT_GT(refused, 1000);
}

TEST(ParserRealCatalogue, TheBuiltEnglishCatalogueParses) {
    std::ifstream in(std::string(TALVANE_ASSET_DIR) + "/en.mo", std::ios::binary);
    ASSERT_TRUE(in) << "the build makes en.mo from assets/po/en.po";
    // The extra parentheses keep this from being read as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Parser::Result r = parseExact(bytes);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.charset, "UTF-8");
    // The header entry stays in the translation map under its empty id, besides being split into
    // info.
    EXPECT_TRUE(r.translation.count(""));
    EXPECT_TRUE(r.info.count("content-type"));
}

}  // namespace
}  // namespace talvane
