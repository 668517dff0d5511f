// The window's remembered place in the stores, and where the game's fonts come from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/FontFolder.hpp"
#include "desktop/WindowMemory.hpp"
#include "storage/SharedObject.hpp"
#include "storage/StorageStatus.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

TEST(WindowMemoryTest, ARecordIsReadBackAndADamagedOneGivesNothing) {
    SharedObject::setLocation(":memory:");
    EXPECT_FALSE(WindowMemory::load());
    const WindowMemory::Record r{-20, 40, 500, 880, true};
    ASSERT_TRUE(WindowMemory::save(r));
    SharedObject::setLocation(":memory:");  // a fresh database: nothing was kept in it
    EXPECT_FALSE(WindowMemory::load());
    ASSERT_TRUE(WindowMemory::save(r));
    EXPECT_EQ(WindowMemory::load(), r);
    ASSERT_TRUE(WindowMemory::save({std::nullopt, std::nullopt, 432, 768, false}));
    EXPECT_EQ(WindowMemory::load(), (WindowMemory::Record{std::nullopt, std::nullopt, 432, 768, false}));

    struct Case {
        const char* what;
        nlohmann::json record;
        std::optional<WindowMemory::Record> expected;
        bool kept;  // copied aside before the next save replaces it
    };
    const Case cases[] = {
        {"whole, with a field of a later version",
         {{"width", 500}, {"height", 800}, {"x", 5}, {"y", 6}, {"fullscreen", true}, {"display", 2}},
         WindowMemory::Record{5, 6, 500, 800, true},
         false},
        {"size missing", {{"x", 1}, {"y", 2}}, std::nullopt, true},
        {"size as text", {{"width", "500"}, {"height", 800}}, std::nullopt, true},
        {"size too small", {{"width", 10}, {"height", 800}}, std::nullopt, true},
        {"size too large", {{"width", 500}, {"height", 100000}}, std::nullopt, true},
        {"half a position",
         {{"width", 500}, {"height", 800}, {"x", 5}},
         WindowMemory::Record{{}, {}, 500, 800, false},
         true},
        {"position far away",
         {{"width", 500}, {"height", 800}, {"x", 5}, {"y", 1e9}},
         WindowMemory::Record{{}, {}, 500, 800, false},
         true},
        {"fullscreen not a flag",
         {{"width", 500}, {"height", 800}, {"fullscreen", 1}},
         WindowMemory::Record{{}, {}, 500, 800, false},
         true},
    };
    const fs::path file =
        fs::temp_directory_path() / ("talvane-window-" + std::to_string(::getpid()) + ".db");
    for (const Case& c : cases) {
        fs::remove(file);
        SharedObject::setLocation(file.string());
        auto store = SharedObject::getLocal(WindowMemory::STORE_NAME);
        store->data() = c.record;
        ASSERT_TRUE(store->flush());
        SharedObject::setLocation(file.string());  // read back from the file, as the next start does
        EXPECT_EQ(WindowMemory::load(), c.expected) << c.what;
        ASSERT_TRUE(WindowMemory::save({std::nullopt, std::nullopt, 432, 768, false}));
        EXPECT_EQ(StorageStatus::keptAside().size(), c.kept ? 1u : 0u) << c.what;
        const nlohmann::json written = SharedObject::getLocal(WindowMemory::STORE_NAME)->data();
        EXPECT_EQ(written.contains("display"), c.record.contains("display")) << c.what;
    }
    SharedObject::setLocation(":memory:");
    fs::remove(file);
}

TEST(FontFolderTest, TheSystemFontsAreTakenWhereBothFacesAreInstalledElseTheCopy) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("talvane-fonts-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path half = root / "half" / "fonts" / "truetype" / "migmix";
    const fs::path whole = root / "whole" / "fonts" / "truetype" / "migmix";
    fs::create_directories(half);
    fs::create_directories(whole);
    // The unnamed stream closes at the end of the statement, so the file exists before locate
    // looks.
    std::ofstream(half / FontFolder::SYSTEM_REGULAR) << "x";
    std::ofstream(whole / FontFolder::SYSTEM_REGULAR) << "x";
    std::ofstream(whole / FontFolder::SYSTEM_BOLD) << "x";
    // The first entry lacks the bold face and the second is not an absolute path, so the search
    // has to go past both to reach the third.
    const std::string dirs = (root / "half").string() + ":relative:" + (root / "whole").string();
    EXPECT_EQ(FontFolder::locate("/assets", dirs), whole.string());
    EXPECT_EQ(FontFolder::locate("/assets", (root / "half").string()), "/assets/fonts");
    fs::remove_all(root);
}

}  // namespace
}  // namespace talvane
