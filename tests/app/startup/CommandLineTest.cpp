// The desktop flags: accepted forms, and the refusals that must stop the program before a window opens.
#include <gtest/gtest.h>

#include "desktop/CommandLine.hpp"

namespace talvane {
namespace {

// Feeds argument lists to the parser and reads the result, which holds either options or an error
// text that names the bad argument. The last test compares the usage text and the manual page with
// the parser's own list of flags, so a flag added without its description fails here.
TEST(CommandLineTest, ReadsEveryFlagInBothForms) {
    // Both ways of giving a value are mixed on purpose, and the blank in the path must survive, as
    // each argument arrives whole.
    const auto r = CommandLine::parse(std::vector<std::string>{"--lang", "en", "--data-dir=/tmp/x y",
                                                               "--size", "540x960", "--script=s.txt"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->lang, "en");
    EXPECT_EQ(r.options->dataDir, "/tmp/x y");
    EXPECT_EQ(r.options->width, 540);
    EXPECT_EQ(r.options->height, 960);
    EXPECT_EQ(r.options->scriptPath, "s.txt");
    EXPECT_FALSE(r.options->help);

    const auto none = CommandLine::parse(std::vector<std::string>{});
    ASSERT_TRUE(none.options);
    // Flags not given stay unset rather than holding a default, so the caller can tell the
    // difference.
    EXPECT_FALSE(none.options->lang || none.options->dataDir || none.options->width ||
                 none.options->scriptPath);
}

TEST(CommandLineTest, RefusesBadArgumentsWithAReasonNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // A size needs two positive numbers within limits and nothing after them; zero, a minus sign,
    // a missing half or a trailing "px" is refused. An empty value counts as no value, and a
    // repeated flag is refused even when the two forms differ.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown flag \"--fullscreen\""},
        {{"menu"}, "unexpected argument \"menu\""},
        {{"--lang"}, "--lang needs a value"},
        {{"--lang", "e n"}, "--lang"},
        {{"--lang", "../../etc"}, "--lang"},
        {{"--size", "432"}, "--size"},
        {{"--size", "432x"}, "--size"},
        {{"--size", "0x768"}, "--size"},
        {{"--size", "432x768px"}, "--size"},
        {{"--size", "99999x768"}, "--size"},
        {{"--size", "-432x768"}, "--size"},
        {{"--data-dir="}, "--data-dir"},
        {{"--script", ""}, "--script"},
        {{"--lang", "en", "--lang=ja"}, "given twice"},
        {{"--help=yes"}, "--help"},
    };
    for (const Case& c : cases) {
        const auto r = CommandLine::parse(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, HelpAndVersionAreAcceptedAndHelpAndManualListEveryFlagKeyAndStep) {
    const auto help = CommandLine::parse(std::vector<std::string>{"--help"});
    ASSERT_TRUE(help.options);
    EXPECT_TRUE(help.options->help);
    const auto version = CommandLine::parse(std::vector<std::string>{"--version"});
    ASSERT_TRUE(version.options);
    EXPECT_TRUE(version.options->version);
    EXPECT_FALSE(CommandLine::parse(std::vector<std::string>{"--version=1"}).options);
    EXPECT_EQ(CommandLine::versionText("talvane"), std::string("talvane ") + CommandLine::version() + "\n");

    const std::string usage = CommandLine::usage("talvane");
    // The manual writes minus signs as "\-".
    std::string manual = CommandLine::manPage();
    for (std::size_t at; (at = manual.find("\\-")) != std::string::npos;)
        manual.replace(at, 2, "-");
    std::vector<std::string> words = {"wait",   "tap",    "drag",      "key KEY", "shot",
                                      "until",  "quit",   "--version", "F11",     "Alt+Enter",
                                      "Ctrl+Q", "Ctrl+N", "F1",        "Escape"};
    for (const auto& e : CommandLine::flags())
        words.push_back(e.name);
    for (const std::string& word : words) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
        EXPECT_NE(manual.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(manual.rfind(".TH TALVANE 6 ", 0), 0u);
}

}  // namespace
}  // namespace talvane
