// PrefetchImageDecoder: pictures decoded ahead on worker threads.
#include "platform/display/PrefetchImageDecoder.hpp"

#include <algorithm>
#include <atomic>

namespace talvane {

// Decodes pictures ahead on worker threads and hands each result to the decode call that asks for
// its path. Prefetching registers a future per path under the mutex, then starts workers that
// fulfil the matching promises. A path with no pending future is decoded on the calling thread.
PrefetchImageDecoder::PrefetchImageDecoder(std::shared_ptr<ImageDecoder> inner) : mInner(std::move(inner)) {}

PrefetchImageDecoder::~PrefetchImageDecoder() {
    // Waits for every queued path, even those nobody has asked for.
    for (auto& t : mWorkers)
        t.join();
}

void PrefetchImageDecoder::prefetch(const std::vector<std::string>& paths, unsigned threads) {
    if (!threadSafe() || paths.empty()) return;
    // Each worker takes the next path; the promises live as long as the jobs that fulfil them.
    struct Jobs {
        std::vector<std::string> paths;
        std::vector<std::promise<Result>> promises;
        std::atomic<std::size_t> next{0};
    };
    auto jobs = std::make_shared<Jobs>();
    jobs->paths = paths;
    jobs->promises.resize(paths.size());
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Registered before any worker starts; a path listed twice keeps only the later future.
        for (std::size_t i = 0; i < paths.size(); ++i)
            mPending[paths[i]] = jobs->promises[i].get_future().share();
    }
    const std::size_t count = std::clamp<std::size_t>(threads, 1, paths.size());
    for (std::size_t t = 0; t < count; ++t) {
        mWorkers.emplace_back([jobs, inner = mInner] {
            // The atomic counter gives each index to one worker, so no promise is set twice.
            for (std::size_t i; (i = jobs->next.fetch_add(1)) < jobs->paths.size();) {
                Result r;
                r.source = inner->decode(jobs->paths[i], r.error);
                jobs->promises[i].set_value(std::move(r));
            }
        });
    }
}

std::shared_ptr<TextureSource> PrefetchImageDecoder::decode(const std::string& path, std::string& error) {
    std::shared_future<Result> pending;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mPending.find(path);
        if (it != mPending.end()) {
            // Taken out of the map, so a prefetched result serves one call.
            pending = std::move(it->second);
            mPending.erase(it);
        }
    }
    if (!pending.valid()) return mInner ? mInner->decode(path, error) : nullptr;
    // Blocks until the worker finishes, outside the lock so other calls can go on.
    Result r = pending.get();
    error = r.error;
    return r.source;
}

}  // namespace talvane
