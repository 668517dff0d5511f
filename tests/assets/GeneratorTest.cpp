// The art generator itself: it refuses what it cannot make with a reason, and redraws the build's atlases
// byte for byte (run here under the sanitizers, with leak checks, unlike the build step).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ArtGenerator.hpp"
#include "AtlasBuilder.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

// Runs the art generator and the atlas builder against a temporary folder and checks either the
// files they write or the reason they give for refusing. The fixture makes the folder fresh for
// each test and removes it afterwards. Files are compared as whole binary strings, and one that
// cannot be opened reads as empty.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ArtGeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's own name keeps the folders of different tests apart; clearing first drops
        // what an interrupted run left behind.
        mDir =
            fs::temp_directory_path() /
            ("talvane-art-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path mDir;
};

TEST_F(ArtGeneratorTest, RedrawsTheBuildsAtlasesIdentically) {
    std::string why;
    ASSERT_TRUE(ArtGenerator(TALVANE_ART_FONT).generate(mDir.string(), &why)) << why;
    for (const char* file :
         {"cards.png", "cards.json", "cards_gray2x.png", "cards_gray2x.json", "cards_small.png",
          "cards_small.json", "menu2x.png", "menu2x.json", "icon.png"}) {
        const std::string built = slurp(fs::path(TALVANE_ASSET_DIR) / file);
        // Without this, a file missing on both sides would compare equal, empty against empty.
        ASSERT_FALSE(built.empty()) << file;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
        EXPECT_TRUE(built == slurp(mDir / file)) << file << " differs between two runs";
    }
}

TEST_F(ArtGeneratorTest, RefusesAMissingFontAndWritesNothing) {
    std::string why;
    EXPECT_FALSE(ArtGenerator("/no/such/font.ttf").generate(mDir.string(), &why));
    EXPECT_NE(why.find("/no/such/font.ttf"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_empty(mDir));
}

TEST_F(ArtGeneratorTest, ReportsAFolderItCannotWriteTo) {
    std::string why;
    // SetUp makes only mDir, so this subfolder does not exist.
    EXPECT_FALSE(ArtGenerator(TALVANE_ART_FONT).generate((mDir / "missing").string(), &why));
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
}

TEST_F(ArtGeneratorTest, AtlasRefusesOversizedSheetsAndRepeatedNames) {
    std::string why;
    AtlasBuilder wide("wide", AtlasBuilder::MAX_SIDE);
    wide.add("strip", makeImage(AtlasBuilder::MAX_SIDE + 1, 4));
    EXPECT_FALSE(wide.write(mDir.string(), &why));
    EXPECT_NE(why.find("4097"), std::string::npos) << why;

    // Frames that overflow a row wrap to the next one; too many rows overflow the height.
    AtlasBuilder tall("tall", 100);
    // Each frame fills the 100-pixel row, so three rows need at least 3 x 1500 = 4500 pixels of
    // height.
    for (int i = 0; i < 3; ++i)
        tall.add("row" + std::to_string(i), makeImage(100, 1500));
    EXPECT_FALSE(tall.write(mDir.string(), &why));

    AtlasBuilder twice("twice", 512);
    twice.add("S01MC", makeImage(8, 8));
    twice.add("S01MC", makeImage(8, 8));
    EXPECT_FALSE(twice.write(mDir.string(), &why));
    EXPECT_NE(why.find("S01MC"), std::string::npos) << why;
    // Covers all three builders above: a refused sheet leaves neither image nor description.
    EXPECT_TRUE(fs::is_empty(mDir));
}

}  // namespace
}  // namespace talvane
