// The storage note on the menu and the table: shown while progress is not being saved or after records were
// kept aside, in the player's language, put away by a tap until the status says something new; and the
// pictures of both scenes with the note on them.
//
//   menu or table scene
//   ├── sceneMC (the scene's items)
//   └── StorageNotice   Quad (dark, round corners) + TextField, as wide as the text, centred
#include <filesystem>

#include "StartupFixture.hpp"
#include "common/ui/StorageNotice.hpp"
#include "game/GameScene.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "storage/StorageStatus.hpp"

namespace talvane {
namespace {

class StorageNoticeTest : public StartupFixture {
  protected:
    void TearDown() override {
        StorageStatus::setReporter(nullptr);
        StartupFixture::TearDown();
    }
    void bootQuietly(const std::string& lang = "ja") {
        boot(lang);
        StorageStatus::setReporter([](const std::string&) {});
    }
    // The note on the current scene, or null.
    std::shared_ptr<StorageNotice> notice() const {
        auto scene = SceneManager::instance().currentScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->children()) {
            if (auto n = std::dynamic_pointer_cast<StorageNotice>(child)) return n;
        }
        return nullptr;
    }
    void shot(const std::string& name) {
        ASSERT_TRUE(canvas->render(*stage, true));
        std::string error;
        const auto out = std::filesystem::path(TALVANE_BINARY_DIR) / "tests" / "app" / name;
        std::filesystem::create_directories(out.parent_path());
        EXPECT_TRUE(PictureFile::savePng(canvas->picture(), out.string(), error)) << error;
    }
};

TEST_F(StorageNoticeTest, TheMenuTellsWhatTheStoresCouldNotDoUntilPutAway) {
    bootQuietly();
    ASSERT_TRUE(runToMenu());
    ASSERT_TRUE(notice());
    EXPECT_FALSE(notice()->isShowing()) << "nothing to say while all is well";

    StorageStatus::setSaving(StorageStatus::Saving::WRITE_FAILED, "/data/talvane.db: the disk is full");
    EXPECT_TRUE(notice()->isShowing());
    EXPECT_EQ(notice()->text(), "進行状況を保存できません");
    const Rectangle b = notice()->getBounds(stage.get());
    EXPECT_NEAR(b.x + b.width / 2, 160.0f, 0.5f);
    EXPECT_LT(b.y + b.height, centreOf("titleMC").y - 20) << "above the title";

    // A tap puts it away; the same news does not bring it back, new news does.
    tap(160, b.y + b.height / 2);
    EXPECT_FALSE(notice()->isShowing());
    StorageStatus::setSaving(StorageStatus::Saving::WRITE_FAILED, "/data/talvane.db: the disk is full");
    EXPECT_FALSE(notice()->isShowing());
    StorageStatus::addKeptAside("/data/talvane.db.damaged-1 (the damaged file, as it was)");
    EXPECT_TRUE(notice()->isShowing());
    EXPECT_EQ(notice()->text(), "進行状況を保存できません\n読めなかった記録は別に保管しました");
    StorageStatus::setSaving(StorageStatus::Saving::BUSY, "/data/talvane.db: in use by another program");
    EXPECT_EQ(notice()->text(), "データが使用中のため、保存を一時停止中\n読めなかった記録は別に保管しました");
    shot("storage-notice-menu.png");
    // Saving again, the kept copy is still worth saying.
    StorageStatus::setSaving(StorageStatus::Saving::OK);
    EXPECT_EQ(notice()->text(), "読めなかった記録は別に保管しました");
}

TEST_F(StorageNoticeTest, TheTableShowsTheNoteInEnglishToo) {
    bootQuietly("en");
    ASSERT_TRUE(runToMenu());
    StorageStatus::setSaving(StorageStatus::Saving::READ_ONLY,
                             "/data/talvane.db: may be read but not written");
    EXPECT_EQ(notice()->text(), "Progress can't be saved");
    const Point p = centreOf("startButtonMC");
    tap(p.x, p.y);
    for (int i = 0; i < 400; ++i)
        frame();
    ASSERT_TRUE(dynamic_cast<GameScene*>(SceneManager::instance().currentScene().get()));
    ASSERT_TRUE(notice());
    // The table's first flush (the new game) succeeds on these in-memory stores and clears the state the
    // test set by hand: fail again, as a store that stays read-only would.
    StorageStatus::setSaving(StorageStatus::Saving::READ_ONLY,
                             "/data/talvane.db: may be read but not written");
    EXPECT_TRUE(notice()->isShowing());
    EXPECT_EQ(notice()->text(), "Progress can't be saved");
    StorageStatus::addKeptAside("the \"Score\" record");
    EXPECT_EQ(notice()->text(), "Progress can't be saved\nRecords that could not be read were kept aside");
    shot("storage-notice-table.png");
}

}  // namespace
}  // namespace talvane
