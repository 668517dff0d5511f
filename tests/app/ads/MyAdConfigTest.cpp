// The promoted-app list and the store pages: the entries on each platform, the addresses they open, the
// App Store sheet holding the scene, and this app's review page.
#include <gtest/gtest.h>

#include <regex>

#include "AdsFixture.hpp"
#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "common/admediation/AdMediation.hpp"
#include "common/admediation/Config/MyAdConfig.hpp"
#include "common/admediation/Config/TalvaneAdConfig.hpp"
#include "common/gettext/GetText.hpp"
#include "framework/SceneManager.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Juggler.hpp"

namespace talvane::ads {
namespace {

// A scene that notes when it is held and given back.
class HookScene : public SceneBase {
  public:
    // Both hooks write to one log, so a test can check their order as well as their number.
    void onShow() override { log.push_back("onShow"); }
    void onHide() override { log.push_back("onHide"); }
    std::vector<std::string> log;
};

// Runs the promoted-app list without a menu. use() picks the platform and builds a new list in
// Common::myAdConfig, and `fake` and `sound` record what opening an app causes.
class Promotion : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleaning before as well as after keeps a test independent of what others in the same
        // program left in the shared instances.
        cleanUp();
        SoundManager::setOutput(sound);
    }
    void TearDown() override { cleanUp(); }
    void cleanUp() {
        SceneManager::resetInstance();
        Juggler::shared().clear();
        Common::reset();
        SoundManager::setOutput(nullptr);
        SoundManager::reset();
        GetText::reset();
        resetAdState();
    }
    // The platform is installed before the list is made, since the entries depend on it. No
    // decoder is given because these tests load no pictures. The reference points into
    // Common::myAdConfig, so the next call replaces the list behind it and callers must take the
    // new reference.
    MyAdConfig& use(const std::string& platform) {
        fake.install(platform);
        Common::myAdConfig = std::make_shared<MyAdConfig>(TALVANE_ASSET_DIR, nullptr);
        return *Common::myAdConfig;
    }
    static std::vector<std::string> names(MyAdConfig& config) {
        std::vector<std::string> out;
        for (const auto& ad : config.getMyAdList())
            out.push_back(ad->name);
        return out;
    }

    FakePlatform fake;
    Clock clock;
    std::shared_ptr<RecordingAudioOutput> sound = std::make_shared<RecordingAudioOutput>();
};

TEST_F(Promotion, TheListHoldsTheMakersSixAppsAndOnAndroidOnlyThoseOnGooglePlay) {
    const std::vector<std::string> all = {"hanafuda", "solitaire", "mahjong", "sudoku", "shogi", "reversi"};
    struct Case {
        std::string platform;
        std::vector<std::string> names;
    };
    // Android keeps the order of the full list and drops mahjong and shogi.
    for (const Case& c : {Case{DeviceInfo::IOS, all}, Case{"Linux", all},
                          Case{DeviceInfo::ANDROID, {"hanafuda", "solitaire", "sudoku", "reversi"}}}) {
        SCOPED_TRACE(c.platform);
        MyAdConfig& config = use(c.platform);
        EXPECT_EQ(names(config), c.names);
        for (const auto& ad : config.getMyAdList()) {
            // regex_match has to cover the whole string, so an id with a letter or a stray space
            // fails, as does one of eight digits.
            EXPECT_TRUE(std::regex_match(ad->app_store_id, std::regex("[0-9]{9,10}"))) << ad->name;
            EXPECT_FALSE(ad->text.empty());
            if (c.platform == DeviceInfo::ANDROID) {
                EXPECT_FALSE(ad->and_url.empty()) << ad->name;
            }
        }
        // Compares the pointers, not the contents: the list and the lookup by name must hand out
        // the same object, because a picture loaded for an entry is kept on it.
        EXPECT_EQ(config.getMyAdList().front(), config.getAd("hanafuda")) << "built once, entries shared";
    }
    // The lookup by name follows the platform too, so an app left off the Android list cannot be
    // fetched there.
    EXPECT_FALSE(use(DeviceInfo::ANDROID).getAd("shogi")) << "iOS only";

    MyAdConfig& config = use(DeviceInfo::IOS);
    const auto hanafuda = config.getAd("hanafuda");
    ASSERT_TRUE(hanafuda);
    EXPECT_EQ(hanafuda->text, "花札こいこいで風流な一勝負！");
    EXPECT_EQ(hanafuda->icon_url, "./images/myad/icon/app_hanafuda.png");
    EXPECT_EQ(hanafuda->image_url, "./images/myad/banner/banner_hanafuda.png");
    EXPECT_EQ(hanafuda->app_store_id, "1029384756");
    EXPECT_EQ(hanafuda->ios_url,
              "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=1029384756&mt=8");
    EXPECT_EQ(hanafuda->and_url, "market://details?id=com.veskaro.hanafuda");
    EXPECT_EQ(hanafuda->site_url, "https://veskaro.com/hanafuda/");
    // An app without a Google Play page carries an empty address, in line with its absence from
    // the Android list above.
    EXPECT_EQ(config.getAd("mahjong")->and_url, "");
    EXPECT_FALSE(config.getAd("talvane")) << "the app does not promote itself";
}

TEST_F(Promotion, TheTextsComeFromTheCatalogueOnAnEnglishDevice) {
    // The catalogue is loaded before the list is made, so the entries can take their texts from
    // it.
    GetText::init("en", TALVANE_ASSET_DIR);
    MyAdConfig& config = use("Linux");
    EXPECT_EQ(config.getAd("hanafuda")->text, "A round of Hanafuda Koi-Koi!");
    for (const auto& ad : config.getMyAdList()) {
        EXPECT_FALSE(ad->text.empty()) << ad->name;
        // 0xE3 is the first UTF-8 byte of hiragana and katakana: こ is E3 81 93. Finding it means
        // that a Japanese text came through untranslated.
        EXPECT_EQ(ad->text.find("\xE3"), std::string::npos) << ad->name << " is not translated";
    }
}

TEST_F(Promotion, OpeningAnAppGoesToItsStoreOnEachPlatformWithAClick) {
    struct Case {
        std::string platform;
        std::vector<std::string> bridgeCalls;
        std::vector<std::string> opened;
    };
    // Each row names the platform, the expected extension calls and the expected browser
    // addresses. iOS goes through the extension and leaves the browser alone, and the others do
    // the reverse.
    const Case cases[] = {
        {DeviceInfo::IOS, {R"(OpenAppStore ["1029384756"])"}, {}},
        {DeviceInfo::ANDROID, {}, {"market://details?id=com.veskaro.hanafuda"}},
        {"Linux", {}, {"https://veskaro.com/hanafuda/"}},
        {DeviceInfo::WINDOWS, {}, {"https://veskaro.com/hanafuda/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        fake = FakePlatform{};
        MyAdConfig& config = use(c.platform);
        // The mediation is built on the fake just installed. Building it makes no extension call,
        // as the empty call lists for Android and the desktops confirm.
        Common::adMediation = std::make_shared<AdMediation>(std::make_shared<TalvaneAdConfig>(), clock);
        // The recording output lives for the whole test, so its list grows from case to case and a
        // click is counted against this starting value.
        const std::size_t clicks = sound->starts().size();
        MyAdConfig::openAd(*config.getAd("hanafuda"));
        EXPECT_EQ(fake.calls(), c.bridgeCalls);
        EXPECT_EQ(fake.browser->opened, c.opened);
        ASSERT_EQ(sound->starts().size(), clicks + 1);
        EXPECT_EQ(sound->starts().back().path, "sounds/kachi03.mp3");
        EXPECT_DOUBLE_EQ(sound->starts().back().volume, 0.8);
        EXPECT_EQ(SoundManager::activeSounds().back()->tag(), "System");
        // Released before the next round puts a new fake in place, so no mediation built on the
        // old extension is carried over.
        Common::adMediation.reset();
    }
}

TEST_F(Promotion, TheAppStoreSheetHoldsTheSceneWhileItIsOpen) {
    MyAdConfig& config = use(DeviceInfo::IOS);
    Common::adMediation = std::make_shared<AdMediation>(std::make_shared<TalvaneAdConfig>(), clock);
    auto stage = std::make_shared<Stage>(320.0f, 480.0f);
    auto root = std::make_shared<Sprite>();
    stage->addChild(root);
    SceneManager::instance().setRootSprite(root);
    auto scene = SceneBase::create<HookScene>();
    ASSERT_TRUE(SceneManager::instance().pushScene(scene));
    // Moves the tweens on by 0.1 and then empties the log, so that the hooks run by pushing the
    // scene are not counted as the sheet's.
    Juggler::shared().advance(0.1);
    scene->log.clear();

    // Two taps before the sheet reports: the scene is still held only once.
    MyAdConfig::openAd(*config.getAd("sudoku"));
    MyAdConfig::openAd(*config.getAd("sudoku"));
    // The test plays the extension's part here: opening the sheet holds the scene through onHide,
    // and closing it gives the scene back through onShow.
    fake.context->dispatchStatus(AdANEEvent::APP_STORE_OPEN, "");
    fake.context->dispatchStatus(AdANEEvent::APP_STORE_CLOSE, "");
    EXPECT_EQ(scene->log, (std::vector<std::string>{"onHide", "onShow"}));
    // A second pair of events without a new tap must find no listener left and add nothing to the
    // log.
    fake.context->dispatchStatus(AdANEEvent::APP_STORE_OPEN, "");
    fake.context->dispatchStatus(AdANEEvent::APP_STORE_CLOSE, "");
    EXPECT_EQ(scene->log.size(), 2u) << "the listeners are one-shot";
    EXPECT_TRUE(fake.browser->opened.empty());

    // An iPhone build whose extension is missing: the App Store page opens in the browser instead.
    FakePlatform noExtension;
    // FakePlatform registers a context as soon as it is created, so it has to be taken out again
    // before the install.
    noExtension.bridge->contexts.clear();
    noExtension.install(DeviceInfo::IOS);
    // A new mediation is needed because the earlier one was built while the extension was still
    // there.
    Common::adMediation = std::make_shared<AdMediation>(std::make_shared<TalvaneAdConfig>(), clock);
    MyAdConfig::openAd(*config.getAd("sudoku"));
    EXPECT_EQ(noExtension.browser->opened,
              std::vector<std::string>{
                  "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=964738201&mt=8"});
    // Still the two entries from the sheet: opening the browser does not hold the scene.
    EXPECT_EQ(scene->log.size(), 2u);
}

TEST_F(Promotion, TheReviewPageFollowsThePlatformAndEveryQueryValueIsEncoded) {
    struct Case {
        std::string platform, name, url;
    };
    const Case cases[] = {
        {DeviceInfo::IOS, "talvane",
         "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=918273645&mt=8"},
        {DeviceInfo::IOS, "nosuchapp", "https://veskaro.com/nosuchapp"},
        {DeviceInfo::ANDROID, "talvane", "https://play.google.com/store/apps/details?id=com.veskaro.talvane"},
        {"Linux", "talvane", "https://veskaro.com/talvane"},
    };
    // On iOS an app without a known store id falls back to its page on the maker's site. On
    // Android the review page is the web address of Google Play, not the market: form used for
    // promoted apps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform + " " + c.name);
        fake.install(c.platform);
        EXPECT_EQ(MyAdConfig::getReviewUrl(c.name), c.url);
    }
    EXPECT_EQ(MyAdConfig::getAppStoreId("talvane"), "918273645");
    // An unknown name gives an empty result, which is what the fallback in the second case above
    // rests on.
    EXPECT_FALSE(MyAdConfig::getAppStoreId("nosuchapp"));
    // The value alone is encoded: its space becomes %20 and its & becomes %26, while the & before
    // mt=8 stays a separator.
    EXPECT_EQ(MyAdConfig::appStoreUrl("12 3&x"),
              "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=12%203%26x&mt=8");
    // A raw # would start the fragment and cut the id short at "com.veskaro.a".
    EXPECT_EQ(MyAdConfig::googlePlayUrl("com.veskaro.a#b"), "market://details?id=com.veskaro.a%23b");
    // Left raw, the value would add a second id parameter to the query.
    EXPECT_EQ(MyAdConfig::googlePlayWebUrl("a&id=b"),
              "https://play.google.com/store/apps/details?id=a%26id%3Db");
}

}  // namespace
}  // namespace talvane::ads
