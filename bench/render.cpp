// The busiest table moment at 432 x 768 with the software renderer: the background, 54 card images moving
// and rotating, a 54-slot grid of small cards and 8 outlined text labels. Drawn through the display tree
// (baked textures, SDL_RenderCopy(Ex)F, cached text) and, for comparison, straightforwardly (every object
// through SDL_RenderGeometry every frame, text rasterised every frame, nothing cached). Also: an unchanged
// frame, and heap allocations per frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/SdlTextureSource.hpp"

namespace {
// Counts for the whole process, from any thread. It is constant-initialised, so allocations made
// while static objects such as FONTS are constructed can already use it.
std::atomic<long> gAllocations{0};
}

// Counting replacements of the global allocation functions (GCC cannot see that they pair up).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Relaxed order is enough because only the total matters. The library's default array form
    // calls this one, so new[] is counted too; memory that SDL takes through malloc is not.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form, which the compiler may choose when it knows the size. It has to release the same
// malloc block, and free needs no size.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace talvane;

namespace {

constexpr int W = 432, H = 768;
// The exact height would be 768 / 1.35, about 568.9; rounded up to 569, the background still
// reaches the bottom edge.
constexpr float STAGE_W = 320.0f, STAGE_H = 569.0f;
const std::string FONTS = std::string(TALVANE_ASSET_DIR) + "/fonts";
const char* LABELS[8] = {"パス",     "自動パス",         "スタート", "１位",
                         "トンネル", "ジョーカーあまり", "パス:3回", "CPU 2"};

// A surface of `cols` x `rows` frames of fw x fh pixels, each a rounded-looking card in its own colour.
std::shared_ptr<SdlTextureSource> atlasSurface(int cols, int rows, int fw, int fh) {
    auto src = SdlTextureSource::create(cols * fw, rows * fh);
    SDL_Surface* s = src->surface();
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by the pitch in bytes, since a surface may pad its rows; only within a
        // row are pixels indexed as 32-bit values.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Position inside the frame, and the frame's number counted row by row. With 9 columns
            // of 180 x 270, pixel (400, 300) gives fx 40, fy 30 and idx 9 + 2 = 11.
            const int fx = x % fw, fy = y % fh, idx = (y / fh) * cols + x / fw;
            const bool border = fx < 3 || fy < 3 || fx >= fw - 3 || fy >= fh - 3;
            const bool pip = std::abs(fx - fw / 2) < fw / 6 && std::abs(fy - fh / 2) < fh / 8;
            // From idx 24 on the product exceeds 24 bits, but the OR keeps the top byte at FF. The
            // factor is odd, so the low 24 bits still differ for every frame.
            row[x] = border ? 0xFF888888u
                     : pip  ? (0xFF000000u | static_cast<uint32_t>(idx * 0x0B1F37))
                            : 0xFFFFFFFFu;
        }
    }
    return src;
}

// Pictures and motion shared by Tree and Naive, so both ways of drawing show the same content.
// Tree uses the textures; Naive uploads the source surfaces itself.
struct Scene {
    std::shared_ptr<SdlTextureSource> cardSrc = atlasSurface(9, 6, 180, 270);
    std::shared_ptr<SdlTextureSource> smallSrc = atlasSurface(9, 6, 80, 120);
    std::shared_ptr<SdlTextureSource> bgSrc = atlasSurface(1, 1, W, H);
    std::vector<std::shared_ptr<Texture>> cardTex, smallTex;

    Scene() {
        for (int i = 0; i < 54; ++i) {
            // Card 20 is in column 2 of row 2, so its region starts at (360, 540). Scale 3 turns
            // 180 x 270 pixels into 60 x 90 units, and scale 2 below turns 80 x 120 into 40 x 60;
            // Naive has these sizes written out.
            const float x = static_cast<float>((i % 9) * 180), y = static_cast<float>((i / 9) * 270);
            cardTex.push_back(std::make_shared<Texture>(cardSrc, Rectangle{x, y, 180, 270}, 3.0f));
            const float sx = static_cast<float>((i % 9) * 80), sy = static_cast<float>((i / 9) * 120);
            smallTex.push_back(std::make_shared<Texture>(smallSrc, Rectangle{sx, sy, 80, 120}, 2.0f));
        }
    }
    // Where card i is at frame f, in stage units, and its rotation in radians.
    static void cardAt(int i, long f, float& x, float& y, float& r) {
        // The result depends only on card and frame, so equal frames match in both renderers. The
        // 0.37 offset spreads the cards along the path: card 10 at frame 100 has t = 7.0 and lies
        // near (239, 337). Centres stay within x 40 to 280 and y 100 to 500.
        const float t = static_cast<float>(f) * 0.033f + static_cast<float>(i) * 0.37f;
        x = 160.0f + 120.0f * std::sin(t);
        y = 300.0f + 200.0f * std::cos(t * 0.7f);
        r = t;
    }
};

struct Tree {
    Scene scene;
    OffscreenCanvas canvas{W, H, STAGE_W, FONTS};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(STAGE_W, STAGE_H);
    std::vector<std::shared_ptr<Image>> cards;
    long frame = 0;

    Tree() {
        auto bg = std::make_shared<Image>(std::make_shared<Texture>(scene.bgSrc, 1.35f));
        stage->addChild(bg);
        auto grid = std::make_shared<Sprite>();
        // The pivot lands on (160, 216), so after scaling the grid's corner is at 160 - 260 * 0.6
        // = 4 and 216 - 120 * 0.6 = 144. Thirteen columns of 24 units then span 4 to 316; the
        // fifth row holds just two cards.
        grid->setX(160);
        grid->setY(216);
        grid->setPivotX(260);
        grid->setPivotY(120);
        grid->setScale(0.6f);
        stage->addChild(grid);
        for (int i = 0; i < 54; ++i) {
            auto c = std::make_shared<Image>(scene.smallTex[i]);
            c->setX(static_cast<float>((i % 13) * 40));
            c->setY(static_cast<float>((i / 13) * 60));
            grid->addChild(c);
        }
        for (int i = 0; i < 8; ++i) {
            auto t = std::make_shared<TextField>(0, 0, LABELS[i], "MiguMix1PB", 15, 0xFFFFFF, true);
            t->setAutoSize(TextAutoSize::BothDirections);
            t->setFilter(Filter::makeGlow(0x000000, 1, 2, 2, 128));
            t->setX(20.0f + (i % 2) * 160.0f);
            t->setY(420.0f + (i / 2) * 30.0f);
            stage->addChild(t);
        }
        // The moving cards are added after the grid and labels, the order Naive::draw follows as
        // well. Their pivot is half of 60 x 90, so they turn about their centres.
        for (int i = 0; i < 54; ++i) {
            auto c = std::make_shared<Image>(scene.cardTex[i]);
            c->setPivotX(30);
            c->setPivotY(45);
            stage->addChild(c);
            cards.push_back(c);
        }
    }
    void move() {
        // Counted up before use, so the first call shows frame 1. Each call gives all 54 cards a
        // new place and angle, so no frame after it can pass as unchanged.
        ++frame;
        for (int i = 0; i < 54; ++i) {
            float x, y, r;
            Scene::cardAt(i, frame, x, y, r);
            cards[i]->setX(x);
            cards[i]->setY(y);
            cards[i]->setRotation(r);
        }
    }
};

void BM_TableFrame_DisplayTree(benchmark::State& state) {
    Tree t;
    // One frame is drawn before the allocation count is read, which keeps the one-time work of the
    // first frame out of the figure per frame.
    t.canvas.render(*t.stage);
    long drawn = 0;
    const long before = gAllocations.load();
    for (auto _ : state) {
        t.move();
        drawn += t.canvas.render(*t.stage) ? 1 : 0;
    }
    // The right side of an assignment is evaluated first, so the count is read before the counter
    // map allocates its entry. Keep this ahead of the other counters, whose entries would be
    // counted too.
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = t.canvas.drawCalls();
    state.counters["frames_drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_TableFrame_DisplayTree)->Unit(benchmark::kMillisecond);

void BM_TableFrame_Unchanged(benchmark::State& state) {
    Tree t;
    t.canvas.render(*t.stage);
    long drawn = 0;
    const long before = gAllocations.load();
    // Nothing moves between renders, so this times only how the canvas finds out that there is
    // nothing to draw; frames_drawn should stay 0.
    for (auto _ : state)
        drawn += t.canvas.render(*t.stage) ? 1 : 0;
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["frames_drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_TableFrame_Unchanged)->Unit(benchmark::kMicrosecond);

// The same scene drawn straightforwardly.
struct Naive {
    Scene scene;
    // Members are initialised in the order they are declared: the renderer needs the surface, and
    // the textures need both the renderer and the scene. Do not reorder them. The atlases are
    // uploaded once, here, not per frame.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* cardTex = SDL_CreateTextureFromSurface(r, scene.cardSrc->surface());
    SDL_Texture* smallTex = SDL_CreateTextureFromSurface(r, scene.smallSrc->surface());
    SDL_Texture* bgTex = SDL_CreateTextureFromSurface(r, scene.bgSrc->surface());
    TTF_Font* font = nullptr;
    long frame = 0;

    Naive() {
        TTF_Init();
        // Size 20 stands for the 15 units of the tree's labels at 1.35 pixels per unit, 20.25.
        // TTF_Init has to come before any font is opened.
        font = TTF_OpenFont((FONTS + "/MiguMix1PB.ttf").c_str(), 20);
    }
    ~Naive() {
        // The font must be closed before TTF_Quit, and the renderer destroyed before the surface
        // it draws into. Destroying the renderer also frees the textures made from it.
        if (font) TTF_CloseFont(font);
        TTF_Quit();
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }
    // A textured quad: `corners` are four stage points (top-left, top-right, bottom-right, bottom-left).
    void quad(SDL_Texture* tex, const float (*corners)[2], float u0, float v0, float u1, float v1) {
        const float k = W / STAGE_W;
        SDL_Vertex v[4];
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int i = 0; i < 4; ++i)
            v[i] = SDL_Vertex{
                {corners[i][0] * k, corners[i][1] * k}, {255, 255, 255, 255}, {uv[i][0], uv[i][1]}};
        // Two triangles sharing the diagonal from top-left to bottom-right. The white vertices
        // leave the texture's colours as they are.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    }
    void rect(SDL_Texture* tex, float x, float y, float w, float h, float rot, float px, float py, float u0,
              float v0, float u1, float v1) {
        // The point (px, py) of the rectangle lands on (x, y) and the rest turns about it,
        // clockwise on screen since y points down. For a 60 x 90 card with pivot (30, 45), a
        // quarter turn takes the top-left corner to (x + 45, y - 30). With pivot 0 and no
        // rotation, (x, y) is simply the top-left corner.
        const float c = std::cos(rot), s = std::sin(rot);
        const float local[4][2] = {{-px, -py}, {w - px, -py}, {w - px, h - py}, {-px, h - py}};
        float out[4][2];
        for (int i = 0; i < 4; ++i) {
            out[i][0] = x + c * local[i][0] - s * local[i][1];
            out[i][1] = y + s * local[i][0] + c * local[i][1];
        }
        quad(tex, out, u0, v0, u1, v1);
    }
    void draw() {
        ++frame;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        rect(bgTex, 0, 0, STAGE_W, STAGE_H, 0, 0, 0, 0, 0, 1, 1);
        for (int i = 0; i < 54; ++i) {
            // The tree's grid transform worked out by hand: card 14, in column 1 of row 1, lands
            // at (28, 180) and measures 24 x 36.
            const float gx = 160 - 260 * 0.6f + (i % 13) * 40 * 0.6f,
                        gy = 216 - 120 * 0.6f + (i / 13) * 60 * 0.6f;
            const float u = (i % 9) / 9.0f, v = (i / 9) / 6.0f;
            rect(smallTex, gx, gy, 24, 36, 0, 0, 0, u, v, u + 1 / 9.0f, v + 1 / 6.0f);
        }
        for (int i = 0; i < 8; ++i) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, LABELS[i], SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
            // Dividing by 1.35 cancels the scaling in quad, so the text appears at the size it was
            // rasterised.
            rect(t, 20.0f + (i % 2) * 160.0f, 420.0f + (i / 2) * 30.0f, s->w / 1.35f, s->h / 1.35f, 0, 0, 0,
                 0, 0, 1, 1);
            // Both belong to this pass alone; without these two calls every frame would leak eight
            // textures and surfaces.
            SDL_DestroyTexture(t);
            SDL_FreeSurface(s);
        }
        for (int i = 0; i < 54; ++i) {
            float x, y, rot;
            Scene::cardAt(i, frame, x, y, rot);
            const float u = (i % 9) / 9.0f, v = (i / 9) / 6.0f;
            rect(cardTex, x, y, 60, 90, rot, 30, 45, u, v, u + 1 / 9.0f, v + 1 / 6.0f);
        }
        // SDL may queue the drawing calls, and presenting carries out whatever is still waiting,
        // so the timed frame includes the actual pixel work.
        SDL_RenderPresent(r);
    }
};

void BM_TableFrame_Straightforward(benchmark::State& state) {
    Naive n;
    for (auto _ : state)
        n.draw();
}
BENCHMARK(BM_TableFrame_Straightforward)->Unit(benchmark::kMillisecond);

// Making one outlined label's picture (what a text change costs).
void BM_TextRasterise_Outlined(benchmark::State& state) {
    OffscreenCanvas canvas{W, H, STAGE_W, FONTS};
    auto stage = std::make_shared<Stage>(STAGE_W, STAGE_H);
    auto t = std::make_shared<TextField>(0, 0, "ジョーカーあまり", "MiguMix1PB", 15, 0xFFFFFF, true);
    t->setAutoSize(TextAutoSize::BothDirections);
    t->setFilter(Filter::makeGlow(0x000000, 1, 2, 2, 128));
    stage->addChild(t);
    int i = 0;
    for (auto _ : state) {
        // Colours alternate so that each pass differs from the one before. The first pass sets the
        // white the label already has, but nothing has been rendered yet, so its picture is made
        // then too. The time also includes drawing the frame.
        t->setColor((++i & 1) ? 0xFFFFFF : 0xFFFF00);  // a style change: the picture is made again
        canvas.render(*stage);
    }
}
BENCHMARK(BM_TextRasterise_Outlined)->Unit(benchmark::kMillisecond);

// Baking one card's glow at a phone's density (1080 pixels across): what a seat's highlight costs per card
// the first time it is shown.
void BM_HaloBake_Card1080(benchmark::State& state) {
    OffscreenCanvas canvas{1080, 1920, STAGE_W};
    auto stage = std::make_shared<Stage>(STAGE_W, 569.0f);
    Scene scene;
    auto card = std::make_shared<Image>(scene.cardTex[0]);
    card->setScale(0.5f);
    stage->addChild(card);
    int i = 0;
    for (auto _ : state) {
        // A new strength is a new halo.
        card->setFilter(
            Filter::makeGlow(0xFFFFFF, 0.9f, 2.0f, 2.0f, 2.0f + static_cast<float>(++i % 200) * 0.01f));
        canvas.render(*stage);
    }
}
BENCHMARK(BM_HaloBake_Card1080)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
