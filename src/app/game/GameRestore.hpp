// Puts a saved game back on a new table, silently and with no animation of what already happened: the
// seats and their hands, the grid (Jokers first, so a card played since on a Joker's slot lies above it),
// the current seat, the tunnel and rank labels, and then the game goes on from its saved state through the
// turn loop's own entry points (the next turn, the Joker question, or the result of a finished game).
#pragma once

namespace talvane {

class TableEngine;
class TableHost;
class TurnLoop;
class RecvDataLoad;

class GameRestore {
  public:
    GameRestore(TableEngine& engine, TableHost& host, TurnLoop& turns)
        : mEngine(engine), mHost(host), mTurns(turns) {}

    // Resets the table and sends "load". False when nothing could be loaded and a fresh game was dealt
    // instead; true otherwise (a saved game that had not begun is dealt afresh too).
    bool load();

  private:
    void dealHands(const RecvDataLoad& data);
    void refillGrid(const RecvDataLoad& data);
    // The current seat, the tunnel and rank labels; then the game goes on from its state.
    void resume(const RecvDataLoad& data);

    TableEngine& mEngine;
    TableHost& mHost;
    TurnLoop& mTurns;
};

}  // namespace talvane
