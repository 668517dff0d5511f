// Loads textures, atlases and byte assets from files and folders, a few files per step, and looks them up
// by name (the file name without its extension; atlas frames by their frame names). Textures get the
// store's scale factor: at factor 2 a 640-pixel image measures 320 units. A missing name gives null.
// An atlas is a .json file with "frames"; its image is the store's texture of the same base name as the
// description's "image", or that file next to the description. Other files are byte assets.
// With decoding ahead on (and a thread-safe decoder), loadQueue() starts decoding every queued image on
// worker threads at once; the steps on the caller's thread then take the pictures as they are ready (in
// queue order) and make the textures, so the caller's frames go on while the pictures decode.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/ImageDecoder.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"

namespace talvane {

class AssetStore {
  public:
    using Bytes = std::vector<uint8_t>;

    AssetStore(float scaleFactor, std::shared_ptr<ImageDecoder> decoder);
    // Waits for the worker threads of a load in progress.
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // Most worker threads of one load.
    static constexpr unsigned MAX_DECODE_THREADS = 4;

    float scaleFactor() const { return mScale; }

    // Queues a file, or every file under a folder (recursively, in name order, hidden files skipped).
    // A path that does not exist is recorded in errors() and skipped.
    void enqueue(const std::string& path);
    void enqueueWithName(const std::string& path, const std::string& name);
    int numQueuedAssets() const { return static_cast<int>(mQueue.size()); }

    // Files loaded by each advance() (at least 1).
    void setFilesPerStep(int n) { mPerStep = n < 1 ? 1 : n; }
    // Decode the images of the next loadQueue() on worker threads (off by default: every step then
    // decodes its files itself, which steps driven by a test clock rely on).
    void setDecodeAhead(bool on) { mDecodeAhead = on; }
    // Starts loading the queue; `onProgress` hears 0..1 after every step and 1 exactly once, at the end.
    void loadQueue(std::function<void(float)> onProgress);
    bool isLoading() const { return mLoading; }
    // One step: loads the next few files (atlases come last); an image still decoding ends the step early.
    // False once nothing is left to do.
    bool advance();
    // Loads the whole queue at once.
    void loadAllNow(std::function<void(float)> onProgress = nullptr);

    // A texture by name, else a frame of any atlas by that name; null when none has it.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Every texture and frame whose name starts with `prefix`, in name order.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
    std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
    std::shared_ptr<const Bytes> getByteArray(const std::string& name) const;

    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    void addByteArray(const std::string& name, Bytes bytes);
    // Drops everything loaded (the queue stays).
    void purge();

    // One readable line per file that could not be loaded.
    const std::vector<std::string>& errors() const { return mErrors; }
    // The names of the entries that could not be loaded (missing, unreadable, not decodable, or a
    // description that is not valid JSON or not a usable atlas), in loading order.
    const std::vector<std::string>& failedNames() const { return mFailedNames; }

  private:
    struct Item {
        std::string path, name;
    };
    struct Decoding;  // the worker threads of one load and their results
    // Records that the entry `name` could not be loaded, with its readable line.
    void fail(const std::string& name, std::string line);
    // Starts the workers on every image of the queue (thread-safe decoders only).
    void startDecoding();
    // False when the file is an image whose picture is not decoded yet (and `wait` is off).
    bool ready(std::size_t index, bool wait) const;
    void loadFile(std::size_t index);
    void loadAtlas(const Item& item);

    float mScale;
    std::shared_ptr<ImageDecoder> mDecoder;
    std::vector<Item> mQueue;
    std::vector<Item> mPendingAtlases;
    std::size_t mTotal = 0, mDone = 0, mNext = 0;
    int mPerStep = 4;
    bool mLoading = false;
    std::function<void(float)> mOnProgress;
    std::shared_ptr<Decoding> mDecoding;
    bool mWaitForDecoding = false;
    bool mDecodeAhead = false;
    std::map<std::string, std::shared_ptr<Texture>> mTextures;
    std::map<std::string, std::shared_ptr<TextureAtlas>> mAtlases;
    std::map<std::string, std::shared_ptr<const Bytes>> mBytes;
    std::vector<std::string> mErrors;
    std::vector<std::string> mFailedNames;
};

}  // namespace talvane
