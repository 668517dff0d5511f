// LabelPlacer: a ring search of moves around the wanted place, nearest first.
#include "game/view/layout/LabelPlacer.hpp"

#include <algorithm>
#include <cmath>

namespace talvane {

namespace {

// Finds a small move that takes a box off a list of taken boxes while keeping it inside an area.
// The box is first brought into the area by intoArea, and freeMove then tries offsets around that
// base in growing rings, returning the first that is free. clearOf always gives a move, while
// freeMove returns none when the search fails.
Rectangle moved(const Rectangle& r, Point d) {
    return Rectangle{r.x + d.x, r.y + d.y, r.width, r.height};
}

// The 0.01 slack keeps float rounding from rejecting a box placed exactly on an edge.
bool inside(const Rectangle& r, const Rectangle& area) {
    return r.x >= area.x - 0.01f && r.y >= area.y - 0.01f && r.x + r.width <= area.x + area.width + 0.01f &&
           r.y + r.height <= area.y + area.height + 0.01f;
}

// The smallest move that brings `r` inside `area` (centred where it cannot fit).
Point intoArea(const Rectangle& r, const Rectangle& area) {
    // In an area from 0 to 100, a box of size 10 at -5 moves by 5 and one at 95 by -5; one of size
    // 120 is centred, starting at -10.
    auto axis = [](float pos, float size, float lo, float len) {
        if (size >= len) return lo + (len - size) / 2 - pos;
        if (pos < lo) return lo - pos;
        if (pos + size > lo + len) return lo + len - size - pos;
        return 0.0f;
    };
    return Point{axis(r.x, r.width, area.x, area.width), axis(r.y, r.height, area.y, area.height)};
}

}  // namespace

// Boxes that merely touch do not overlap; they must share more than 0.01 on both axes.
bool LabelPlacer::overlaps(const Rectangle& a, const Rectangle& b) {
    constexpr float HAIR = 0.01f;
    return a.x + HAIR < b.x + b.width && b.x + HAIR < a.x + a.width && a.y + HAIR < b.y + b.height &&
           b.y + HAIR < a.y + a.height;
}

Point LabelPlacer::clearOf(const Rectangle& box, const std::vector<Rectangle>& taken, const Rectangle& area,
                           float reach) {
    if (auto d = freeMove(box, taken, area, reach)) return *d;
    return intoArea(box, area);
}

std::optional<Point> LabelPlacer::freeMove(const Rectangle& box, const std::vector<Rectangle>& taken,
                                           const Rectangle& area, float reach) {
    const Point base = intoArea(box, area);
    auto isFree = [&](Point d) {
        const Rectangle r = moved(box, d);
        if (!inside(r, area)) return false;
        const Rectangle padded{r.x - GAP, r.y - GAP, r.width + 2 * GAP, r.height + 2 * GAP};
        return std::none_of(taken.begin(), taken.end(),
                            [&](const Rectangle& t) { return overlaps(padded, t); });
    };
    if (isFree(base)) return base;
    const int steps = static_cast<int>(reach / STEP);
    // Rings of growing distance; on each ring vertical moves first, then horizontal, then diagonal.
    for (int k = 1; k <= steps; ++k) {
        const float s = k * STEP;
        for (Point d : {Point{0, s}, Point{0, -s}, Point{s, 0}, Point{-s, 0}, Point{s, s}, Point{-s, s},
                        Point{s, -s}, Point{-s, -s}}) {
            const Point at{base.x + d.x, base.y + d.y};
            if (isFree(at)) return at;
        }
    }
    return std::nullopt;
}

}  // namespace talvane
