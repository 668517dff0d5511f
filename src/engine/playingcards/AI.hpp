// A seat's card chooser. The plain chooser picks one group of the playable lists at random (most Jokers
// first, each Joker slot in one case out of two) or passes, seeing nothing but the current lists; a computer
// seat at the strong level asks the engine's strong search instead.
#pragma once

#include "playingcards/Card.hpp"
#include "playingcards/proc/CardGroup.hpp"

namespace talvane {

class Player;
class CardManager;

class AI {
  public:
    AI(Player* player, CardManager* cardManager) : mPlayer(player), mCardManager(cardManager) {}
    // A group from the lists, or the pass list.
    CardList getDiscardCards();
    // The same choice as the group of the current lists itself (valid until they are rebuilt), or nullptr
    // for a pass.
    const CardGroup* chooseGroup();
    // The plain chooser's choice, whatever the level: a group of the current lists, or nullptr for a pass.
    const CardGroup* plainChoice();

  private:
    Player* mPlayer;
    CardManager* mCardManager;
};

}  // namespace talvane
