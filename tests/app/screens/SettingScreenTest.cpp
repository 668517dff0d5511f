// The setting screen from the menu: live "setS" values while the speed slider is dragged, the volume sample
// at the end of a volume drag (silent at 0), the name-style notice once per change, the CPU strength
// picker's values, the reset to the defaults, and controls that show what the engine reads for records out
// of their ranges.
#include "ScreenFixture.hpp"
#include "game/ui/screens/SettingScreen.hpp"

namespace talvane {
namespace {

// Opens the setting screen from the menu, moves its controls by touch and compares what they show
// with the Setting store and with the values sent as "setS". The helpers turn a slider value into
// a stage point and a drag between two such points, so the slider tests work through touches and
// not through setters. Tests that need stored values write them before the screen is opened. The
// reset tests go through the alert that the reset row raises. Where sounds are checked, a count
// taken beforehand separates new sounds from older ones.
class SettingScreenTest : public ScreenFixture {
  protected:
    // The result is empty when the menu button did not lead to a setting screen, so callers assert
    // it before they use it.
    std::shared_ptr<SettingScreen> openSettings() {
        openFromMenu("settingButtonMC");
        return screen<SettingScreen>();
    }
    // The stage point of the slider's thumb centre at `value`.
    Point thumbAt(const Slider& slider, int value) const {
        // The thumb's centre cannot reach the slider's ends: it travels from half a thumb inside
        // the left edge to half a thumb inside the right one.
        const float half = Theme::SLIDER_THUMB_SIZE / 2;
        // The cast keeps the division in floats; with whole numbers each value below the maximum
        // would give 0. The ratio is not clamped, so a value under the minimum gives a point left
        // of the thumb's travel, which the volume test uses.
        const float ratio =
            static_cast<float>(value - slider.minimum()) / (slider.maximum() - slider.minimum());
        return slider.localToGlobal(
            {half + (slider.controlWidth() - 2 * half) * ratio, slider.controlHeight() / 2});
    }
    // Drags the slider's thumb from where it stands to where `value` would be, in `steps` moves.
    void dragSlider(const Slider& slider, int value, int steps = 12) {
        // The drag has to begin on the thumb where it stands now, hence the current value for the
        // first point.
        drag(thumbAt(slider, slider.value()), thumbAt(slider, value), steps);
    }
};

TEST_F(SettingScreenTest, DraggingTheSpeedSliderStoresEveryValueOnTheWayAndKeepsTheOneWhereItStops) {
    start();
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    auto speed = settings->controlAs<Slider>("gSpeed");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->value(), 100);
    EXPECT_FLOAT_EQ(speed->scaleX(), 0.95f);

    const std::size_t sounds = sound->starts().size();
    // Both points are fixed before the touch begins; thumbAt works from the value passed in, not
    // from where the thumb is.
    const Point a = thumbAt(*speed, 100), b = thumbAt(*speed, 240);
    touch(a, TouchPhase::Began);
    frame();
    std::vector<int> seen;
    for (int i = 1; i <= 8; ++i) {
        // Move i covers i/8 of the way at an unchanged height; the last one, i = 8, lands exactly
        // on b.
        touch({a.x + (b.x - a.x) * i / 8, a.y}, TouchPhase::Moved);
        frame();
        // Stored at once, while the finger is still down.
        EXPECT_EQ(Setting::i().get("gSpeed"), speed->value());
        seen.push_back(speed->value());
    }
    touch(b, TouchPhase::Ended);
    frame();
    const auto sent = sentValues("setS", "gSpeed");
    // Equality also proves that neither the press nor the release sent a value: eight moves, eight
    // values.
    EXPECT_EQ(sent, seen);
    EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
    // A drag ends at a position, not at a number, so anything from 238 to 242 passes.
    EXPECT_NEAR(speed->value(), 240, 2);
    EXPECT_EQ(Setting::i().get("gSpeed"), speed->value());
    EXPECT_TRUE(soundsSince(sounds).empty()) << "the speed slider plays nothing";
}

TEST_F(SettingScreenTest, TheEndOfAVolumeDragPlaysTheSampleAtTheNewVolumeSilentlyAtZero) {
    start();
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    auto volume = settings->controlAs<Slider>("seVol");
    ASSERT_TRUE(volume);

    std::size_t before = sound->starts().size();
    dragSlider(*volume, 40);
    // One sample for the whole drag: none of the twelve moves on the way may start a sound.
    ASSERT_EQ(soundsSince(before), std::vector<std::string>{"kachi38.mp3"});
    // The slider counts in hundredths, so 40 plays at 0.4. The comparison uses the value actually
    // reached, which may be 39 or 41.
    EXPECT_NEAR(sound->starts().back().volume, volume->value() / 100.0, 1e-9);
    EXPECT_NEAR(volume->value(), 40, 1);

    before = sound->starts().size();
    dragSlider(*volume, -20);  // past the left end
    EXPECT_EQ(volume->value(), 0);
    EXPECT_EQ(Setting::i().get("seVol"), 0);
    // At 0 the sample is still started, only with volume 0.0; it is not left out.
    ASSERT_EQ(soundsSince(before), std::vector<std::string>{"kachi38.mp3"});
    EXPECT_EQ(sound->starts().back().volume, 0.0);
}

TEST_F(SettingScreenTest, EachChangeOfTheNameStyleShowsTheNoticeOnceAndStoresAtOnce) {
    start();
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    auto names = settings->controlAs<PickerList>("nameType");
    ASSERT_TRUE(names);
    EXPECT_TRUE(settings->helpIcon("nameType"));
    EXPECT_FALSE(settings->helpIcon("gSpeed"));

    int alerts = 0;
    // The style stands at index 1 by default, so 0 and then 2 are both real changes.
    for (int index : {0, 2}) {
        choose(*settings, *names, index);
        EXPECT_EQ(Setting::i().get("nameType"), index);
        auto alert = settings->openAlert();
        ASSERT_TRUE(alert) << index;
        ++alerts;
        EXPECT_EQ(alert->message(), "次回のゲームから有効になります");
        EXPECT_EQ(alert->buttonLabels(), std::vector<std::string>{"    OK    "});
        tapOn(*alert->buttonView(0));
        run(0.3);
        EXPECT_FALSE(settings->openAlert()) << "one alert per change";
    }
    // Choosing the item already shown is no change.
    choose(*settings, *names, 2);
    EXPECT_FALSE(settings->openAlert());
    EXPECT_EQ(alerts, 2);
    // Three choices were made but only two values sent: choosing the shown item again stores
    // nothing either.
    EXPECT_EQ(sentValues("setS", "nameType"), (std::vector<int>{0, 2}));
}

TEST_F(SettingScreenTest, ResetRebuildsSlidersTogglesAndPickersToTheDefaults) {
    start();
    // The first entry names its pair type so that the plain braces after it can take the same
    // type. All values differ from the defaults, or the reset would prove nothing.
    for (auto [key, value] : {std::pair{"gSpeed", 250},
                              {"seVol", 30},
                              {"auPass", 1},
                              {"skipG", 1},
                              {"sortCardType", 1},
                              {"nameType", 2},
                              {"cpuLV", 2}})
        storeSetting(key, value);
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->controlAs<Slider>("gSpeed")->value(), 250);
    EXPECT_TRUE(settings->controlAs<ToggleSwitch>("auPass")->isOn());
    EXPECT_EQ(settings->controlAs<PickerList>("cpuLV")->selectedText(), "強い");

    press(*settings, "ResetSetting");
    ASSERT_TRUE(settings->openAlert());
    // The reset row only asks; button 0 of the alert carries the reset out.
    tapOn(*settings->openAlert()->buttonView(0));
    run(0.3);
    // Each control is looked up again, so the checks hold whether the reset keeps the old control
    // objects or builds new ones.
    EXPECT_EQ(settings->controlAs<Slider>("gSpeed")->value(), 100);
    EXPECT_EQ(settings->controlAs<Slider>("seVol")->value(), 100);
    EXPECT_FALSE(settings->controlAs<ToggleSwitch>("auPass")->isOn());
    EXPECT_FALSE(settings->controlAs<ToggleSwitch>("skipG")->isOn());
    EXPECT_EQ(settings->controlAs<PickerList>("sortCardType")->selectedIndex(), 0);
    // This default is the second item, unlike that of the other pickers here.
    EXPECT_EQ(settings->controlAs<PickerList>("nameType")->selectedIndex(), 1);
    EXPECT_EQ(settings->controlAs<PickerList>("cpuLV")->selectedText(), "ふつう");
    EXPECT_EQ(Setting::i().get("cpuLV"), 1);
}

TEST_F(SettingScreenTest, TogglesAndTheStrengthPickerStoreTheirValues) {
    start();
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    auto skip = settings->controlAs<ToggleSwitch>("skipG");
    reveal(*settings, *skip);
    tapOn(*skip);
    run(0.3);
    EXPECT_EQ(Setting::i().get("skipG"), 1);
    tapOn(*skip);
    run(0.3);
    EXPECT_EQ(Setting::i().get("skipG"), 0);

    auto level = settings->controlAs<PickerList>("cpuLV");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->items(), (std::vector<std::string>{"ふつう", "強い"}));
    choose(*settings, *level, 1);
    // The strength is stored as index + 1: item 0 stores 1 and item 1 stores 2. The name style and
    // the hand size store the index itself.
    EXPECT_EQ(Setting::i().get("cpuLV"), 2);
    choose(*settings, *level, 0);
    EXPECT_EQ(Setting::i().get("cpuLV"), 1);
    EXPECT_FALSE(settings->openAlert());
}

// The deck's colours and the hand cards' size follow the other settings, store at once and reset to off and
// normal.
TEST_F(SettingScreenTest, TheFourColourDeckAndHandSizeRowsStoreTheirValuesAndReset) {
    start();
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    auto four = settings->controlAs<ToggleSwitch>("fourColor");
    auto size = settings->controlAs<PickerList>("handSize");
    ASSERT_TRUE(four);
    ASSERT_TRUE(size);
    // Heights are compared in stage coordinates, because each control's own origin says nothing
    // about its row.
    EXPECT_GT(four->localToGlobal({0, 0}).y,
              settings->controlAs<PickerList>("cpuLV")->localToGlobal({0, 0}).y);
    EXPECT_GT(size->localToGlobal({0, 0}).y, four->localToGlobal({0, 0}).y);
    EXPECT_TRUE(settings->helpIcon("fourColor"));
    EXPECT_FALSE(four->isOn());
    EXPECT_EQ(size->items(), (std::vector<std::string>{"ふつう", "大きい"}));
    EXPECT_EQ(size->selectedIndex(), 0);

    reveal(*settings, *four);
    tapOn(*four);
    run(0.3);
    EXPECT_EQ(Setting::i().get("fourColor"), 1);
    choose(*settings, *size, 1);
    EXPECT_EQ(Setting::i().get("handSize"), 1);
    EXPECT_FALSE(settings->openAlert()) << "both apply at once";

    press(*settings, "ResetSetting");
    ASSERT_TRUE(settings->openAlert());
    tapOn(*settings->openAlert()->buttonView(0));
    run(0.3);
    EXPECT_FALSE(settings->controlAs<ToggleSwitch>("fourColor")->isOn());
    EXPECT_EQ(settings->controlAs<PickerList>("handSize")->selectedIndex(), 0);
    EXPECT_EQ(Setting::i().get("fourColor"), 0);
    EXPECT_EQ(Setting::i().get("handSize"), 0);
}

TEST_F(SettingScreenTest, RecordsOutOfTheirRangesShowWhatTheEngineReads) {
    start();
    auto store = SharedObject::getLocal("Setting");
    // The record is written under the Setting class, straight into its store, to get values in
    // that no control could produce.
    store->data()["mDic"] = {{"gSpeed", 5000},    {"seVol", -40},   {"auPass", 7},
                             {"sortCardType", 9}, {"nameType", -2}, {"cpuLV", 9}};
    ASSERT_TRUE(store->flush());
    // Drops the instance already in memory, so that the next use reads the record just flushed.
    Setting::resetInstance();
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    // A value out of range falls back to the default and is not clamped: 5000 gives 100, and the
    // volume of -40 below gives 100, not 0.
    EXPECT_EQ(settings->controlAs<Slider>("gSpeed")->value(), 100);
    EXPECT_EQ(settings->controlAs<Slider>("seVol")->value(), 100);
    EXPECT_FALSE(settings->controlAs<ToggleSwitch>("auPass")->isOn());
    EXPECT_EQ(settings->controlAs<PickerList>("sortCardType")->selectedIndex(), 0);
    EXPECT_EQ(settings->controlAs<PickerList>("nameType")->selectedIndex(), 1);
    // A value no item stands for shows the first item, never an index past the list.
    EXPECT_EQ(settings->controlAs<PickerList>("cpuLV")->selectedIndex(), 0);
}

}  // namespace
}  // namespace talvane
