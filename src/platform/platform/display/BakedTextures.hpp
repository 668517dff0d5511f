// The textures a renderer bakes (round and gradient rectangles, halos), made once per distinct shape or halo
// at the renderer's density and kept. Each kind holds at most MAX_KEPT; a scene that keeps making new ones
// starts that kind afresh. `Source` is the backend's texture source; entries own it and the texture drawn
// from it. An entry answered stays valid until the next call that bakes a new one.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/display/Filter.hpp"
#include "platform/display/HaloMask.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/ShapeMask.hpp"
#include "platform/display/Texture.hpp"

namespace talvane {

template <class Source>
class BakedTextures {
  public:
    static constexpr std::size_t MAX_KEPT = 256;
    // The largest side baked, pixels.
    static constexpr int MAX_SIDE = 4096;

    struct Entry {
        std::shared_ptr<Source> source;
        std::shared_ptr<Texture> texture;  // the whole source
        float pad = 0.0f;                  // logical units added on each side (halos)
    };

    // A new source of `width` x `height` 0xAARRGGBB pixels (rows from the top); null when it cannot be made.
    using MakeSource =
        std::function<std::shared_ptr<Source>(int width, int height, const std::vector<uint32_t>& argb)>;

    explicit BakedTextures(MakeSource makeSource) : mMakeSource(std::move(makeSource)) {}

    // `shape` baked at `pixelScale` pixels a unit (a texture of scale 1, to be stretched over the shape);
    // null when its source cannot be made.
    const Entry* shape(const Renderer::Shape& shape, float pixelScale) {
        const ShapeMask::Key key = ShapeMask::keyFor(shape, pixelScale, MAX_SIDE);
        return find(mShapes, key, [&] {
            const ShapeMask mask(key);
            return entryOf(mMakeSource(mask.width(), mask.height(), mask.pixels()), 1.0f, 0.0f);
        });
    }

    // The halo `filter` draws behind `texture` at `pixelScale` pixels a unit (a texture at that scale, `pad`
    // units larger on each side than the region); null when the filter draws none or the bake fails.
    // `readAlpha(bake)` calls `bake(alphaAt)` with `alphaAt(px, py)` answering the alpha of the texture's
    // source at one of its pixels (0 outside) and answers its HaloMask, or an empty one when the pixels
    // cannot be read. Regions of equal size and equal alpha (the faces of a deck share one outline) share
    // one halo: each region's alpha is read once and remembered by its digest.
    template <class ReadAlpha>
    const Entry* halo(const Texture& texture, const Filter& filter, float pixelScale, ReadAlpha&& readAlpha) {
        const std::optional<HaloMask::Reach> reach = HaloMask::Reach::of(filter, pixelScale);
        if (!reach) return nullptr;
        const HaloMask::Key regionKey = HaloMask::keyFor(texture, HaloMask::Reach{0, 0, 1.0f});
        auto digest = mAlphaDigests.find(regionKey);
        if (digest == mAlphaDigests.end()) {
            std::optional<uint64_t> read;
            readAlpha([&](auto&& alphaAt) {
                read = alphaDigest(texture, alphaAt);
                return HaloMask{};
            });
            if (!read) return nullptr;
            if (mAlphaDigests.size() >= 4 * MAX_KEPT) mAlphaDigests.clear();
            digest = mAlphaDigests.emplace(regionKey, *read).first;
        }
        const Rectangle& pr = texture.pixelRegion();
        const HaloKey key{digest->second,
                          static_cast<int>(pr.width),
                          static_cast<int>(pr.height),
                          std::lround(pixelScale / texture.scale() * 4096.0f),
                          reach->radiusX,
                          reach->radiusY,
                          static_cast<int>(std::lround(reach->strength * 100))};
        return find(mHalos, key, [&] {
            const HaloMask halo = readAlpha([&](auto&& alphaAt) {
                return HaloMask::bake(texture, pixelScale, MAX_SIDE, *reach, alphaAt);
            });
            if (halo.mask.width() == 0 || halo.mask.height() == 0) return Entry{};
            return entryOf(mMakeSource(halo.mask.width(), halo.mask.height(), halo.mask.argbPixels(0xFFFFFF)),
                           pixelScale, halo.pad / pixelScale);
        });
    }

    // Entries kept, of both kinds.
    std::size_t size() const { return mShapes.size() + mHalos.size(); }
    void clear() {
        mShapes.clear();
        mHalos.clear();
        mAlphaDigests.clear();
    }

  private:
    // A halo as baked: the digest of its region's alpha, the region's size in pixels, the output pixels
    // a source pixel (in 4096ths), the radii and the strength in hundredths.
    using HaloKey = std::tuple<uint64_t, int, int, long, int, int, int>;

    // FNV-1a over the region's size and alpha, row by row.
    template <class AlphaAt>
    static uint64_t alphaDigest(const Texture& texture, AlphaAt&& alphaAt) {
        const Rectangle& pr = texture.pixelRegion();
        const int x0 = static_cast<int>(pr.x), y0 = static_cast<int>(pr.y);
        const int w = static_cast<int>(pr.width), h = static_cast<int>(pr.height);
        uint64_t d = 14695981039346656037ull;
        const auto mix = [&d](uint64_t v) {
            d ^= v;
            d *= 1099511628211ull;
        };
        mix(static_cast<uint64_t>(w));
        mix(static_cast<uint64_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mix(alphaAt(x0 + x, y0 + y));
        return d;
    }

    static Entry entryOf(std::shared_ptr<Source> source, float scale, float pad) {
        Entry e{std::move(source), nullptr, pad};
        if (e.source) e.texture = std::make_shared<Texture>(e.source, scale);
        return e;
    }

    template <class Key, class Make>
    static const Entry* find(std::map<Key, Entry>& kept, const Key& key, Make&& make) {
        if (auto it = kept.find(key); it != kept.end()) return &it->second;
        if (kept.size() >= MAX_KEPT) kept.clear();
        Entry made = make();
        if (!made.source) return nullptr;
        return &kept.emplace(key, std::move(made)).first->second;
    }

    MakeSource mMakeSource;
    std::map<ShapeMask::Key, Entry> mShapes;
    std::map<HaloKey, Entry> mHalos;
    std::map<HaloMask::Key, uint64_t> mAlphaDigests;  // by region
};

}  // namespace talvane
