// Catalogue install and lookup: language choice, file choice, passthrough for Japanese, and the fallback of
// a missing or empty entry to English, then to the source text.
#include "common/gettext/GetText.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "MoBuilder.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;
using test::MoBuilder;

std::string catalogue(const std::string& pass, const std::string& charset = "UTF-8") {
    MoBuilder mo;
    mo.add("", "Content-Type: text/plain; charset=" + charset + "\n")
        .add("パス", pass)
        .add("{0}位", "Place {0}");
    return mo.build();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class GetTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GetText::reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mRoot = fs::temp_directory_path() /
                ("talvane-gettext-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(mRoot);
        mDir = mRoot / "catalogues";
        fs::create_directories(mDir);
    }
    void TearDown() override {
        GetText::reset();
        fs::remove_all(mRoot);
    }
    fs::path mRoot;
    fs::path mDir;
};

TEST_F(GetTextTest, JapaneseReadsNothingAndShowsTextsAsWritten) {
    writeFile(mDir / "en.mo", catalogue("Pass"));
    writeFile(mDir / "ja.mo", catalogue("ぱす"));
    GetText::init("ja", mDir.string());
    EXPECT_EQ(GetText::language(), "ja");
    EXPECT_FALSE(GetText::hasCatalogue());
    EXPECT_EQ(_("パス"), "パス");
    EXPECT_EQ(_("どこにもない"), "どこにもない");

    GetText::initFromBytes("ja", catalogue("Pass"));
    EXPECT_FALSE(GetText::hasCatalogue());
    EXPECT_EQ(GetText::_("パス"), "パス");
}

TEST_F(GetTextTest, OtherLanguagesUseTheirOwnCatalogueElseEnglish) {
    writeFile(mDir / "en.mo", catalogue("Pass"));
    writeFile(mDir / "fr.mo", catalogue("Passe", "ISO-8859-1"));
    writeFile(mRoot / "evil.mo", catalogue("Escaped"));
    const struct {
        const char* lang;
        const char* pass;
    } cases[] = {{"en", "Pass"}, {"fr", "Passe"},     {"de", "Pass"},
                 {"", "Pass"},   {"../evil", "Pass"}, {"en_US", "Pass"}};
    for (const auto& c : cases) {
        GetText::init(c.lang, mDir.string());
        EXPECT_EQ(GetText::language(), c.lang);
        ASSERT_TRUE(GetText::hasCatalogue()) << c.lang;
        EXPECT_EQ(_("パス"), c.pass) << c.lang;
        EXPECT_EQ(_("{0}位"), "Place {0}") << c.lang;
    }
    GetText::init("fr", mDir.string());
    EXPECT_EQ(GetText::charset(), "ISO-8859-1");
    EXPECT_EQ(GetText::info().at("content-type"), " text/plain; charset=ISO-8859-1");
}

TEST_F(GetTextTest, MissingOrEmptyEntriesFallBackToEnglishThenToTheSourceText) {
    // A partial third-language catalogue: one text translated, one left empty, the title missing.
    MoBuilder partial;
    partial.add("", "Content-Type: text/plain; charset=UTF-8\n").add("パス", "Passe").add("{0}位", "");
    MoBuilder english;
    english.add("", "Content-Type: text/plain; charset=UTF-8\n")
        .add("パス", "Pass")
        .add("{0}位", "Place {0}")
        .add("タイトル", "Title");
    writeFile(mDir / "en.mo", english.build());
    writeFile(mDir / "fr.mo", partial.build());
    GetText::init("fr", mDir.string());
    ASSERT_TRUE(GetText::hasCatalogue());
    const struct {
        const char* id;
        const char* shown;
    } cases[] = {
        {"パス", "Passe"},                 // the language's own entry
        {"{0}位", "Place {0}"},            // empty there: English
        {"タイトル", "Title"},             // missing there: English
        {"どこにもない", "どこにもない"},  // in neither: the source text
        {"  ", ""},                        // blank-only spacing stays empty outside Japanese
    };
    for (const auto& c : cases)
        EXPECT_EQ(_(c.id), c.shown) << c.id;

    // The same from bytes in memory; and English alone falls back to the source text.
    GetText::initFromBytes("fr", partial.build(), english.build());
    EXPECT_EQ(_("タイトル"), "Title");
    GetText::initFromBytes("en", MoBuilder().build());  // N = 0: installed but empty
    EXPECT_TRUE(GetText::hasCatalogue());
    EXPECT_EQ(_("パス"), "パス");

    GetText::init("en", (mRoot / "no-such-folder").string());
    EXPECT_FALSE(GetText::hasCatalogue());
    EXPECT_EQ(_("パス"), "パス");
}

TEST_F(GetTextTest, DamagedCatalogueInstallsNothingAndDropsTheEarlierOne) {
    GetText::initFromBytes("en", catalogue("Pass"));
    ASSERT_TRUE(GetText::hasCatalogue());
    std::string damaged = catalogue("Pass");
    damaged.resize(damaged.size() - 1);
    GetText::initFromBytes("en", damaged);
    EXPECT_FALSE(GetText::hasCatalogue());
    EXPECT_EQ(_("パス"), "パス");
    EXPECT_TRUE(GetText::info().empty());

    // A damaged file of the device's language is not installed; its texts come from English.
    writeFile(mDir / "en.mo", catalogue("Pass"));
    writeFile(mDir / "fr.mo", "not a catalogue");
    GetText::init("fr", mDir.string());
    EXPECT_FALSE(GetText::hasCatalogue());
    EXPECT_EQ(_("パス"), "Pass");
}

// Each catalogue that should have been read and was not is named, with what the player sees instead; a
// language without a catalogue of its own is no problem.
TEST_F(GetTextTest, DamagedOrMissingCataloguesAreNamed) {
    const std::string english = catalogue("Pass");
    std::string truncated = english;
    truncated.resize(truncated.size() / 2);
    const struct {
        const char* lang;
        std::optional<std::string> en, fr;
        std::vector<std::string> problems;  // each a piece of one line, in order
        const char* pass;
    } cases[] = {
        {"en", english, std::nullopt, {}, "Pass"},
        {"de", english, std::nullopt, {}, "Pass"},
        {"ja", std::nullopt, std::nullopt, {}, "パス"},
        {"en", std::nullopt, std::nullopt, {"en.mo: missing; texts show in Japanese"}, "パス"},
        {"en", truncated, std::nullopt, {"en.mo: damaged (File is corrupt); texts show in Japanese"}, "パス"},
        {"en", std::string("garbage"), std::nullopt, {"en.mo: damaged (Invalid file)"}, "パス"},
        {"fr",
         english,
         std::string("garbage"),
         {"fr.mo: damaged (Invalid file); texts show in English"},
         "Pass"},
        {"fr",
         truncated,
         std::string("garbage"),
         {"en.mo: damaged", "fr.mo: damaged (Invalid file); texts show in Japanese"},
         "パス"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(mDir / "en.mo");
        std::filesystem::remove(mDir / "fr.mo");
        if (c.en) writeFile(mDir / "en.mo", *c.en);
        if (c.fr) writeFile(mDir / "fr.mo", *c.fr);
        const std::vector<std::string> problems = GetText::init(c.lang, mDir.string());
        ASSERT_EQ(problems.size(), c.problems.size()) << c.lang << " " << ::testing::PrintToString(problems);
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
        EXPECT_EQ(_("パス"), c.pass) << c.lang;
    }
}

TEST_F(GetTextTest, TheBuiltEnglishCatalogueInstalls) {
    GetText::init("en", TALVANE_ASSET_DIR);
    ASSERT_TRUE(GetText::hasCatalogue());
    EXPECT_EQ(GetText::charset(), "UTF-8");
}

}  // namespace
}  // namespace talvane
