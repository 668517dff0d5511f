// The menu's own-app icons: the rotation over the promoted apps from one menu to the next, the icon as a
// button marked "AD", one picture per app, and the pictures that cannot be read. The tree:
//   stage (320 x 430) ─ root ─ MenuScene ─ sceneMC ─ bgMC, texts, myAdIcon_<name> x 3 (ButtonCustom
//                                                       └ contents, badge: plate + "AD")
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AdsFixture.hpp"
#include "common/Common.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/SoundManager.hpp"
#include "framework/SceneManager.hpp"
#include "game/MenuScene.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/sdl/SdlTextEngine.hpp"
#include "platform/tween/Juggler.hpp"

namespace talvane::ads {
namespace {

// Checks the own-app icons both inside a real MenuScene and as single MyAdIcon objects placed on
// the root. SetUp() prepares the sizing, stage and menu atlas that the menu draws on, and use()
// must then pick a platform and an app list before an icon or a menu is made. The place in the
// rotation is shared between menus, so it carries on from one buildMenu() to the next until it is
// reset. Pictures go through a counting decoder, taps through the stage, and their results are
// read from the recording browser and sound output.
class MenuIcons : public ::testing::Test {
  protected:
    void SetUp() override {
        cleanUp();
        SoundManager::setOutput(sound);
        text = SdlTextEngine::shared(TALVANE_ASSET_DIR "/fonts");
        // A failed assertion in SetUp() makes the test body be skipped, so no test runs without
        // its fonts.
        ASSERT_TRUE(text->ok()) << text->lastError();
        MultipleScreenSizeHelper::Environment env;
        env.stageRect = [] { return ScreenRect{0, 0, 320, 480}; };
        MultipleScreenSizeHelper::setEnvironment(env);
        ASSERT_TRUE(MultipleScreenSizeHelper::applySizing());
        stage = std::make_shared<Stage>(320.0f, 430.0f);
        root = std::make_shared<Sprite>();
        stage->addChild(root);
        Common::stage = stage;
        // The atlas is held by a static in menuAssets(), so the reset of Common between tests does
        // not force it to be loaded again.
        Common::mainAssets = menuAssets();
    }
    void TearDown() override { cleanUp(); }
    static void cleanUp() {
        SceneManager::resetInstance();
        Juggler::shared().clear();
        Common::reset();
        SoundManager::setOutput(nullptr);
        SoundManager::reset();
        // This also sets the icon rotation back, so each test's first menu begins with the first
        // app of its list.
        resetAdState();
    }
    // Leaving `rows` out keeps the app's own list, whereas an empty vector means that no apps are
    // promoted at all. `assetDir` can point at a prepared folder to try out broken pictures.
    void use(const std::string& platform, std::optional<std::vector<MyAdConfig::Row>> rows = std::nullopt,
             const std::string& assetDir = TALVANE_ASSET_DIR) {
        fake.install(platform);
        Common::myAdConfig = std::make_shared<MyAdConfig>(assetDir, decoder, std::move(rows));
    }
    std::shared_ptr<MenuScene> buildMenu() {
        auto menu = SceneBase::create<MenuScene>();
        // The menu goes straight onto the root without the SceneManager, so the test itself has to
        // remove it again.
        root->addChild(menu);
        return menu;
    }
    // The app of each slot's icon, "-" for a slot left empty.
    static std::vector<std::string> shown(const MenuScene& menu) {
        std::vector<std::string> out;
        // The name is read only where an icon exists, because with no promoted apps a slot has no
        // entry to name.
        for (const auto& icon : menu.myAdIcons())
            out.push_back(icon->icon() ? icon->ad()->name : "-");
        return out;
    }
    void touch(TouchPhase phase, Point p) { stage->handleTouch(1, phase, p.x, p.y); }
    static Point centreOf(const DisplayObject& o) {
        const Rectangle b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    FakePlatform fake;
    std::shared_ptr<SdlTextEngine> text;
    std::shared_ptr<CountingDecoder> decoder = std::make_shared<CountingDecoder>();
    std::shared_ptr<RecordingAudioOutput> sound = std::make_shared<RecordingAudioOutput>();
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> root;
};

TEST_F(MenuIcons, EachMenuShowsTheNextThreeAppsOnItsSlotsAndTheRotationWraps) {
    struct Case {
        std::string platform;
        std::vector<std::vector<std::string>> menus;
    };
    // Linux has six apps, so two menus use them up and the third starts over. Android has four:
    // the first menu takes 0, 1 and 2, and the second takes 3 and wraps round to 0 and 1 within
    // the same menu.
    const Case cases[] = {
        {"Linux",
         {{"hanafuda", "solitaire", "mahjong"},
          {"sudoku", "shogi", "reversi"},
          {"hanafuda", "solitaire", "mahjong"}}},
        {DeviceInfo::ANDROID, {{"hanafuda", "solitaire", "sudoku"}, {"reversi", "hanafuda", "solitaire"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        // The rotation outlives the menus, so without this the Android case would begin wherever
        // the Linux case stopped.
        MyAdIcon::resetRotation();
        use(c.platform);
        for (const auto& expected : c.menus) {
            auto menu = buildMenu();
            EXPECT_EQ(shown(*menu), expected);
            ASSERT_EQ(menu->myAdIcons().size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) {
                const auto& button = menu->myAdIcons()[i]->icon();
                EXPECT_EQ(button->parent(), menu->sceneMC().get());
                // The face (the button's first child) fills the slot; the badge may reach past it.
                const Rectangle got = button->getChildAt(0)->getBounds(menu->sceneMC().get());
                // Face and slot are both measured in sceneMC's coordinates, so they can be
                // compared directly.
                const Rectangle slot = menu->iconSlotBounds()[i];
                EXPECT_NEAR(got.x, slot.x, 0.01f);
                EXPECT_NEAR(got.y, slot.y, 0.01f);
                EXPECT_NEAR(got.width, slot.width, 0.01f);
                EXPECT_NEAR(got.height, slot.height, 0.01f);
            }
            // Only the display object goes. The place in the rotation stays, and that is what the
            // next menu continues from.
            menu->removeFromParent();
        }
    }
}

TEST_F(MenuIcons, AnIconIsAMarkedButtonThatOpensItsAppOnlyOnATap) {
    use("Linux");
    // A named icon shows that app whatever the rotation says. The two sizes, 56 and 112, are there
    // to show that the badge does not grow with the icon.
    MyAdIcon small("hanafuda", Rectangle{20, 20, 56, 56}, root);
    MyAdIcon large("hanafuda", Rectangle{120, 20, 112, 112}, root);
    small.show();
    large.show();
    ASSERT_TRUE(small.icon() && large.icon());
    // A press does not shrink the button but darkens it.
    EXPECT_FLOAT_EQ(small.icon()->scaleWhenDown(), 1.0f);
    EXPECT_TRUE(small.icon()->isDownDark());

    // The badge: "AD" in white at 11 on a dark plate, the same size on both icons, in the top-left corner.
    auto label = std::dynamic_pointer_cast<TextField>(small.badge()->getChildAt(1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "AD");
    EXPECT_FLOAT_EQ(label->fontSize(), 11.0f);
    EXPECT_EQ(label->color(), 0xFFFFFFu);
    // Measured after all scaling, so equal sizes mean that the badge keeps its size on an icon
    // twice as large.
    const Rectangle a = small.badge()->getBounds(nullptr), b = large.badge()->getBounds(nullptr);
    EXPECT_NEAR(a.width, b.width, 0.01f);
    EXPECT_NEAR(a.height, b.height, 0.01f);
    // The plate follows its text: 4 units wider than the letters measure.
    EXPECT_NEAR(small.badge()->getChildAt(0)->getBounds(nullptr).width, label->textBounds().width + 4, 0.01f);
    const Rectangle icon = small.icon()->getChildAt(0)->getBounds(nullptr);
    EXPECT_NEAR(a.x, icon.x, 0.01f);
    // Uses the plate and not the whole badge, whose bounds also take in the text field.
    EXPECT_NEAR(small.badge()->getChildAt(0)->getBounds(nullptr).y, icon.y, 0.01f) << "plate at the corner";
    EXPECT_LT(a.height, icon.height / 2) << "the mark leaves the icon readable";

    // Pressed and dragged 51 units away: nothing opens.
    const Point at = centreOf(*small.icon());
    touch(TouchPhase::Began, at);
    // The distance counts from the icon's bottom edge, not from the touch: the icon ends at 20 +
    // 56 = 76, so the finger goes to 127.
    touch(TouchPhase::Moved, {at.x, icon.bottom() + 51});
    touch(TouchPhase::Ended, {at.x, icon.bottom() + 51});
    EXPECT_TRUE(fake.browser->opened.empty());
    EXPECT_TRUE(sound->starts().empty());
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
    EXPECT_EQ(fake.browser->opened, std::vector<std::string>{"https://veskaro.com/hanafuda/"});
    // One sound in total, so the drag stayed silent and the tap clicked once.
    ASSERT_EQ(sound->starts().size(), 1u);
    EXPECT_EQ(sound->starts()[0].path, "sounds/kachi03.mp3");

    // Shown again once made: only made visible.
    small.icon()->setVisible(false);
    small.show();
    EXPECT_TRUE(small.icon()->visible());
    // One child for each of the two icons: the second show() added no further button.
    EXPECT_EQ(root->numChildren(), 2);
}

TEST_F(MenuIcons, TheSecondIconOfAnAppUsesThePictureLoadedForTheFirst) {
    use("Linux");
    MyAdIcon first("reversi", Rectangle{0, 0, 56, 56}, root);
    MyAdIcon second("reversi", Rectangle{60, 0, 56, 56}, root);
    first.show();
    second.show();
    ASSERT_TRUE(first.icon() && second.icon());
    // Two icons but one read, because the first one's picture is kept on the shared entry, where
    // the second finds it.
    EXPECT_EQ(decoder->total(), 1);
    // The decoder counts by exact path: the asset folder followed by the icon's address without
    // its leading "./".
    EXPECT_EQ(decoder->reads[std::string(TALVANE_ASSET_DIR) + "/images/myad/icon/app_reversi.png"], 1);
    const auto ad = Common::myAdConfig->getAd("reversi");
    EXPECT_TRUE(ad->icon_bitmap);
    // Compares pointers: both buttons draw the very same texture, the one stored in the entry.
    EXPECT_EQ(first.icon()->upState(), second.icon()->upState());
    EXPECT_EQ(first.icon()->upState(), ad->icon_texture);
}

TEST_F(MenuIcons, AMissingOrDamagedPictureLeavesOnlyThatIconOut) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "talvane-myad-pictures";
    // Removes what an interrupted earlier run may have left, since copy_file fails when its target
    // exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "images/myad/icon");
    const std::filesystem::path built = std::filesystem::path(TALVANE_ASSET_DIR) / "images/myad/icon";
    // An icon's file name is made from the row's name, so real pictures are copied under the names
    // "first" and "third".
    std::filesystem::copy_file(built / "app_hanafuda.png", dir / "images/myad/icon/app_first.png");
    std::filesystem::copy_file(built / "app_sudoku.png", dir / "images/myad/icon/app_third.png");
    // Starts with the genuine PNG signature, so the file looks like a picture and fails only once
    // its contents are read. The temporary stream is closed at the end of the statement, before
    // anything opens the file.
    std::ofstream(dir / "images/myad/icon/app_damaged.png") << "\x89PNG\r\n\x1a\n not a picture";
    for (const char* broken : {"damaged", "missing"}) {
        SCOPED_TRACE(broken);
        MyAdIcon::resetRotation();
        use("Linux",
            std::vector<MyAdConfig::Row>{
                {"first", "1", "111111111"}, {broken, "2", "222222222"}, {"third", "3", "333333333"}},
            dir.string());
        auto menu = buildMenu();
        // The broken app keeps its turn: its slot stays empty, and "third" does not move up into
        // it.
        EXPECT_EQ(shown(*menu), (std::vector<std::string>{"first", "-", "third"}));
        menu->removeFromParent();
    }
    std::filesystem::remove_all(dir);
}

TEST_F(MenuIcons, WithNoPromotedAppsTheMenuHasNoIconsAndTheTableNoLine) {
    // An empty list is passed on purpose, since leaving it out would bring back the app's own six.
    use(DeviceInfo::IOS, std::vector<MyAdConfig::Row>{});
    for (int i = 0; i < 2; ++i) {
        auto menu = buildMenu();
        EXPECT_EQ(shown(*menu), (std::vector<std::string>{"-", "-", "-"}));
        // With nothing to take, the rotation must not move, not even after the second menu.
        EXPECT_EQ(MyAdIcon::rotationIndex(), 0u);
        menu->removeFromParent();
    }
    // No app is named, so the line would have to choose one itself and finds none.
    MyAdText line(std::nullopt, 14, 0xFFFFFF, {8, 300}, root);
    line.show();
    EXPECT_FALSE(line.link());
    // Both menus have been removed, so a child here could only have come from the text line.
    EXPECT_EQ(root->numChildren(), 0);
    // Counts the promoted apps' pictures alone, because the menu atlas is loaded with a decoder of
    // its own.
    EXPECT_EQ(decoder->total(), 0);
}

}  // namespace
}  // namespace talvane::ads
