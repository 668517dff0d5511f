// Owns the 54 large card views of a table scene and its grid. The views are built five per 1 ms step off
// the host's clock; when all are made the grid is built, added to the game layer and laid out, and the
// completion callback runs 1 ms later. Nothing here may be used before that callback.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/view/CardView.hpp"
#include "game/view/DiscardView.hpp"
#include "platform/time/Timer.hpp"

namespace talvane {

class GameViewHost;

class CardViewManager {
  public:
    static constexpr int CARDS_PER_STEP = 5;
    static constexpr double STEP_SECONDS = 0.001;

    // The host must outlive the manager. Starts the creation at once.
    CardViewManager(GameViewHost& host, std::function<void()> onComplete);
    CardViewManager(const CardViewManager&) = delete;
    CardViewManager& operator=(const CardViewManager&) = delete;

    const std::vector<std::shared_ptr<CardView>>& getCards() const { return mCards; }
    std::shared_ptr<DiscardView> getDiscardView() const { return mDiscardView; }
    bool isCreated() const { return mCreated; }

    // Grid cleared; every card view off its parent, at (0, 0) and reset.
    void reset();
    // Stacks the deck pile: the first 52 + jokerNum views into the game layer.
    void layoutCards(int jokerNum);
    // Places the grid at (0.5, 0.38) of the game area at GRID_SCALE; where the host gives a room for it,
    // centred in the room at the largest scale up to GRID_SCALE that fits it (MIN_GRID_SCALE at least).
    void recalcLayout();
    static constexpr float GRID_SCALE = 0.6f;
    static constexpr float MIN_GRID_SCALE = 0.3f;
    // Every card built so far and the grid take their faces from the host's textures again (the deck's
    // colours changed); where they are and how they show stays.
    void retexture();

    // Entry suit x 13 + num - 1; null when out of range.
    std::shared_ptr<CardView> getCardView(int num, int suit) const;
    // "pass" gives the pass card; otherwise the view named by the first three characters (null for none).
    // With isWriteJokerBehaveStr the view records the card a Joker string names (or none); without it the
    // record is cleared.
    std::shared_ptr<CardView> getCardViewFromString(const std::string& str,
                                                    bool isWriteJokerBehaveStr = false);
    // None for an empty list; else the views in order (strings that name no card are skipped).
    std::optional<std::vector<std::shared_ptr<CardView>>> getCardViewsFromStringArray(
        const std::vector<std::string>& strs, bool isWriteJokerBehaveStr = false);

  private:
    void step();
    void buildDiscardView();

    GameViewHost& mHost;
    std::function<void()> mOnComplete;
    std::vector<int> mQueue;  // consumed from the back
    std::vector<std::shared_ptr<CardView>> mCards;
    std::shared_ptr<DiscardView> mDiscardView;
    Timer mTimer;
    bool mCreated = false;
};

}  // namespace talvane
