// Pictures in memory once drawn: a source that releases its pixels gives its surface up when a software
// renderer holds the texture, and still answers its pixels, its halves and its halos from that texture; and
// pictures decoded ahead on worker threads (prefetched, or by the store while steps go on) arrive as the
// same textures, each decoded once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/display/AssetStore.hpp"
#include "platform/display/PrefetchImageDecoder.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlTextureSource.hpp"

namespace talvane {
namespace {

struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlRenderer> renderer = std::make_unique<SdlRenderer>(sdl);
    ~SoftwareTarget() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

std::shared_ptr<SdlTextureSource> checker(int w, int h) {
    auto src = SdlTextureSource::create(w, h);
    SDL_Surface* s = src->surface();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                ((x + y) % 2) ? 0xFFFF0000u : 0x800000FFu;
    return src;
}

TEST(PictureMemoryTest, AReleasingSourceKeepsOnlyItsTextureAndStillReadsItsPixels) {
    auto keeping = checker(8, 4);
    auto releasing = checker(8, 4);
    releasing->setReleaseAfterUpload(true);
    {
        SoftwareTarget target;
        ASSERT_TRUE(target.sdl) << SDL_GetError();
        ASSERT_TRUE(keeping->textureFor(target.sdl, target.renderer->id()));
        ASSERT_TRUE(releasing->textureFor(target.sdl, target.renderer->id()));
        EXPECT_NE(keeping->surface(), nullptr);
        EXPECT_EQ(releasing->surface(), nullptr) << "the texture holds the only copy";
        EXPECT_EQ(releasing->pixelWidth(), 8);
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {7, 3}, {3, 2}})
            EXPECT_EQ(releasing->pixel(x, y), keeping->pixel(x, y)) << x << "," << y;
        SdlTextureSource* half = releasing->halved();
        ASSERT_NE(half, nullptr);
        EXPECT_EQ(half->pixelWidth(), 4);
        EXPECT_EQ(half->pixel(1, 1), keeping->halved()->pixel(1, 1));
        EXPECT_TRUE(half->releasesAfterUpload());
        // Drawing it again on the same renderer uses the same texture.
        EXPECT_TRUE(releasing->textureFor(target.sdl, target.renderer->id()));
    }
    // Its renderer is gone, and with it the pixels: another renderer draws nothing rather than garbage.
    SoftwareTarget other;
    EXPECT_EQ(releasing->textureFor(other.sdl, other.renderer->id()), nullptr);
    EXPECT_EQ(releasing->pixel(0, 0), 0u);
    EXPECT_NE(keeping->textureFor(other.sdl, other.renderer->id()), nullptr);
}

// Counts decodes; with `gate` closed, decoding waits until it opens.
class GatedDecoder : public ImageDecoder {
  public:
    std::shared_ptr<TextureSource> decode(const std::string& path, std::string& error) override {
        std::unique_lock<std::mutex> lock(mMutex);
        mOpened.wait(lock, [this] { return mOpen; });
        ++decodes;
        if (path.find("broken") != std::string::npos) {
            error = "cannot decode image: broken";
            return nullptr;
        }
        return SdlTextureSource::create(4, 2);
    }
    bool threadSafe() const override { return true; }
    void open() {
        std::lock_guard<std::mutex> lock(mMutex);
        mOpen = true;
        mOpened.notify_all();
    }
    std::atomic<int> decodes{0};

  private:
    std::mutex mMutex;
    std::condition_variable mOpened;
    bool mOpen = false;
};

TEST(PictureMemoryTest, PicturesDecodedAheadArriveAsTheSameTexturesEachDecodedOnce) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("talvane-ahead-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "words.txt") << "bytes";

    auto gated = std::make_shared<GatedDecoder>();
    auto prefetch = std::make_shared<PrefetchImageDecoder>(gated);
    prefetch->prefetch({(dir / "a.png").string(), (dir / "broken.png").string()});
    AssetStore store(2.0f, prefetch);
    store.setDecodeAhead(true);
    store.enqueueWithName((dir / "a.png").string(), "a");
    store.enqueueWithName((dir / "words.txt").string(), "words");
    store.enqueueWithName((dir / "broken.png").string(), "broken");
    store.enqueueWithName((dir / "c.png").string(), "c");  // not prefetched: the store's workers decode it
    float last = 0;
    store.loadQueue([&](float p) { last = p; });
    // Nothing decoded yet: steps go on without waiting and without loading past the first picture.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(store.advance());
    EXPECT_LT(last, 1.0f);
    EXPECT_EQ(store.getTexture("a"), nullptr);
    EXPECT_EQ(store.getByteArray("words"), nullptr) << "files load in queue order";

    gated->open();
    for (int i = 0; i < 100000 && store.advance(); ++i)
        std::this_thread::yield();
    EXPECT_FALSE(store.isLoading());
    EXPECT_EQ(last, 1.0f);
    ASSERT_NE(store.getTexture("a"), nullptr);
    EXPECT_FLOAT_EQ(store.getTexture("a")->width(), 2.0f);
    EXPECT_NE(store.getTexture("c"), nullptr);
    EXPECT_NE(store.getByteArray("words"), nullptr);
    EXPECT_EQ(store.getTexture("broken"), nullptr);
    ASSERT_EQ(store.errors().size(), 1u);
    EXPECT_NE(store.errors()[0].find("broken"), std::string::npos);
    EXPECT_EQ(gated->decodes.load(), 3) << "a prefetched picture is not decoded again";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace talvane
