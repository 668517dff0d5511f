// A seat's card chooser: picks one group of the playable lists (most Jokers first, each Joker slot in one case
// out of two) or passes. It sees nothing but the current lists.
#pragma once

#include "playingcards/Card.hpp"

namespace talvane {

class Player;
class CardManager;

class AI {
  public:
    AI(Player* player, CardManager* cardManager) : mPlayer(player), mCardManager(cardManager) {}
    // A group from the lists, or the pass list.
    CardList getDiscardCards();

  private:
    Player* mPlayer;
    CardManager* mCardManager;
};

}  // namespace talvane
