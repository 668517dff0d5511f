// The option screens' data side, without any display: the private engine's store commands on fresh stores
// (refusals leave the store alone, out-of-range records read as defaults), the picker value mapping, and
// the review page address on each platform.
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "common/DeviceInfo.hpp"
#include "common/admediation/Config/MyAdConfig.hpp"
#include "game/ui/screens/OptionEngine.hpp"
#include "game/ui/screens/OptionRow.hpp"
#include "platform/services/FixedSystemInfo.hpp"
#include "platform/services/PlatformServices.hpp"

namespace talvane {
namespace {

// Stores, platform services and device info are all reached through statics, so whatever one test
// leaves there would show in the next. The stores are reset on both sides of a test, the other two
// after it.
class OptionModelTest : public ::testing::Test {
  protected:
    void SetUp() override { test::resetStores(); }
    void TearDown() override {
        test::resetStores();
        PlatformServices::reset();
        DeviceInfo::reset();
    }
};

TEST_F(OptionModelTest, TheEngineStoresWhatItAcceptsAndLeavesTheStoreAloneWhenItRefuses) {
    // The engine writes through to the shared store: Rule::i() and a second, throwaway engine both
    // see the -1 at once.
    OptionEngine rules(OptionEngine::Store::Rule);
    EXPECT_EQ(rules.get("nPass"), 3);
    EXPECT_TRUE(rules.set("nPass", -1));
    EXPECT_EQ(Rule::i().get("nPass"), -1);
    // A second engine sees the same store.
    EXPECT_EQ(OptionEngine(OptionEngine::Store::Rule).get("nPass"), -1);

    EXPECT_FALSE(rules.set("nPass", -1)) << "unchanged";
    // An unknown key is refused on writing and reads as 0, so a 0 from get does not prove that the
    // key exists.
    EXPECT_FALSE(rules.set("foo", 1));
    EXPECT_EQ(rules.get("foo"), 0);

    OptionEngine settings(OptionEngine::Store::Setting);
    EXPECT_TRUE(settings.set("gSpeed", 250));
    EXPECT_TRUE(settings.reset());
    EXPECT_EQ(Setting::i().get("gSpeed"), 100);
    EXPECT_TRUE(rules.reset());
    EXPECT_EQ(rules.get("nPass"), 3);

    // The other direction from the rules above: written straight to the store, read through the
    // engine.
    Score::i().set("compNum", 12);
    OptionEngine scores(OptionEngine::Store::Score);
    EXPECT_EQ(scores.get("compNum"), 12);
    EXPECT_TRUE(scores.reset());
    EXPECT_EQ(scores.get("compNum"), 0);
}

TEST_F(OptionModelTest, ARecordOutOfItsRangeReadsAsTheDefault) {
    // The bad values go straight into the saved record. Dropping the Setting instance after the
    // flush makes the next use load that record.
    auto store = SharedObject::getLocal("Setting");
    store->data()["mDic"] = {{"gSpeed", 5000}, {"seVol", -3}, {"nameType", 7}};
    ASSERT_TRUE(store->flush());
    Setting::resetInstance();
    OptionEngine settings(OptionEngine::Store::Setting);
    // The values are replaced, not clamped: 5000 becomes the default 100, not the top of the
    // range.
    EXPECT_EQ(settings.get("gSpeed"), 100);
    EXPECT_EQ(settings.get("seVol"), 100);
    EXPECT_EQ(settings.get("nameType"), 1);
}

TEST(OptionRowTest, PickerItemsMapToStoredValuesAndNeverPointPastTheList) {
    // Three kinds of mapping: values listed with -1 last, no values so that the index is the
    // value, and values that start at 1.
    const auto pass = OptionRow::picker("", "nPass", {"0", "1", "2", "3", "4", "-"}, {0, 1, 2, 3, 4, -1});
    const auto plain = OptionRow::picker("", "tType", {"OFF", "ON", "ON2"});
    const auto level = OptionRow::picker("", "cpuLV", {"normal", "strong"}, {1, 2});
    struct Case {
        const OptionRow* row;
        int value;
        int index;
    };
    // A value without an item falls back to index 0: 9 is not among the pass values, 3 is past the
    // three plain items, and 0 is not in {1, 2}, so the level row shows its first item, which
    // stands for 1.
    const Case cases[] = {
        {&pass, -1, 5}, {&pass, 0, 0},   {&pass, 4, 4},  {&pass, 9, 0},  {&plain, 2, 2},
        {&plain, 3, 0}, {&plain, -1, 0}, {&level, 1, 0}, {&level, 2, 1}, {&level, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.row->indexOf(c.value), c.index) << c.row->key << " " << c.value;
    EXPECT_EQ(pass.valueAt(5), -1);
    EXPECT_EQ(pass.valueAt(2), 2);
    EXPECT_EQ(level.valueAt(1), 2);
    EXPECT_EQ(plain.valueAt(1), 1);
}

TEST_F(OptionModelTest, TheReviewPageFollowsThePlatform) {
    // The url is expected for "talvane" and otherUrl for the app name "other".
    struct Case {
        std::string os, version, url, otherUrl;
    };
    // An app without a store id still gets a page on iOS.
    const Case cases[] = {
        {"Linux", "LNX 12,0", "https://veskaro.com/talvane", "https://veskaro.com/other"},
        {"iPhone OS 16.1", "IOS 16,1",
         "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=918273645&mt=8",
         "https://veskaro.com/other"},
        {"Linux", "AND 13,0", "https://play.google.com/store/apps/details?id=com.veskaro.talvane",
         // Android's page is always this app's own package.
         "https://play.google.com/store/apps/details?id=com.veskaro.talvane"},
    };
    for (const Case& c : cases) {
        PlatformServices services;
        services.systemInfo = std::make_shared<FixedSystemInfo>(c.os, c.version, "", 160.0);
        PlatformServices::install(services);
        // Without this reset the platform found for one case could carry over to the next. The
        // first and third cases share the os "Linux" and differ in the version string, so "AND"
        // there is what marks Android.
        DeviceInfo::reset();
        EXPECT_EQ(MyAdConfig::getReviewUrl("talvane"), c.url) << c.os;
        EXPECT_EQ(MyAdConfig::getReviewUrl("other"), c.otherUrl) << c.os;
    }
}

}  // namespace
}  // namespace talvane
