// One seat: type, hand, pass count, finished state, forbidden-finish reasons and the rank carried from the
// last game.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/AI.hpp"
#include "playingcards/Card.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane {

class CardManager;

class Player {
  public:
    static constexpr int32_t TYPE_NONE = 0;
    static constexpr int32_t TYPE_HUMAN = 1;
    static constexpr int32_t TYPE_CPU = 2;
    static constexpr int32_t TYPE_LAN = 3;

    // Rank names, translated once on first use.
    static const std::string& RANK_NONE();
    static const std::string& RANK_FIRST();
    static const std::string& RANK_SECOND();
    static const std::string& RANK_NORMAL();
    static const std::string& RANK_LAST2();
    static const std::string& RANK_LAST1();

    Player(std::string name, CardManager* cardManager, int32_t playerType = TYPE_CPU);

    CardList& getCards() { return mCards; }
    const CardList& getCards() const { return mCards; }
    int32_t getType() const { return mType; }
    const std::string& getName() const { return mName; }
    const std::vector<std::string>& getKinshiAgaris() const { return mKinshiAgaris; }
    void addKinshiAgari(const std::string& reason) { mKinshiAgaris.push_back(reason); }
    void setPlayerType(int32_t type);
    void setName(std::string name) { mName = std::move(name); }
    int32_t getId() const { return mId; }
    void setId(int32_t id) { mId = id; }
    bool isComplete() const { return mIsComplete; }
    void setComplete(bool c) { mIsComplete = c; }
    int32_t getPassCounter() const { return mPassCounter; }
    void incPassCounter() { ++mPassCounter; }
    const std::string& getRank() const { return mRank; }
    void setRank(std::string rank) { mRank = std::move(rank); }
    bool isHuman() const { return mType == TYPE_HUMAN; }

    void reset();
    // The cards the seat plays for text: its chooser's choice for a computer seat or for "auto",
    // otherwise the named cards of its hand sorted by rank; nothing when a card is not in the hand.
    std::optional<CardList> getDiscardCards(const std::string& text);
    // The cards `text` names in the hand, sorted as a play lists them (or the pass list), whoever the seat
    // is; nothing when a card is not in the hand.
    std::optional<CardList> findDiscardCards(const std::string& text) const;
    // Whether getDiscardCards(text) is the chooser's choice.
    bool playsByChooser(const std::string& text) const { return mType != TYPE_HUMAN || text == "auto"; }
    AI& getAI() { return *mAI; }
    bool doDiscard7(int32_t number, int32_t suit);
    bool doDiscard(CardList& cards);
    // Marks the seat finished when its hand is empty, or out when only Jokers are left.
    void updateIsComplete();
    // Puts the seat out: Jokers out of play, every other card onto the table.
    void doGameOver();

    PlayerPublicView toJSON() const;
    // The same view written into v, reusing its strings' storage.
    void fillPublicView(PlayerPublicView& v) const;
    nlohmann::json save() const;
    // Applies a seat record that was already checked for consistency.
    bool load(const nlohmann::json& obj);

  private:
    CardManager* mCardManager;
    int32_t mId = -1;
    int32_t mType = TYPE_NONE;
    bool mIsComplete = false;
    std::unique_ptr<AI> mAI;
    std::string mName;
    int32_t mPassCounter = 0;
    CardList mCards;
    std::string mRank;
    std::vector<std::string> mKinshiAgaris;
};

}  // namespace talvane
