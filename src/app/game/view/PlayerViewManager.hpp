// The seats in screen order (the human first, then the others in the engine's turn order): creating and
// laying them out, dealing the deck pile into them, the current seat, raising and lowering the human's
// selected cards, and finding the human's card under a touch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/view/PlayerView.hpp"
#include "game/view/layout/PlayerViewLayout.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Rectangle.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane {

class GameViewHost;

class PlayerViewManager {
  public:
    static constexpr double SELECT_ANIMATION_TIME = 0.22;
    // The deal: first card at 1.5 s, each card 0.25 s, the next one 0.02 s later.
    static constexpr double DEAL_START_TIME = 1.5;
    static constexpr double DEAL_MOVE_TIME = 0.25;
    static constexpr double DEAL_INTERVAL = 0.02;

    // The host must outlive the manager.
    explicit PlayerViewManager(GameViewHost& host);

    // 0xFFFF00 first, 0xFFD700 second, 0xFFA500 second to last, 0xFF0000 last, white otherwise.
    static uint32_t getRankColor(const std::string& rank);

    PlayerView* getCurrentPlayerView() const { return mCurrentPlayerView; }
    const std::vector<std::shared_ptr<PlayerView>>& getPlayers() const { return mPlayers; }
    int getPlayersNum() const { return static_cast<int>(mPlayers.size()); }
    // The first seat in screen order; null without seats.
    std::shared_ptr<PlayerView> getHumanPlayer() const;
    std::shared_ptr<PlayerView> getPlayerById(int id) const;
    int getPlayerIdxById(int id) const;
    int getPlayerIdByIdx(int idx) const;

    // No current seat; every seat at (0, 0) and reset.
    void reset();
    // One seat per record (reusing seats by position), rotated so the human comes first, then laid out.
    void createPlayers(const std::vector<PlayerPublicView>& players);
    // Deals every record's cards into its seat and runs the sweeps on the shared animation timeline.
    void deal(const std::vector<PlayerPublicView>& players, std::function<void()> onComplete = nullptr);
    void showPlayerViewInfo();
    // The table where labels may go: the game area below the host's top bar (game layer units).
    Rectangle tableArea() const;
    // The seats' name labels on display, in the game layer's units.
    std::vector<Rectangle> labelBoxes() const;
    // The boxes of every card on display, in the game layer's units: the cards in the seats' hands, the
    // cards on the grid and the computer seats' card counts. A text kept off them covers no card.
    std::vector<Rectangle> cardBoxes() const;
    // The box for the grid (game layer units) on a short table: as large as it fits, up to the grid's
    // usual scale, centred across, between the top seats (fans, and labels where showPlayerViewInfo puts
    // them) and the human's label, GRID_ROOM_GAP units from each; a top label over the Joker slots keeps
    // above those too. None before the seats exist.
    std::optional<Rectangle> gridRoom() const;
    static constexpr float GRID_ROOM_GAP = 3.0f;
    // Where an upright callout of the seat (its pivot at its centre) goes, in the game layer's units:
    // `towardsMiddle` seat units from the seat's origin along the seat's up direction (towards the
    // table's middle for every side), then moved in so that it lies whole inside tableArea().
    Point calloutPlace(const PlayerView& seat, const DisplayObject& callout,
                       float towardsMiddle = -60.0f) const;
    static constexpr float GRID_SCALE_STEP = 0.01f;
    void setTurn(int playerId);
    void selectCardAnimation(const std::shared_ptr<CardView>& card, double time = SELECT_ANIMATION_TIME,
                             double delay = 0.0);
    // Nothing while input is disabled.
    void unSelectCardsAnimation(const std::vector<std::shared_ptr<CardView>>& cards,
                                double time = SELECT_ANIMATION_TIME, double delay = 0.0);
    void unSelectCardsAnimation(const std::shared_ptr<CardView>& card, double time = SELECT_ANIMATION_TIME,
                                double delay = 0.0);
    // The human's card under a stage point (the topmost one); null when none.
    std::shared_ptr<CardView> getMouseDownCard(Point global) const;
    void recalcLayout();
    // The human's hand follows a new hand size (the host's getHandScale): the seats are placed anew with
    // their labels and the turn kept, the hand at once. True when they were; false when the size held.
    bool fitHandScale();

  private:
    GameViewHost& mHost;
    std::vector<std::shared_ptr<PlayerView>> mPlayers;
    PlayerView* mCurrentPlayerView = nullptr;
    PlayerViewLayout mPlayerViewLayout;
};

}  // namespace talvane
