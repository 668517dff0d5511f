// Atlas descriptions.
#include "platform/display/TextureAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace talvane {

namespace {

// Turns a JSON description into named textures that share one source, then answers lookups by name
// or prefix. Every frame must pass readNumber's checks before it is built, and the first bad one
// abandons the whole atlas. Lookups by prefix rely on the map being sorted by name.
bool readNumber(const nlohmann::json& o, const char* key, float& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return false;
    out = it->get<float>();
    // The output is already written when this returns false, so a caller must not use it after a
    // failure.
    return std::isfinite(out);
}

}  // namespace

std::string TextureAtlas::imageNameOf(const std::string& json) {
    // With exceptions off, a syntax error yields a discarded value, which is not an object and so
    // ends in the empty result.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return "";
    auto it = doc.find("image");
    return it != doc.end() && it->is_string() ? it->get<std::string>() : "";
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromJson(std::shared_ptr<Texture> texture,
                                                     const std::string& json, std::string& error) {
    if (!texture) {
        error = "atlas has no texture";
        return nullptr;
    }
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // The order matters: indexing a const object with a missing key is undefined, so contains
    // comes first.
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
        error = "atlas description is not an object with \"frames\"";
        return nullptr;
    }
    std::map<std::string, std::shared_ptr<Texture>> frames;
    const Rectangle& base = texture->pixelRegion();
    for (const auto& [name, f] : doc["frames"].items()) {
        float x, y, w, h;
        if (!f.is_object() || !readNumber(f, "x", x) || !readNumber(f, "y", y) || !readNumber(f, "w", w) ||
            !readNumber(f, "h", h) || w < 0 || h < 0) {
            error = "atlas frame \"" + name + "\" needs numbers x, y, w, h";
            return nullptr;
        }
        // Clipped to the atlas image by the Texture constructor after clipping to this region here.
        const float l = std::clamp(x, 0.0f, base.width), t = std::clamp(y, 0.0f, base.height);
        // The right edge comes from the unclipped x, so x -10 with w 30 keeps the visible 20
        // pixels, from 0 to 20.
        const float r = std::clamp(x + w, l, base.width), b = std::clamp(y + h, t, base.height);
        frames[name] = std::make_shared<Texture>(
            texture->source(), Rectangle{base.x + l, base.y + t, r - l, b - t}, texture->scale());
    }
    return std::make_shared<TextureAtlas>(std::move(texture), std::move(frames));
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = mFrames.find(name);
    return it == mFrames.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names sharing a prefix sit together in the sorted map, so the walk can stop at the first
    // mismatch. An empty prefix matches every frame.
    for (auto it = mFrames.lower_bound(prefix); it != mFrames.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    // Same walk as getTextures, so equal prefixes give names and textures matching index by index.
    for (auto it = mFrames.lower_bound(prefix); it != mFrames.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace talvane
