// An image decoder that can start decoding known files ahead of time: prefetch() hands the files to worker
// threads at once, and decode() of such a file waits for its picture instead of decoding it again. Other
// files are decoded by the inner decoder as they are asked for. Each prefetched picture is handed out once.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/ImageDecoder.hpp"

namespace talvane {

class PrefetchImageDecoder : public ImageDecoder {
  public:
    // `inner` must be thread-safe; prefetching does nothing otherwise.
    explicit PrefetchImageDecoder(std::shared_ptr<ImageDecoder> inner);
    // Waits for the worker threads.
    ~PrefetchImageDecoder() override;

    // Starts decoding `paths` on up to `threads` worker threads.
    void prefetch(const std::vector<std::string>& paths, unsigned threads = 4);

    std::shared_ptr<TextureSource> decode(const std::string& path, std::string& error) override;
    bool threadSafe() const override { return mInner && mInner->threadSafe(); }

  private:
    struct Result {
        std::shared_ptr<TextureSource> source;
        std::string error;
    };
    std::shared_ptr<ImageDecoder> mInner;
    std::mutex mMutex;
    std::map<std::string, std::shared_future<Result>> mPending;
    std::vector<std::thread> mWorkers;
};

}  // namespace talvane
