// The seats of one table: turn order, plays and passes, the pass limit, finishing order, Joker steps, score
// update.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/Card.hpp"
#include "playingcards/PlayerRank.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane {

class Player;
class JsonCmd;
class RecvDataDiscard;
class TalvaneGameEngine;

class PlayerManager {
  public:
    static constexpr int32_t TURN_TYPE_LEFT = 1;
    static constexpr int32_t TURN_TYPE_RIGHT = -1;
    static constexpr int32_t MAX_PLAYERS = 8;

    explicit PlayerManager(TalvaneGameEngine* gameEngine);
    ~PlayerManager();

    void createPlayers(int32_t num = 4);
    void reset();
    int32_t setStartPlayer();
    bool doDiscard7(JsonCmd& jsonCmd);
    bool doDiscard(JsonCmd& jsonCmd);
    // As doDiscard with the parameters [current id, "auto"], without writing them into the record.
    bool doDiscardAuto(JsonCmd& jsonCmd);
    bool doDiscardJokerBehave(JsonCmd& jsonCmd);
    bool doDiscardJokerReciveAsk(JsonCmd& jsonCmd);
    // Moves the turn to the next unfinished seat; nothing when at most one seat is left.
    Player* nextTurn();
    bool isGameComplete() const;
    // A quiet step of "gSkip" leaves its play reply's card strings out (the next step replaces the reply);
    // this writes them when the reply is the record's answer after all. Nothing when reply is not the one.
    void fillPendingPlay(RecvDataDiscard* reply);

    Player* getCurrentPlayer() const;
    Player* getPlayerById(int32_t id) const;
    Player* getHumanPlayer() const;
    int32_t getPlayersNum() const { return static_cast<int32_t>(mPlayers.size()); }
    Player* getPlayerFromRank(const std::string& rank) const;
    Player* getPlayerHaveCard(int32_t number, int32_t suit) const;
    Player* getPlayerHaveCardFromCardStr(const std::string& cardStr) const;
    Player* getNextPlayer(Player* player) const;
    std::optional<std::string> getNextPlayerRank(const Player* player, bool isNumber) const;
    std::vector<int32_t> getNextPlayersRankIds() const { return mNextPlayerRank.getRankIds(); }
    std::string showNextPlayersRank() const { return mNextPlayerRank.showRanks(); }
    std::vector<PlayerPublicView> getJsonPlayersInf(const nlohmann::json& params) const;
    // Every seat's view, written into out (its elements' storage reused).
    void fillPlayersInf(std::vector<PlayerPublicView>& out) const;

    const std::vector<std::unique_ptr<Player>>& getPlayers() const { return mPlayers; }
    int32_t getCurrentIdx() const { return mCurrentIdx; }
    int32_t getTurnType() const { return mTurnType; }
    int32_t getPlayerCompleteCount() const { return mPlayerCompleteCount; }
    PlayerRank& getPlayerRank() { return mNextPlayerRank; }
    const PlayerRank& getPlayerRank() const { return mNextPlayerRank; }
    CardList& getAskJokerCards() { return mAskJokerCards; }
    std::vector<int32_t>& getAskJokerPlayerIds() { return mAskJokerPlayerIds; }
    const CardList& getAskJokerCards() const { return mAskJokerCards; }
    const std::vector<int32_t>& getAskJokerPlayerIds() const { return mAskJokerPlayerIds; }

    nlohmann::json save() const;
    // Applies a seats record that was already checked for consistency.
    bool load(const nlohmann::json& obj);

    // The points a finish with rank title `rank` ("１位" ... "最下位") is worth; none for another text.
    static std::optional<int32_t> pointsForRank(const std::string& rank);
    // The points added on a first place that extends a run of first places (the run now 2 or more).
    static constexpr int32_t FIRST_STREAK_BONUS = 10;

  private:
    // The play of player (the current seat) given as "auto", "pass" or card strings: checks, table, reply,
    // line.
    // asGiven: the cards of cardsText are played whoever the seat is (a precomputed choice).
    bool discardBy(JsonCmd& jsonCmd, Player& player, const std::string& cardsText, bool asGiven = false);
    void updatePlayerComplete(Player* player);
    void updateScore();
    // The score update itself; runs inside the score store's write transaction, on freshly read values.
    void updateScoreFromStore();
    int32_t indexOf(const Player* player) const;

    std::vector<std::unique_ptr<Player>> mPlayers;
    int32_t mCurrentIdx = 0;
    int32_t mTurnType = TURN_TYPE_LEFT;
    PlayerRank mNextPlayerRank;
    int32_t mPlayerCompleteCount = 0;
    TalvaneGameEngine* mGameEngine;
    CardList mAskJokerCards;
    std::vector<int32_t> mAskJokerPlayerIds;
    // Scratch of discardBy, kept for its capacity: the group played.
    CardList mPlay;
    // The last play's line ("Discard OK, ..."), where each card string of the play starts and ends, and the
    // reply still waiting for those strings (see fillPendingPlay).
    struct PlayLine {
        static constexpr size_t MAX = 64 + 4 * Card::MAX_TEXT;
        char text[MAX];
        size_t size = 0;
        std::array<std::pair<uint16_t, uint16_t>, 4> cards{};
        size_t cardCount = 0;
        RecvDataDiscard* pendingReply = nullptr;
    };
    PlayLine mPlayLine;
};

}  // namespace talvane
