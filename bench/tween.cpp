// Cost of one frame of 100 running tweens on the shared juggler, and the heap allocations that frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/tween/Ease.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Timeline.hpp"
#include "platform/tween/Tween.hpp"

namespace {
std::atomic<long long> gAllocations{0};
}

// Counting replacements of the global allocation functions (malloc and free underneath, on purpose).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace talvane;

struct Card {
    float x = 0, y = 0, rotation = 0, scale = 1;
};

// 100 card moves, as in a deal: each in its own timeline nested in one root, staggered, long enough to stay
// running for the whole measurement (they loop back to the start when they end).
void BM_Advance100Tweens(benchmark::State& state) {
    Juggler::shared().clear();
    std::vector<Card> cards(100);
    auto root = std::make_shared<Timeline>();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Card& c = cards[i];
        auto move = Tween::create(1.0e6, {.delay = 0.001 * static_cast<double>(i), .ease = &Ease::quartOut});
        move->to({[&c] { return double(c.x); }, [&c](double v) { c.x = float(v); }}, 300)
            .to({[&c] { return double(c.y); }, [&c](double v) { c.y = float(v); }}, 500)
            .to({[&c] { return double(c.rotation); }, [&c](double v) { c.rotation = float(v); }}, 3.14);
        root->insert(move);
    }
    Juggler::shared().advance(1.0 / 30.0);  // every tween has started and read its start values
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        Juggler::shared().advance(1.0 / 30.0);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frames;
        benchmark::DoNotOptimize(cards.data());
    }
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["tweens"] = double(cards.size());
    Juggler::shared().clear();
}
BENCHMARK(BM_Advance100Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
