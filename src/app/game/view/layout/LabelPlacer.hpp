// Finds a free place for a text on the table: the nearest position to the wanted one whose box covers
// none of the boxes already taken and stays inside the table. Used for the seats' name labels, rank labels
// and forbidden-finish texts, which the seat layout alone would put on top of each other with many seats.
// All rectangles are in one space (the game layer's units).
#pragma once

#include <optional>
#include <vector>

#include "platform/display/Point.hpp"
#include "platform/display/Rectangle.hpp"

namespace talvane {

class LabelPlacer {
  public:
    // How far the search moves a box from its wanted place, and in what steps (units).
    static constexpr float REACH = 70.0f;
    // The reach for a text that may go further from its seat (a place label at the end of a game).
    static constexpr float FAR_REACH = 120.0f;
    static constexpr float STEP = 2.0f;
    // Kept between a placed box and the boxes taken before it (units).
    static constexpr float GAP = 1.0f;

    // The move to apply to `box` (its wanted place): none when it is free already; else the shortest move,
    // up or down first, then sideways, then both, that frees it inside `area`. When no move within `reach`
    // frees it, only the move that keeps it inside `area`.
    static Point clearOf(const Rectangle& box, const std::vector<Rectangle>& taken, const Rectangle& area,
                         float reach = REACH);
    // The same search; none when no move within REACH frees the box.
    static std::optional<Point> freeMove(const Rectangle& box, const std::vector<Rectangle>& taken,
                                         const Rectangle& area, float reach = REACH);
    // True when `a` and `b` overlap by more than a hair.
    static bool overlaps(const Rectangle& a, const Rectangle& b);
};

}  // namespace talvane
