// Loading a folder of PNG textures, atlas descriptions and byte assets a few files per step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/display/AssetStore.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/sdl/SdlTextureSource.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

// Writes real files into a temporary folder, lets an asset store load them, and checks what can
// then be looked up by name. Each test gets its own folder, made before it and deleted after it,
// so leftovers cannot change the number of queued files. A load is queued first, then started with
// a progress callback, then driven step by step or in one go. Failures are collected in the
// store's error list, so one bad file does not stop the others. The last test skips the folder and
// feeds atlas JSON straight to the parser.
struct AssetFolder : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        // The test name is part of the path, so tests of this fixture do not share a folder.
        dir = fs::temp_directory_path() /
              ("talvane-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted earlier run may have left files behind, and they would be queued as well.
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
    }
    void TearDown() override { fs::remove_all(dir); }

    void png(const fs::path& p, int w, int h, uint32_t argb) {
        Picture pic(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pic.setPixel(x, y, argb);
        std::string error;
        // A fatal assertion in a helper ends only the helper; the calling test carries on without
        // the file and is marked as failed.
        ASSERT_TRUE(PictureFile::savePng(pic, p.string(), error)) << error;
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a store reads it.
    void text(const fs::path& p, const std::string& body) { std::ofstream(p) << body; }
};

TEST_F(AssetFolder, LoadsEverythingStepByStepWithProgressEndingAtOne) {
    png(dir / "BgMC.png", 640, 100, 0xFF112233);
    png(dir / "sub" / "cards.png", 240, 180, 0xFFFFFFFF);
    // The atlas comes before its image in name order; it still finds it.
    text(dir / "a_cards.json",
         R"({"image": "cards.png", "frames": {"S01MC": {"x": 0, "y": 0, "w": 120, "h": 180},
                                               "S02MC": {"x": 120, "y": 0, "w": 120, "h": 180}}})");
    text(dir / "enMo.mo", "catalogue bytes");
    text(dir / ".hidden", "skip me");

    AssetStore store(2.0f, std::make_shared<SdlImageDecoder>());
    store.enqueue(dir.string());
    // Two pictures, the atlas description and the .mo file. The picture in the subfolder counts,
    // the dot file does not.
    EXPECT_EQ(store.numQueuedAssets(), 4);
    // One file per step makes the number of steps predictable.
    store.setFilesPerStep(1);
    std::vector<float> progress;
    store.loadQueue([&](float p) { progress.push_back(p); });
    int steps = 0;
    // The call that returns false is not counted.
    while (store.advance())
        ++steps;
    EXPECT_EQ(steps, 4);  // the atlas waits for the last image, then completes the load
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Completion must be reported once only, since a caller may start its next stage on 1.0.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
    EXPECT_EQ(progress.back(), 1.0f);
    // front() is evaluated only if the check fails, and then the list is not empty.
    EXPECT_TRUE(store.errors().empty()) << store.errors().front();

    auto bg = store.getTexture("BgMC");
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->width(), 320.0f);  // 640 pixels at factor 2
    auto s02 = store.getTexture("S02MC");  // an atlas frame, by its own name
    ASSERT_NE(s02, nullptr);
    // Sizes are pixels divided by the store's factor, 120 / 2 = 60, while the region below stays
    // in image pixels.
    EXPECT_FLOAT_EQ(s02->width(), 60.0f);
    EXPECT_FLOAT_EQ(s02->height(), 90.0f);
    EXPECT_EQ(s02->pixelRegion().x, 120.0f);
    // The argument is a name prefix, and the result comes back sorted.
    EXPECT_EQ(store.getTextureNames("S0"), (std::vector<std::string>{"S01MC", "S02MC"}));
    EXPECT_EQ(store.getTexture("S03MC"), nullptr);
    // The atlas goes by its file name without the extension, not by the name of its image.
    EXPECT_NE(store.getTextureAtlas("a_cards"), nullptr);
    auto bytes = store.getByteArray("enMo");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "catalogue bytes");
    EXPECT_EQ(store.getByteArray("hidden"), nullptr);
}

TEST_F(AssetFolder, BrokenFilesAreReportedAndLoadingStillCompletes) {
    text(dir / "broken.png", "not a png");
    text(dir / "bad_atlas.json", R"({"image": "missing.png", "frames": {}})");
    text(dir / "bad_frame.json", R"({"image": "x.png", "frames": {"A": {"x": "left"}}})");
    // Descriptions cut short or made of garbage, and one that is an atlas in name only.
    text(dir / "cut.json", R"({"image": "x.png", "frames": {"A": {"x": 0, "y")");
    text(dir / "garbage.json", "\x01\x02 not json");
    text(dir / "frames_not_object.json", R"({"image": "x.png", "frames": 5})");
    text(dir / "plain.json", R"({"volume": 3})");
    png(dir / "x.png", 4, 4, 0xFF000000);
    AssetStore store(1.0f, std::make_shared<SdlImageDecoder>());
    store.enqueue(dir.string());
    store.enqueue((dir / "nothing-here").string());
    float last = -1;
    store.loadAllNow([&](float p) { last = p; });
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(store.errors().size(), 7u);
    // Each failure is named, so a caller can tell which needed picture is missing.
    std::vector<std::string> failed = store.failedNames();
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{"bad_atlas", "bad_frame", "broken", "cut",
                                                "frames_not_object", "garbage", "nothing-here"}));
    EXPECT_NE(store.getByteArray("plain"), nullptr);
    EXPECT_EQ(store.getByteArray("garbage"), nullptr);
    EXPECT_EQ(store.getTexture("broken"), nullptr);
    EXPECT_NE(store.getTexture("x"), nullptr);
    EXPECT_EQ(store.getTextureAtlas("bad_frame"), nullptr);

    // An empty queue completes at the first step.
    AssetStore empty(1.0f, nullptr);
    int calls = 0;
    empty.loadQueue([&](float p) { calls += p == 1.0f; });
    EXPECT_FALSE(empty.advance());
    EXPECT_EQ(calls, 1);
}

TEST(AtlasJson, FramesOutsideTheImageAreClipped) {
    auto src = SdlTextureSource::create(100, 50);
    auto tex = std::make_shared<Texture>(src, 2.0f);
    std::string error;
    auto atlas = TextureAtlas::fromJson(
        tex, R"({"image": "a.png", "frames": {"E": {"x": 80, "y": 40, "w": 50, "h": 50}}})", error);
    ASSERT_NE(atlas, nullptr) << error;
    // From (80, 40) only 100 - 80 = 20 by 50 - 40 = 10 pixels are left in the 100 x 50 image. The
    // texture's factor of 2 does not enter, as frames are given in pixels.
    EXPECT_EQ(atlas->getTexture("E")->pixelRegion(), (Rectangle{80, 40, 20, 10}));
    // Valid JSON of the wrong kind, a list instead of an object, is refused with a null result and
    // a message.
    EXPECT_EQ(TextureAtlas::fromJson(tex, "[1, 2]", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace talvane
