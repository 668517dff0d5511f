// PlayerViewLayout: the seat tables for two to eight seats.
#include "game/view/layout/PlayerViewLayout.hpp"

#include <algorithm>
#include <array>
#include <numbers>

#include "game/view/GameLayer.hpp"
#include "game/view/GameViewHost.hpp"
#include "game/view/PlayerView.hpp"

namespace talvane {

namespace {
// Seats on the left, top and right lines for each seat count (the bottom always holds seat 0).
struct Lines {
    // Each row adds up to one less than its seat count, because seat 0 takes the bottom.
    int left, top, right;
};
// Indexed directly by the seat count, so rows 0 and 1 are only padding. Six seats read {2, 1, 2}:
// two left, one top, two right, plus the bottom.
constexpr std::array<Lines, 9> LINES{
    {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 3, 0}, {0, 4, 0}, {2, 1, 2}, {2, 2, 2}, {2, 3, 2}}};

// The k-th of n places spread over `length` at spread s, centred.
float linePos(float length, float s, int n, int k) {
    // A spread under 1 draws the places towards the middle and one above 1 pushes them outwards.
    // With s = 0.8 and n = 2 they fall at 0.367 and 0.633 of the length; with s = 1.25 and n = 4
    // the outer two fall at 0.125 and 0.875.
    return length * s * static_cast<float>(k) / static_cast<float>(n + 1) + (length - length * s) / 2;
}
}  // namespace

float PlayerViewLayout::sideRotation(Side side) {
    constexpr float half = std::numbers::pi_v<float> / 2;
    switch (side) {
        case LEFT:
            return half;
        case TOP:
            return std::numbers::pi_v<float>;
        case RIGHT:
            return -half;
        default:
            return 0.0f;
    }
}

PlayerViewLayout::PlayerViewLayout(GameViewHost& host) : mHost(host) {}

std::vector<PlayerViewLayout::Place> PlayerViewLayout::calcPlaces(int playersNum, float w, float h) {
    std::vector<Place> places;
    if (playersNum < 2 || playersNum > 8) return places;
    const Lines lines = LINES[playersNum];
    // A short table gives the grid the height a smaller hand leaves.
    const bool shortTable = w > 0.0f && h < SHORT_TABLE_RATIO * w;
    places.push_back({BOTTOM, 0.5f * w, 0.76f * h, 0.905f * (shortTable ? SHORT_HAND_FACTOR : 1.0f),
                      sideRotation(BOTTOM)});

    const auto sideSpread = [](int n) { return n == 1 ? 1.2f : 0.8f; };
    const auto sideScale = [](int n) { return 0.6f * (n == 1 ? 1.0f : 0.8f); };
    for (int k = 1; k <= lines.left; ++k) {
        const int n = lines.left;
        places.push_back({LEFT, 0.0f, linePos(h, sideSpread(n), n, n - k + 1) - 0.13f * h, sideScale(n),
                          sideRotation(LEFT)});
    }
    constexpr std::array<float, 5> topSpread{0, 1.2f, 1.2f, 1.25f, 1.25f};
    constexpr std::array<float, 5> topScale{0, 1.0f, 0.9f, 0.78f, 0.7f};
    for (int k = 1; k <= lines.top; ++k) {
        const int n = lines.top;
        places.push_back(
            {TOP, linePos(w, topSpread[n], n, k), 0.03f * h, 0.6f * topScale[n], sideRotation(TOP)});
    }
    for (int k = 1; k <= lines.right; ++k) {
        const int n = lines.right;
        places.push_back(
            {RIGHT, w, linePos(h, sideSpread(n), n, k) - 0.13f * h, sideScale(n), sideRotation(RIGHT)});
    }
    return places;
}

// The deal is rounded up: four seats give 57 / 4 = 14. A larger hand already held wins over that
// figure.
int PlayerViewLayout::mostCards(int playersNum, const PlayerView& seat) {
    // The deal shares 52 cards and up to two Jokers; a hand only shrinks after it.
    const int dealt = playersNum > 0 ? (54 + playersNum - 1) / playersNum : 54;
    return std::max(dealt, static_cast<int>(seat.mCards.size()));
}

bool PlayerViewLayout::isShortTable(const Rectangle& area) {
    return area.width > 0.0f && area.height < SHORT_TABLE_RATIO * area.width;
}

void PlayerViewLayout::layout(const std::vector<std::shared_ptr<PlayerView>>& players) {
    auto layer = mHost.getGameLayer();
    const Rectangle area = mHost.getGameArea();
    const int count = static_cast<int>(players.size());
    const auto places = calcPlaces(count, area.width, area.height);
    const bool shortTable = isShortTable(area);
    const float bar = mHost.getTopBarHeight();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& seat = players[i];
        if (layer) layer->addChild(seat);
        if (i >= places.size()) continue;
        const Place& place = places[i];
        float y = place.y, scale = place.scale;
        if (place.side == TOP) {
            // Fans wholly below the bar (smaller ones on a short table): the room they leave goes to the
            // grid.
            if (shortTable) scale = std::min(scale, SHORT_TOP_SCALE);
            y = area.y + bar + BAR_GAP + PlayerView::fanReach(mostCards(count, *seat), scale).outer * scale;
        }
        seat->setX(place.x);
        seat->setY(y);
        seat->setScale(scale * (place.side == BOTTOM ? mHost.getHandScale() : 1.0f));
        seat->setRotation(place.rotation);
    }
    mHost.onSeatsPlaced();
}

}  // namespace talvane
