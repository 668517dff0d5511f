// Queued, stepwise asset loading and lookup.
#include "platform/display/AssetStore.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace talvane {

namespace fs = std::filesystem;

namespace {

std::string lowerExtension(const fs::path& p) {
    std::string e = p.extension().string();
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

bool readAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool isAtlasText(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    return doc.is_object() && doc.contains("frames") && doc["frames"].is_object();
}

}  // namespace

AssetStore::AssetStore(float scaleFactor, std::shared_ptr<ImageDecoder> decoder)
    : mScale(scaleFactor > 0 ? scaleFactor : 1.0f), mDecoder(std::move(decoder)) {}

void AssetStore::enqueue(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(path, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string leaf = it->path().filename().string();
            if (!leaf.empty() && leaf[0] == '.') {
                if (it->is_directory(ec)) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file(ec)) files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            mQueue.push_back({f.string(), f.stem().string()});
        return;
    }
    if (!fs::is_regular_file(path, ec)) {
        mErrors.push_back("no such asset file or folder: " + path);
        return;
    }
    mQueue.push_back({path, fs::path(path).stem().string()});
}

void AssetStore::enqueueWithName(const std::string& path, const std::string& name) {
    mQueue.push_back({path, name});
}

void AssetStore::loadQueue(std::function<void(float)> onProgress) {
    mOnProgress = std::move(onProgress);
    mTotal = mQueue.size();
    mDone = 0;
    mNext = 0;
    mPendingAtlases.clear();
    mLoading = true;
}

bool AssetStore::advance() {
    if (!mLoading) return false;
    for (int n = 0; n < mPerStep; ++n) {
        if (mNext < mQueue.size()) {
            loadFile(mQueue[mNext++]);
        } else if (!mPendingAtlases.empty()) {
            // Atlases wait for every image of the queue, so their textures are there whatever the order.
            Item a = mPendingAtlases.front();
            mPendingAtlases.erase(mPendingAtlases.begin());
            loadAtlas(a);
        } else {
            break;
        }
    }
    const bool finished = mNext >= mQueue.size() && mPendingAtlases.empty();
    if (finished) {
        mLoading = false;
        mQueue.clear();
        mNext = 0;
    }
    // Keep the callback alive while it runs; it may queue and start the next load.
    auto cb = mOnProgress;
    if (finished) mOnProgress = nullptr;
    if (cb) cb(finished ? 1.0f : (mTotal ? std::min(0.999f, static_cast<float>(mDone) / mTotal) : 0.0f));
    return !finished;
}

void AssetStore::loadAllNow(std::function<void(float)> onProgress) {
    loadQueue(std::move(onProgress));
    while (advance()) {
    }
}

void AssetStore::loadFile(const Item& item) {
    const std::string ext = lowerExtension(item.path);
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp") {
        ++mDone;
        std::string error;
        auto src = mDecoder ? mDecoder->decode(item.path, error) : nullptr;
        if (!src) {
            mErrors.push_back(item.path + ": " + (mDecoder ? error : std::string("no image decoder")));
            return;
        }
        mTextures[item.name] = std::make_shared<Texture>(std::move(src), mScale);
        return;
    }
    std::string text;
    if (!readAll(item.path, text)) {
        ++mDone;
        mErrors.push_back(item.path + ": cannot be read");
        return;
    }
    if (ext == ".json" && isAtlasText(text)) {
        mPendingAtlases.push_back(item);  // counted when it is built
        return;
    }
    ++mDone;
    mBytes[item.name] = std::make_shared<const Bytes>(text.begin(), text.end());
}

void AssetStore::loadAtlas(const Item& item) {
    ++mDone;
    std::string text;
    if (!readAll(item.path, text)) {
        mErrors.push_back(item.path + ": cannot be read");
        return;
    }
    const std::string image = TextureAtlas::imageNameOf(text);
    if (image.empty()) {
        mErrors.push_back(item.path + ": atlas names no \"image\"");
        return;
    }
    std::shared_ptr<Texture> texture = getTexture(fs::path(image).stem().string());
    if (!texture) {
        std::string error;
        const std::string imagePath = (fs::path(item.path).parent_path() / image).string();
        auto src = mDecoder ? mDecoder->decode(imagePath, error) : nullptr;
        if (!src) {
            mErrors.push_back(item.path + ": atlas image " + imagePath + ": " + error);
            return;
        }
        texture = std::make_shared<Texture>(std::move(src), mScale);
    }
    std::string error;
    auto atlas = TextureAtlas::fromJson(texture, text, error);
    if (!atlas) {
        mErrors.push_back(item.path + ": " + error);
        return;
    }
    mAtlases[item.name] = std::move(atlas);
}

std::shared_ptr<Texture> AssetStore::getTexture(const std::string& name) const {
    if (auto it = mTextures.find(name); it != mTextures.end()) return it->second;
    for (const auto& [n, atlas] : mAtlases)
        if (auto t = atlas->getTexture(name)) return t;
    return nullptr;
}

std::vector<std::string> AssetStore::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> names;
    for (auto it = mTextures.lower_bound(prefix); it != mTextures.end() && it->first.starts_with(prefix);
         ++it)
        names.push_back(it->first);
    for (const auto& [n, atlas] : mAtlases)
        for (auto& f : atlas->getNames(prefix))
            names.push_back(std::move(f));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::shared_ptr<Texture>> AssetStore::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    for (const auto& n : getTextureNames(prefix))
        out.push_back(getTexture(n));
    return out;
}

std::shared_ptr<TextureAtlas> AssetStore::getTextureAtlas(const std::string& name) const {
    auto it = mAtlases.find(name);
    return it == mAtlases.end() ? nullptr : it->second;
}

std::shared_ptr<const AssetStore::Bytes> AssetStore::getByteArray(const std::string& name) const {
    auto it = mBytes.find(name);
    return it == mBytes.end() ? nullptr : it->second;
}

void AssetStore::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    if (texture) mTextures[name] = std::move(texture);
}

void AssetStore::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    if (atlas) mAtlases[name] = std::move(atlas);
}

void AssetStore::addByteArray(const std::string& name, Bytes bytes) {
    mBytes[name] = std::make_shared<const Bytes>(std::move(bytes));
}

void AssetStore::purge() {
    mTextures.clear();
    mAtlases.clear();
    mBytes.clear();
}

}  // namespace talvane
