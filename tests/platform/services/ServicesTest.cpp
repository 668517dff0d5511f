// The device language rule and the desktop's "not supported" services.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/services/SdlDeviceLanguage.hpp"
#include "platform/services/DeviceLanguage.hpp"
#include "platform/services/PlatformServices.hpp"
#include "platform/services/RecordingBrowser.hpp"

namespace talvane {
namespace {

// Checks how the device language is chosen and how the desktop's platform services answer. The
// language rule is a pure function of a locale list and an optional argument, so a table covers
// it, and the argument is parsed separately from the command line. The services are shared by the
// whole process, so the second test resets them before it starts and again after installing a
// fake.
TEST(DeviceLanguageTest, ArgumentThenFirstLocaleThenEnglish) {
    struct Case {
        std::vector<std::string> locales;
        std::optional<std::string> arg;
        std::string expected;
    };
    // Only the part before "_" or "-" counts, in lower case: "JA_jp" gives "ja". The argument
    // beats the locales unless it is empty, and "C" or no locale at all gives "en".
    const std::vector<Case> cases = {
        {{"ja_JP", "en_US"}, std::nullopt, "ja"},
        {{"en-GB"}, std::nullopt, "en"},
        {{}, std::nullopt, "en"},
        {{"C"}, std::nullopt, "en"},
        {{"ja_JP"}, "en", "en"},
        {{"en"}, "JA_jp", "ja"},
        {{"fr"}, "", "fr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceLanguage::resolve(c.locales, c.arg), c.expected);
    }
    const char* split[] = {"talvane", "--lang", "ja"};
    const char* joined[] = {"talvane", "--lang=en"};
    // A flag with no value after it yields no override, and the count of 2 keeps the parser from
    // reading past the array.
    const char* dangling[] = {"talvane", "--lang"};
    EXPECT_EQ(DeviceLanguage::overrideFromArguments(3, split), "ja");
    EXPECT_EQ(DeviceLanguage::overrideFromArguments(2, joined), "en");
    EXPECT_FALSE(DeviceLanguage::overrideFromArguments(2, dangling));
    // Whatever this machine reports, the answer is a language code.
    EXPECT_FALSE(SdlDeviceLanguage::read().empty());
}

// The messages locale of the environment, as the C library picks it: the first non-empty of LC_ALL,
// LC_MESSAGES, LANG decides alone, even when it names no language.
TEST(DeviceLanguageTest, EnvironmentLocaleIsTheFirstSetOfLcAllLcMessagesLang) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    struct Case {
        const char* values[3];  // LC_ALL, LC_MESSAGES, LANG; null: unset
        std::string expected;
    };
    const Case cases[] = {
        {{nullptr, nullptr, "ja_JP.UTF-8"}, "ja"}, {{nullptr, nullptr, "en_US.UTF-8"}, "en"},
        {{nullptr, nullptr, "C.UTF-8"}, "en"},     {{nullptr, nullptr, "POSIX"}, "en"},
        {{nullptr, nullptr, nullptr}, "en"},       {{nullptr, "ja_JP.UTF-8", "en_US.UTF-8"}, "ja"},
        {{"", "", "ja_JP.UTF-8"}, "ja"},           {{"C.UTF-8", nullptr, "ja_JP.UTF-8"}, "en"},
        {{"ja", "en_US", "en_US"}, "ja"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            c.values[i] ? setenv(names[i], c.values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(DeviceLanguage::resolve(DeviceLanguage::environmentLocales()), c.expected)
            << (c.values[0] ? c.values[0] : "-") << " " << (c.values[1] ? c.values[1] : "-") << " "
            << (c.values[2] ? c.values[2] : "-");
    }
    for (int i = 0; i < 3; ++i)
        saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST(PlatformServicesTest, TheDesktopAnswersNotSupportedAndFakesCanBeInstalled) {
    PlatformServices::reset();
    const auto& s = PlatformServices::current();
    EXPECT_FALSE(s.shareSheet->isSupported());
    EXPECT_FALSE(s.shareSheet->share({"text", "https://example.com", {}}));
    EXPECT_FALSE(s.gameCenter->isSupported());
    s.gameCenter->authenticateLocalPlayer();
    EXPECT_FALSE(s.gameCenter->reportScore("board", 10));
    EXPECT_EQ(s.extensionBridge->createContext("com.veskaro.ane.AdANE"), nullptr);
    EXPECT_FALSE(s.browser->openUrl("https://example.com"));

    auto browser = std::make_shared<RecordingBrowser>();
    PlatformServices fake;
    // The test keeps its own shared pointer to the browser, so it can read what was opened through
    // the installed services.
    fake.browser = browser;
    PlatformServices::install(fake);
    PlatformServices::current().browser->openUrl("https://example.com");
    EXPECT_EQ(browser->opened.size(), 1u);
    EXPECT_NE(PlatformServices::current().gameCenter, nullptr) << "missing services fall back";
    PlatformServices::reset();
}

}  // namespace
}  // namespace talvane
