// Queued, stepwise asset loading and lookup.
#include "platform/display/AssetStore.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

namespace talvane {

namespace fs = std::filesystem;

namespace {

// Turns queued paths into textures, atlases and byte blobs, a few per step, all on the caller's
// thread except for optional picture decoding. loadQueue() resets the counters and may start the
// workers; each advance() then takes files in queue order through loadFile(), and the atlases set
// aside there go through loadAtlas() once the queue is used up. Workers hand over pictures through
// one future per queue index, so the maps and the error list are touched only by the caller's
// thread. Results land in maps by name, where a later item replaces an earlier one of the same
// name.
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

bool isImage(const std::string& ext) {
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

// A description that means to be an atlas (it names frames or an image); whether it is a usable one is
// TextureAtlas::fromJson's answer.
bool isAtlas(const nlohmann::json& doc) {
    return doc.is_object() && (doc.contains("frames") || doc.contains("image"));
}

}  // namespace

struct AssetStore::Decoding {
    struct Result {
        std::shared_ptr<TextureSource> source;
        std::string error;
    };
    std::shared_ptr<ImageDecoder> decoder;
    std::vector<std::string> paths;             // by queue index; empty for files that are not images
    std::vector<std::promise<Result>> results;  // by queue index
    std::vector<std::future<Result>> futures;
    std::vector<std::size_t> order;  // queue indexes of the images, in queue order
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;

    void work() {
        // fetch_add gives each position to exactly one worker, so no two threads write the same
        // promise and no lock is needed.
        for (std::size_t i; (i = next.fetch_add(1)) < order.size();) {
            const std::size_t index = order[i];
            Result r;
            r.source = decoder->decode(paths[index], r.error);
            results[index].set_value(std::move(r));
        }
    }
    ~Decoding() {
        // Joining must happen before the members go, as the workers still read the paths and write
        // the results.
        next = order.size();  // no new pictures; those in progress finish
        for (auto& t : workers)
            t.join();
    }
};

AssetStore::AssetStore(float scaleFactor, std::shared_ptr<ImageDecoder> decoder)
    : mScale(scaleFactor > 0 ? scaleFactor : 1.0f), mDecoder(std::move(decoder)) {}

AssetStore::~AssetStore() = default;

void AssetStore::startDecoding() {
    // Dropping an earlier load's state joins its workers, so this can block until their current
    // pictures are done.
    mDecoding.reset();
    if (!mDecodeAhead || !mDecoder || !mDecoder->threadSafe()) return;
    auto d = std::make_shared<Decoding>();
    d->decoder = mDecoder;
    // All vectors get their final size before a thread starts; growing them later would move the
    // elements the workers are using.
    d->paths.resize(mQueue.size());
    d->results.resize(mQueue.size());
    d->futures.resize(mQueue.size());
    for (std::size_t i = 0; i < mQueue.size(); ++i) {
        if (!isImage(lowerExtension(mQueue[i].path))) continue;
        d->paths[i] = mQueue[i].path;
        d->futures[i] = d->results[i].get_future();
        d->order.push_back(i);
    }
    if (d->order.empty()) return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Ten images on eight cores get 4 threads, two images get 2. The core count may be reported as
    // 0, hence the minimum of 1 above.
    const auto count = std::min<std::size_t>({d->order.size(), MAX_DECODE_THREADS, cores});
    Decoding* raw = d.get();
    // The raw pointer is enough because the destructor joins the threads. A shared pointer held by
    // a worker could make that worker run the destructor and join itself.
    for (std::size_t t = 0; t < count; ++t)
        d->workers.emplace_back([raw] { raw->work(); });
    mDecoding = std::move(d);
}

bool AssetStore::ready(std::size_t index, bool wait) const {
    // Files that are not images have no valid future, and files queued after the load began lie
    // past the end of the list; both count as ready and are handled by loadFile() on the caller's
    // thread.
    if (!mDecoding || index >= mDecoding->futures.size() || !mDecoding->futures[index].valid()) return true;
    const auto& f = mDecoding->futures[index];
    if (wait) {
        f.wait();
        return true;
    }
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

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
        fail(fs::path(path).stem().string(), "no such asset file or folder: " + path);
        return;
    }
    mQueue.push_back({path, fs::path(path).stem().string()});
}

void AssetStore::enqueueWithName(const std::string& path, const std::string& name) {
    // The path is not checked here, so a problem with the file comes up only when it is loaded.
    mQueue.push_back({path, name});
}

void AssetStore::loadQueue(std::function<void(float)> onProgress) {
    mOnProgress = std::move(onProgress);
    mTotal = mQueue.size();
    mDone = 0;
    mNext = 0;
    mPendingAtlases.clear();
    mLoading = true;
    startDecoding();
}

bool AssetStore::advance() {
    if (!mLoading) return false;
    for (int n = 0; n < mPerStep; ++n) {
        if (mNext < mQueue.size()) {
            // Stopping here instead of trying the next file keeps the queue order; the step still
            // reports its progress.
            if (!ready(mNext, mWaitForDecoding)) break;
            loadFile(mNext++);
        } else if (!mPendingAtlases.empty()) {
            // Atlases wait for every image of the queue, so their textures are there whatever the order.
            Item a = mPendingAtlases.front();
            // The item was copied out first, since erasing the front would invalidate a reference
            // to it.
            mPendingAtlases.erase(mPendingAtlases.begin());
            loadAtlas(a);
        } else {
            break;
        }
    }
    const bool finished = mNext >= mQueue.size() && mPendingAtlases.empty();
    // The load's state is cleared before the callback runs, so a callback that queues files and
    // calls loadQueue() starts from a clean slate and its new state is not wiped afterwards.
    if (finished) {
        mLoading = false;
        mQueue.clear();
        mNext = 0;
        mDecoding.reset();
    }
    // Keep the callback alive while it runs; it may queue and start the next load.
    auto cb = mOnProgress;
    if (finished) mOnProgress = nullptr;
    // Files queued during a load are not in mTotal, so mDone can reach or pass it; the cap keeps 1
    // for the real end. Eight files at four per step report 0.5 and then 1.
    if (cb) cb(finished ? 1.0f : (mTotal ? std::min(0.999f, static_cast<float>(mDone) / mTotal) : 0.0f));
    return !finished;
}

void AssetStore::loadAllNow(std::function<void(float)> onProgress) {
    loadQueue(std::move(onProgress));
    // With waiting on, advance() blocks on an unfinished picture; otherwise this loop would spin
    // through empty steps and call the callback each time.
    mWaitForDecoding = true;
    while (advance()) {
    }
    mWaitForDecoding = false;
}

void AssetStore::fail(const std::string& name, std::string line) {
    mErrors.push_back(std::move(line));
    mFailedNames.push_back(name);
}

void AssetStore::loadFile(std::size_t index) {
    const Item& item = mQueue[index];
    const std::string ext = lowerExtension(item.path);
    if (isImage(ext)) {
        ++mDone;
        std::string error;
        std::shared_ptr<TextureSource> src;
        if (mDecoding && index < mDecoding->futures.size() && mDecoding->futures[index].valid()) {
            Decoding::Result r = mDecoding->futures[index].get();
            src = std::move(r.source);
            error = std::move(r.error);
        } else if (mDecoder) {
            src = mDecoder->decode(item.path, error);
        }
        if (!src) {
            fail(item.name, item.path + ": " + (mDecoder ? error : std::string("no image decoder")));
            return;
        }
        mTextures[item.name] = std::make_shared<Texture>(std::move(src), mScale);
        return;
    }
    std::string text;
    if (!readAll(item.path, text)) {
        ++mDone;
        fail(item.name, item.path + ": cannot be read");
        return;
    }
    if (ext == ".json") {
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) {
            ++mDone;
            fail(item.name, item.path + ": damaged (not valid JSON)");
            return;
        }
        if (isAtlas(doc)) {
            mPendingAtlases.push_back(item);  // counted when it is built
            return;
        }
    }
    ++mDone;
    mBytes[item.name] = std::make_shared<const Bytes>(text.begin(), text.end());
}

void AssetStore::loadAtlas(const Item& item) {
    ++mDone;
    std::string text;
    if (!readAll(item.path, text)) {
        fail(item.name, item.path + ": cannot be read");
        return;
    }
    const std::string image = TextureAtlas::imageNameOf(text);
    if (image.empty()) {
        fail(item.name, item.path + ": atlas names no \"image\"");
        return;
    }
    std::shared_ptr<Texture> texture = getTexture(fs::path(image).stem().string());
    if (!texture) {
        std::string error;
        const std::string imagePath = (fs::path(item.path).parent_path() / image).string();
        auto src = mDecoder ? mDecoder->decode(imagePath, error) : nullptr;
        if (!src) {
            fail(item.name, item.path + ": atlas image " + imagePath + ": " + error);
            return;
        }
        texture = std::make_shared<Texture>(std::move(src), mScale);
    }
    std::string error;
    auto atlas = TextureAtlas::fromJson(texture, text, error);
    if (!atlas) {
        fail(item.name, item.path + ": " + error);
        return;
    }
    mAtlases[item.name] = std::move(atlas);
}

std::shared_ptr<Texture> AssetStore::getTexture(const std::string& name) const {
    if (auto it = mTextures.find(name); it != mTextures.end()) return it->second;
    // Plain textures win over frames, and among atlases the first in name order that has the frame
    // wins.
    for (const auto& [n, atlas] : mAtlases)
        if (auto t = atlas->getTexture(name)) return t;
    return nullptr;
}

std::vector<std::string> AssetStore::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> names;
    // The map is sorted, so the names sharing a prefix sit together, starting at the lower bound.
    for (auto it = mTextures.lower_bound(prefix); it != mTextures.end() && it->first.starts_with(prefix);
         ++it)
        names.push_back(it->first);
    for (const auto& [n, atlas] : mAtlases)
        for (auto& f : atlas->getNames(prefix))
            names.push_back(std::move(f));
    // A name can occur as a texture and in several atlases; it is listed once. The order is by
    // characters, so walk_10 comes before walk_2 unless numbers are padded with zeros.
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
    // A null is ignored, so it neither removes nor replaces an existing entry.
    if (texture) mTextures[name] = std::move(texture);
}

void AssetStore::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    if (atlas) mAtlases[name] = std::move(atlas);
}

void AssetStore::addByteArray(const std::string& name, Bytes bytes) {
    mBytes[name] = std::make_shared<const Bytes>(std::move(bytes));
}

void AssetStore::purge() {
    // Assets still held elsewhere stay alive through their shared pointers; the recorded errors
    // are kept.
    mTextures.clear();
    mAtlases.clear();
    mBytes.clear();
}

}  // namespace talvane
