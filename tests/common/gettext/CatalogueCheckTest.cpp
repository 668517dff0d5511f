// The catalogue completeness check (tests/catalogue/check-catalogue.sh) on small source trees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace talvane {
namespace {

namespace fs = std::filesystem;

// Runs two shell scripts on a small source tree in a temporary folder and judges them by exit
// status, output and the files they leave. The fixture writes the sources, and check() adds a
// catalogue and runs the completeness check on both. The complete catalogue must pass, while
// copies with one entry removed or spoiled must fail. The two sample texts belong together: a new
// _() text here needs an entry in COMPLETE_PO, or the passing case breaks.
const char* const SOURCE = R"(// uses of the translation function
void show() {
    label(_("パス"));
    label(_("あと\n１枚"));
    label(_("{0}位 {1}点"));
    label(_("連結" "した"));
    label(_("引用 \" 符"));
    label(_("ヘッダ"));
    label(other("翻訳しない"));
}
)";

// A raw string, so \n stays a backslash and an n, as PO files write it. One msgid is split over
// lines though the source has it in one literal, and another is whole though the source joins two
// literals; both must still match. Only the last entry has no use in the sources, which gives the
// count of 1 that the passing test expects.
const char* const COMPLETE_PO = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "パス"
msgstr "Pass"

msgid ""
"あと\n"
"１枚"
msgstr "One card\nleft"

msgid "{0}位 {1}点"
msgstr "Place {0}, {1} points"

msgid "連結した"
msgstr "Joined"

msgid "引用 \" 符"
msgstr "Quote \" mark"

msgid "ヘッダ"
msgstr "Header"

msgid "もう使わない"
msgstr "No longer used"
)";

struct CheckRun {
    // The script's exit status, or -1 when it could not be started or did not exit normally.
    int status;
    std::string output;
};

class CatalogueCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test runs going on at the same time out of each
        // other's folders.
        mRoot = fs::temp_directory_path() /
                ("talvane-catalogue-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "src" / "game");
        write("src/game/Show.cpp", SOURCE);
        write("src/game/Show.hpp", "inline const char* title() { return _(\"パス\"); }\n");
        // Looks like a use but sits in a .txt file; the failing cases check that its text is not
        // reported.
        write("src/game/notes.txt", "_(\"テキストファイルは対象外\")\n");
    }
    void TearDown() override { fs::remove_all(mRoot); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // script reads it.
    void write(const std::string& rel, const std::string& text) { std::ofstream(mRoot / rel) << text; }

    CheckRun check(const std::string& po) {
        write("en.po", po);
        // 2>&1 sends error messages down the same pipe, so the tests can search them too.
        const std::string cmd = std::string(TALVANE_SOURCE_DIR) + "/tests/catalogue/check-catalogue.sh '" +
                                (mRoot / "src").string() + "' '" + (mRoot / "en.po").string() + "' 2>&1";
        CheckRun run{-1, ""};
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buf;
        size_t n;
        // Reads to the end before closing, so the script can finish writing its output.
        while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
            run.output.append(buf.data(), n);
        // pclose gives a wait status, not the exit code, so the code has to be unpacked from it.
        const int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    fs::path mRoot;
};

TEST_F(CatalogueCheck, PassesWhenEveryUsedTextIsTranslatedAndReportsTheUnusedOnes) {
    const CheckRun run = check(COMPLETE_PO);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("1 entr(ies) that no source uses"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("msgid \"もう使わない\""), std::string::npos) << run.output;
}

// scripts/po.sh on a small tree: the template gets every used text, and `update` merges it into each
// catalogue of LINGUAS, new texts untranslated and unused ones marked obsolete.
TEST_F(CatalogueCheck, TheTranslatorsUpdateMergesTheTemplateIntoEveryListedCatalogue) {
    fs::create_directories(mRoot / "assets" / "po");
    write("assets/po/LINGUAS", "# languages\nen\nfr\n");
    write("assets/po/en.po", COMPLETE_PO);
    // One used entry, one unused and the rest absent: the merge must keep the first, mark the
    // second obsolete and add the others empty.
    write("assets/po/fr.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                             "msgid \"パス\"\nmsgstr \"Passe\"\n\nmsgid \"古い\"\nmsgstr \"Vieux\"\n");
    // TALVANE_ROOT points the script at the temporary tree.
    const std::string cmd = "TALVANE_ROOT='" + mRoot.string() + "' " + std::string(TALVANE_SOURCE_DIR) +
                            "/scripts/po.sh update 2>&1";
    std::string output;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::array<char, 4096> buf;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;)
        output.append(buf.data(), n);
    const int raw = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
    const auto read = [&](const char* rel) {
        std::ifstream in(mRoot / rel);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string pot = read("assets/po/talvane.pot");
    EXPECT_NE(pot.find("msgid \"ヘッダ\""), std::string::npos) << pot;
    // Text passed to a function other than _() must stay out of the template.
    EXPECT_EQ(pot.find("翻訳しない"), std::string::npos) << pot;
    const std::string fr = read("assets/po/fr.po");
    EXPECT_NE(fr.find("msgid \"パス\"\nmsgstr \"Passe\""), std::string::npos) << fr;
    EXPECT_NE(fr.find("msgid \"ヘッダ\"\nmsgstr \"\""), std::string::npos) << fr;
    EXPECT_NE(fr.find("#~ msgid \"古い\""), std::string::npos) << fr;
    EXPECT_NE(read("assets/po/en.po").find("#~ msgid \"もう使わない\""), std::string::npos);
}

// Each case takes one entry away from the complete catalogue; the check must fail and name that text.
TEST_F(CatalogueCheck, FailsAndListsEachTextWithoutEnglish) {
    // Each case replaces `from` with `to` in a copy of the complete catalogue, and `listed` must
    // then appear in the output. For the msgid split over lines, only its last line is looked for.
    const struct {
        const char* what;
        std::string from;
        std::string to;
        const char* listed;
    } cases[] = {
        {"entry with a newline missing", "msgid \"\"\n\"あと\\n\"\n\"１枚\"\nmsgstr \"One card\\nleft\"\n",
         "", "\"１枚\""},
        {"placeholder entry missing", "msgid \"{0}位 {1}点\"\nmsgstr \"Place {0}, {1} points\"\n", "",
         "msgid \"{0}位 {1}点\""},
        {"empty msgstr", "msgstr \"Header\"", "msgstr \"\"", "msgid \"ヘッダ\""},
        {"fuzzy entry", "msgid \"パス\"", "#, fuzzy\nmsgid \"パス\"", "msgid \"パス\""},
        {"joined literal missing", "msgid \"連結した\"\nmsgstr \"Joined\"\n", "", "msgid \"連結した\""},
    };
    for (const auto& c : cases) {
        // A fresh copy each time, so exactly one text is lacking and the report says "1 text(s)".
        std::string po = COMPLETE_PO;
        const size_t at = po.find(c.from);
        // Stops a case whose `from` no longer matches COMPLETE_PO after an edit there.
        ASSERT_NE(at, std::string::npos) << c.what;
        po.replace(at, c.from.size(), c.to);
        const CheckRun run = check(po);
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.listed), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find("1 text(s)"), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_EQ(run.output.find("テキストファイルは対象外"), std::string::npos) << run.output;
    }
}

TEST_F(CatalogueCheck, BrokenCatalogueFails) {
    // The quote is never closed and msgstr has no string, so this is not valid PO. Any nonzero
    // status will do here, unlike the exact 1 for a text without English.
    const CheckRun run = check("msgid \"パス\nmsgstr");
    EXPECT_NE(run.status, 0) << run.output;
}

}  // namespace
}  // namespace talvane
