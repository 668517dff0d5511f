// The desktop flags: accepted forms, and the refusals that must stop the program before a window opens.
#include <gtest/gtest.h>

#include "desktop/CommandLine.hpp"

namespace talvane {
namespace {

TEST(CommandLineTest, ReadsEveryFlagInBothForms) {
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
    EXPECT_FALSE(none.options->lang || none.options->dataDir || none.options->width ||
                 none.options->scriptPath);
}

TEST(CommandLineTest, RefusesBadArgumentsWithAReasonNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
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

TEST(CommandLineTest, HelpIsAcceptedAndTheUsageListsEveryFlagAndStep) {
    const auto r = CommandLine::parse(std::vector<std::string>{"--help"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->help);
    const std::string usage = CommandLine::usage("talvane");
    for (const char* word :
         {"--lang", "--data-dir", "--size", "--script", "wait", "tap", "drag", "key back", "shot", "quit"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace talvane
