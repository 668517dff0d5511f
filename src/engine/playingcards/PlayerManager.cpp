// Seats, turns, plays and passes, finishing, the Joker steps and the score update.
#include "playingcards/PlayerManager.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Const/KinshiAgariType.hpp"
#include "playingcards/Const/PlayerNames.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/json/ParamReader.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscard7.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "playingcards/strong/StrongAI.hpp"

namespace talvane {

// Keeps the seats of a game and applies their moves. createPlayers() and reset() prepare the
// table, setStartPlayer() picks the first seat, plays go through discardBy(), and nextTurn() moves
// on. A play that ends a seat leads to updatePlayerComplete(), which ranks it and, once at most
// one seat is left, closes the game and books the human's score. A card that a Joker stood for
// takes two steps: doDiscardJokerBehave() plays it and queues a question, which
// doDiscardJokerReciveAsk() answers. Results leave through the JsonCmd.
PlayerManager::PlayerManager(TalvaneGameEngine* gameEngine) : mGameEngine(gameEngine) {}

PlayerManager::~PlayerManager() = default;

// Compares addresses, not ids; -1 means the pointer is not one of the current seats.
int32_t PlayerManager::indexOf(const Player* player) const {
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        if (mPlayers[i].get() == player) return static_cast<int32_t>(i);
    }
    return -1;
}

void PlayerManager::createPlayers(int32_t num) {
    // Too small a number leaves seats, ranks and the score untouched.
    if (num < 2) return;
    num = std::min(num, MAX_PLAYERS);
    // Read before mNextPlayerRank.reset() below, which is why the value is kept in a local.
    const bool orderComplete = mNextPlayerRank.isRankComplete();
    // Ends the human's run of first places; no write (and no transaction) when the run is already 0.
    auto breakRun = [] {
        Score& sc = Score::i();
        if (sc.get(Score::CURRENT_FIRST_RENZOKU_NUM) != 0) sc.set(Score::CURRENT_FIRST_RENZOKU_NUM, 0);
    };
    // A game left unfinished breaks the human's run of first places, also when its seats are dropped below.
    if (!orderComplete) breakRun();
    if (!orderComplete && num != getPlayersNum()) mPlayers.clear();
    for (auto& p : mPlayers) {
        // Seats start the new game with the rank they earned, but only from a finished order;
        // after an abandoned game they are all normal.
        std::string rank = Player::RANK_NORMAL();
        if (orderComplete) {
            if (auto r = mNextPlayerRank.getRank(p.get())) rank = *r;
        }
        p->setRank(rank);
        // A human who did not come first loses the run here, even if the score still holds one.
        if (p->isHuman() && rank != Player::RANK_FIRST()) breakRun();
    }
    mNextPlayerRank.reset();
    while (getPlayersNum() < num) {
        // Only an empty table gets a human, so after clear() with num 4 the result is one human
        // with id 0 and three computer seats with ids 1 to 3.
        const int32_t type = mPlayers.empty() ? Player::TYPE_HUMAN : Player::TYPE_CPU;
        int32_t id = 0;
        // Finds the lowest free id: with seats 0, 1 and 3 the new seat gets 2.
        while (getPlayerById(id))
            ++id;
        auto p = std::make_unique<Player>(PlayerNames::i().getName(id), mGameEngine->getCardManager(), type);
        p->setId(id);
        p->setRank(Player::RANK_NORMAL());
        mPlayers.push_back(std::move(p));
    }
    // Walks from the back so that erasing a seat does not shift the ones still to be visited.
    // Humans and seats with a special rank are kept, so that rank is not lost.
    for (size_t i = mPlayers.size(); getPlayersNum() > num && i-- > 0;) {
        Player* p = mPlayers[i].get();
        if (p->getType() == Player::TYPE_CPU && p->getRank() == Player::RANK_NORMAL())
            mPlayers.erase(mPlayers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Uses the real count and not num, because too few removable seats can leave more than num at
    // the table.
    mNextPlayerRank.setNum(getPlayersNum());
    // Turn order is the order of mPlayers, so a seat that filled a gap in the ids has to move from
    // the end to its place.
    std::stable_sort(mPlayers.begin(), mPlayers.end(),
                     [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    // The seat list may have become shorter than the old index.
    mCurrentIdx = std::clamp(mCurrentIdx, 0, std::max(0, getPlayersNum() - 1));
}

void PlayerManager::reset() {
    // Must come before the seats' own reset(), which reads their names from the chosen table.
    PlayerNames::i().setType(Setting::i().get(Setting::NAME_TYPE));
    mCurrentIdx = 0;
    mTurnType = TURN_TYPE_LEFT;
    mPlayerCompleteCount = 0;
    for (auto& p : mPlayers)
        p->reset();
    mAskJokerCards.clear();
    mAskJokerPlayerIds.clear();
}

int32_t PlayerManager::setStartPlayer() {
    Player* start = nullptr;
    const int32_t rule = Rule::i().get(Rule::START);
    // A rule in this range doubles as the suit of the 7 to look for. The search covers hands, so
    // it has to run after dealing and before doDiscard7() puts the 7s on the table.
    if (rule >= Rule::START_S7 && rule <= Rule::START_D7) {
        start = getPlayerHaveCard(7, rule);
    } else if (rule == Rule::START_LAST1) {
        start = getPlayerFromRank(Player::RANK_LAST1());
    }
    // Nobody may hold the card or have the last rank, for instance in a first game where the ranks
    // are normal. Then the human starts, or the first seat if there is no human.
    if (!start) start = getHumanPlayer();
    if (!start && !mPlayers.empty()) start = mPlayers.front().get();
    if (!start) return -1;
    mCurrentIdx = indexOf(start);
    return start->getId();
}

// Takes the 7s out of the hands suit by suit, in the order the rules give, whoever's turn it is. A
// 7 that nobody holds is skipped, so the reply can be empty while the result is still true.
bool PlayerManager::doDiscard7(JsonCmd& jsonCmd) {
    auto reply = std::make_shared<RecvDataDiscard7>();
    std::string line = _("7出し:");
    bool first = true;
    for (int32_t suit : Rule::i().getCardSuitOrders()) {
        Player* holder = getPlayerHaveCard(7, suit);
        if (!holder || !holder->doDiscard7(7, suit)) continue;
        const std::string card = Card::getCardString(7, suit);
        // playerIds and cardStrs run in parallel: the same index names a holder and the card
        // played.
        reply->playerIds.push_back(holder->getId());
        reply->cardStrs.push_back(card);
        if (!first) line += ",";
        line += "id:";
        line += std::to_string(holder->getId());
        line += ' ';
        line += card;
        first = false;
    }
    jsonCmd.recvData = reply;
    jsonCmd.messages.push_back(line);
    return true;
}

bool PlayerManager::doDiscard(JsonCmd& jsonCmd) {
    Player* current = getCurrentPlayer();
    if (!current) {
        jsonCmd.messages.push_back(_("NG,順番が違う"));
        return false;
    }
    // [id, cards, "chosen"]: a choice made for a strong seat away from the engine (StrongRequest), played as
    // given when it is one of the seat's groups.
    const bool chosen = jsonCmd.params.is_array() && jsonCmd.params.size() == 3 &&
                        ParamReader::asText(jsonCmd.params[2]) == StrongRequest::CHOSEN;
    if (!chosen && (!jsonCmd.params.is_array() || jsonCmd.params.size() != 2)) {
        jsonCmd.params = nlohmann::json::array();
        jsonCmd.params.push_back(current->getId());
        jsonCmd.params.push_back("auto");
    }
    if (ParamReader::asInteger(jsonCmd.params[0]) != current->getId()) {
        jsonCmd.messages.push_back(_("NG,順番が違う"));
        return false;
    }
    if (chosen && !current->isHuman() && !mGameEngine->getStrongAI().playsStrong(*current)) {
        jsonCmd.messages.push_back("NG,a chosen play is only for a seat of the strong level");
        return false;
    }
    return discardBy(jsonCmd, *current, ParamReader::asText(jsonCmd.params[1]), chosen);
}

// Plays the chooser's move for the current seat like the default of doDiscard(), but leaves the
// record's params as they were.
bool PlayerManager::doDiscardAuto(JsonCmd& jsonCmd) {
    Player* current = getCurrentPlayer();
    if (!current) {
        jsonCmd.messages.push_back(_("NG,順番が違う"));
        return false;
    }
    static const std::string AUTO = "auto";
    return discardBy(jsonCmd, *current, AUTO);
}

bool PlayerManager::discardBy(JsonCmd& jsonCmd, Player& player, const std::string& cardsText, bool asGiven) {
    Player* current = &player;
    CardManager* cm = mGameEngine->getCardManager();
    CardList& group = mPlay;
    if (!asGiven && current->playsByChooser(cardsText)) {
        // The chooser picks a group of the lists themselves: nothing to match.
        const CardGroup* chosen = current->getAI().chooseGroup();
        if (chosen)
            group.assign(chosen->begin(), chosen->end());
        else
            group.assign(Card::getPathCards().begin(), Card::getPathCards().end());
    } else {
        auto cards = asGiven ? current->findDiscardCards(cardsText) : current->getDiscardCards(cardsText);
        if (!cards) {
            jsonCmd.messages.push_back(_("NG,パラメータ異常(カードがない)"));
            return false;
        }
        if (isPassList(*cards)) {
            group.assign(cards->begin(), cards->end());
        } else if (const CardGroup* matched = cm->findGroup(*cards, false)) {
            group.assign(matched->begin(), matched->end());
        } else {
            jsonCmd.messages.push_back(_("NG,カードがマッチしない"));
            return false;
        }
    }
    const bool pass = isPassList(group);
    if (pass) {
        current->incPassCounter();
        const int32_t nPass = Rule::i().get(Rule::PASS_NUM);
        if (nPass != Rule::PASS_NUM_UNLIMITED && current->getPassCounter() > nPass) {
            current->doGameOver();
            current->addKinshiAgari(KinshiAgariType::PASS_OVER());
        }
    } else if (!current->doDiscard(group)) {
        jsonCmd.messages.push_back("NG,Discard失敗");
        return false;
    }
    current->updateIsComplete();
    if (current->isComplete()) updatePlayerComplete(current);

    // The record's previous play reply is reused when nobody else holds it (the steps of "gSkip").
    RecvDataDiscard* reply = nullptr;
    if (const RecvDataBase* held = jsonCmd.recvData.get();
        held && jsonCmd.recvData.use_count() == 1 && typeid(*held) == typeid(RecvDataDiscard))
        reply = static_cast<RecvDataDiscard*>(jsonCmd.recvData.get());
    if (!reply) {
        auto made = std::make_shared<RecvDataDiscard>();
        reply = made.get();
        jsonCmd.recvData = std::move(made);
    }
    reply->playerId = current->getId();
    reply->passCounter = current->getPassCounter();
    PlayLine& pl = mPlayLine;
    char* out = pl.text;
    auto put = [&out](std::string_view t) {
        std::memcpy(out, t.data(), t.size());
        out += t.size();
    };
    put("Discard OK, id: ");
    out = std::to_chars(out, out + 16, current->getId()).ptr;
    put(" cards: ");
    pl.cardCount = std::min(group.size(), pl.cards.size());
    for (size_t i = 0; i < pl.cardCount; ++i) {
        if (i) *out++ = ' ';
        const char* from = out;
        out = group[i]->writeTo(out);
        pl.cards[i] = {static_cast<uint16_t>(from - pl.text), static_cast<uint16_t>(out - pl.text)};
    }
    pl.size = static_cast<size_t>(out - pl.text);
    jsonCmd.messages.push_back(std::string_view(pl.text, pl.size));
    pl.pendingReply = reply;
    if (!mGameEngine->isQuietStep()) fillPendingPlay(reply);
    return true;
}

void PlayerManager::fillPendingPlay(RecvDataDiscard* reply) {
    PlayLine& pl = mPlayLine;
    // Fills just the reply of the latest play, since the line buffer is overwritten by the next
    // one. Another reply, or a second call for the same one, changes nothing.
    if (!reply || reply != pl.pendingReply) return;
    pl.pendingReply = nullptr;
    reply->discardCards.resize(pl.cardCount);
    for (size_t i = 0; i < pl.cardCount; ++i)
        reply->discardCards[i].assign(pl.text + pl.cards[i].first, pl.text + pl.cards[i].second);
}

// Makes the seat that holds the real card play it in the place of the first waiting Joker. That
// seat is then queued to be asked about the Joker, in the order the Jokers were laid.
bool PlayerManager::doDiscardJokerBehave(JsonCmd& jsonCmd) {
    CardManager* cm = mGameEngine->getCardManager();
    CardList& temp = cm->getTempJokerCards();
    if (temp.empty()) {
        jsonCmd.messages.push_back("JB:JBカードがない");
        return false;
    }
    Card* joker = temp.front();
    const std::string behaveStr =
        Card::getCardString(joker->getJokerBehaveNumber(), joker->getJokerBehaveSuit());
    Player* holder = getPlayerHaveCard(joker->getJokerBehaveNumber(), joker->getJokerBehaveSuit());
    if (!holder) {
        jsonCmd.messages.push_back("JB:NG,プレイヤーが見つからない");
        return false;
    }
    // Cannot be null: the holder was found by the same search for the same number and suit.
    Card* card =
        CardManager::findCard(joker->getJokerBehaveNumber(), joker->getJokerBehaveSuit(), holder->getCards());
    CardList one{card};
    if (!holder->doDiscard(one)) {
        jsonCmd.messages.push_back("JB:NG,プレイヤーが見つからない");
        return false;
    }
    // The Joker leaves the waiting list only after the play succeeded, so a failed step keeps it
    // there.
    temp.erase(temp.begin());
    mAskJokerCards.push_back(joker);
    // Pushed together with the Joker above: equal positions in the two lists form one question.
    // Whether the holder is finished is not decided yet, because taking the Joker would change the
    // hand.
    mAskJokerPlayerIds.push_back(holder->getId());

    auto reply = std::make_shared<RecvDataDiscardJokerBehave>();
    reply->playerId = holder->getId();
    reply->jokerCardStr = joker->print();
    reply->jokerBehaveCardStr = behaveStr;
    jsonCmd.recvData = reply;
    jsonCmd.messages.push_back("JB:Discard OK, id: " + std::to_string(holder->getId()) +
                               " cards: " + behaveStr);
    return true;
}

// Settles the oldest question: the Joker goes to the seat's hand or out of play. The checks come
// before the first change to the queues, so a refused answer leaves the question pending.
bool PlayerManager::doDiscardJokerReciveAsk(JsonCmd& jsonCmd) {
    if (mAskJokerCards.empty()) {
        jsonCmd.messages.push_back("JRA:NG,mAskJokerCardsが0");
        return false;
    }
    if (mAskJokerPlayerIds.empty()) {
        jsonCmd.messages.push_back("JRA:NG,mAskJokerPlayerIds");
        return false;
    }
    // Without the three parameters the answer is the first pending question's seat and Joker, and "false".
    const bool given = jsonCmd.params.is_array() && jsonCmd.params.size() == 3;
    const int32_t id = given ? ParamReader::leadingDigits(jsonCmd.params[0]) : mAskJokerPlayerIds.front();
    const std::string cardStr =
        given ? ParamReader::asText(jsonCmd.params[1]) : mAskJokerCards.front()->print();
    // The record shows the answer taken, unless a step of "gSkip" (which gives the record its own back).
    if (!given && !mGameEngine->isNestedCommand())
        jsonCmd.params = nlohmann::json::array({id, cardStr, "false"});
    bool taken = false;
    const int32_t rule = Rule::i().get(Rule::JOKER_RECEIVE_TYPE);
    // The rule can fix the outcome and then overrides the answer given. Otherwise only the word
    // "true", in upper or lower case, takes the Joker.
    if (rule == Rule::JOKER_RECIEVE_TYPE_NO) {
        taken = false;
    } else if (rule == Rule::JOKER_RECIEVE_TYPE_YES) {
        taken = true;
    } else if (given) {
        std::string answer = ParamReader::asText(jsonCmd.params[2]);
        std::transform(answer.begin(), answer.end(), answer.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        taken = answer == "true";
    }
    Player* seat = getPlayerById(id);
    if (!seat) {
        jsonCmd.messages.push_back("JRA:NG,プレイヤーが見つからない");
        return false;
    }
    // Questions are answered strictly in order, so naming a seat further back in the queue is
    // refused.
    if (id != mAskJokerPlayerIds.front()) {
        jsonCmd.messages.push_back("JRA:NG,playerIdが違う");
        return false;
    }
    if (cardStr != mAskJokerCards.front()->print()) {
        jsonCmd.messages.push_back("JRA:NG,カードが違う");
        return false;
    }
    const int32_t suit = Card::getSuitFromCardStr(cardStr), number = Card::getNumberFromCardStr(cardStr);
    if (!CardManager::findCard(number, suit, mAskJokerCards)) {
        jsonCmd.messages.push_back("JRA:NG,jokerが見つからない");
        return false;
    }
    Card* joker = mAskJokerCards.front();
    // Both queues drop their front entry together to stay paired.
    mAskJokerCards.erase(mAskJokerCards.begin());
    mAskJokerPlayerIds.erase(mAskJokerPlayerIds.begin());
    joker->reset();
    CardManager* cm = mGameEngine->getCardManager();
    if (taken) {
        seat->getCards().push_back(joker);
        CardManager::sortCards(seat->getCards(), true, false);
    } else {
        cm->getUsedJokerCards().push_back(joker);
    }
    // Skipping a seat that is already finished keeps it from being counted and ranked twice. A
    // seat that played its last card and then takes the Joker holds nothing but a Joker, so
    // updateIsComplete() puts it out.
    if (!seat->isComplete()) {
        seat->updateIsComplete();
        if (seat->isComplete()) updatePlayerComplete(seat);
    }
    // The hand after the completion check: empty when the Joker taken put the seat out.
    const bool humanTook = taken && seat->isHuman();
    std::vector<std::string> humanCards;
    if (humanTook) humanCards = Card::getCardStringArray(seat->getCards());

    auto reply = std::make_shared<RecvDataDiscardJokerReciveAsk>();
    reply->playerId = id;
    reply->jokerCardStr = cardStr;
    reply->isRecieved = taken;
    if (humanTook) reply->humanPlayerSortedCardStrs = std::move(humanCards);
    jsonCmd.recvData = reply;
    jsonCmd.messages.push_back("JRA:Joker Ask OK, id: " + std::to_string(id) +
                               " isRecieved: " + (taken ? "true" : "false"));
    return true;
}

// Call it once per seat, when the seat is already marked finished: the loop below ranks each seat
// without that mark, so an unmarked one would be ranked twice.
void PlayerManager::updatePlayerComplete(Player* player) {
    ++mPlayerCompleteCount;
    if (player->getKinshiAgaris().empty())
        mNextPlayerRank.pushRank(player);
    else
        mNextPlayerRank.setRankDaihinmin(player);
    // With 4 seats the third finish gives 4 - 3 = 1, so the game ends here.
    if (!isGameComplete()) return;
    for (auto& p : mPlayers) {
        if (p->isComplete()) continue;
        p->doGameOver();
        p->setComplete(true);
        ++mPlayerCompleteCount;
        // The remaining seat has its cards laid out but gets no reason added, so it is ranked as a
        // normal finish.
        mNextPlayerRank.pushRank(p.get());
    }
    // Comes last because the score needs the human's final rank, which the loop may just have set.
    updateScore();
}

void PlayerManager::updateScore() {
    // One write transaction on the score record as the file holds it, so no other writer's game is lost.
    Score::i().update([this] {
        updateScoreFromStore();
        return true;
    });
}

std::optional<int32_t> PlayerManager::pointsForRank(const std::string& rank) {
    if (rank == Player::RANK_FIRST()) return 30;
    if (rank == Player::RANK_SECOND()) return 20;
    if (rank == Player::RANK_NORMAL()) return 10;
    if (rank == Player::RANK_LAST2()) return 5;
    if (rank == Player::RANK_LAST1()) return 0;
    return std::nullopt;
}

void PlayerManager::updateScoreFromStore() {
    Player* human = getHumanPlayer();
    if (!human) return;
    auto rank = mNextPlayerRank.getRank(human);
    if (!rank) return;
    Score& sc = Score::i();
    const double compNum = sc.get(Score::GAME_COMPLETE_NUM) + 1;
    const double points = pointsForRank(*rank).value_or(0);
    const char* countKey = Score::NORMAL_NUM;
    if (*rank == Player::RANK_FIRST()) {
        countKey = Score::FIRST_NUM;
    } else if (*rank == Player::RANK_SECOND()) {
        countKey = Score::SECOND_NUM;
    } else if (*rank == Player::RANK_NORMAL()) {
        countKey = Score::NORMAL_NUM;
    } else if (*rank == Player::RANK_LAST2()) {
        countKey = Score::LAST2_NUM;
    } else if (*rank == Player::RANK_LAST1()) {
        countKey = Score::LAST1_NUM;
    }
    const double count = sc.get(countKey) + 1;
    double bonus = 0;
    double cmdr = 0;
    double mdr = sc.get(Score::MAX_FIRST_RENZOKU_NUM);
    if (*rank == Player::RANK_FIRST()) {
        cmdr = sc.get(Score::CURRENT_FIRST_RENZOKU_NUM) + 1;
        if (cmdr > 1) bonus = FIRST_STREAK_BONUS;
        if (cmdr > mdr) mdr = cmdr;
    }
    const double fst = countKey == Score::FIRST_NUM ? count : sc.get(Score::FIRST_NUM);
    const double snd = countKey == Score::SECOND_NUM ? count : sc.get(Score::SECOND_NUM);
    const double winRate = std::floor(fst / compNum * 10000 + 0.5);
    const double winRateC2 = std::floor((fst + snd) / compNum * 10000 + 0.5);
    const double total = sc.get(Score::TOTAL_SCORE) + points + bonus;
    const double best = sc.get(Score::TOTAL_SCORE_BEST);
    const bool raised = total > best;
    // One write for the whole update, so a crash never leaves half of it stored.
    sc.setMany({{Score::GAME_COMPLETE_NUM, compNum},
                {countKey, count},
                {Score::CURRENT_FIRST_RENZOKU_NUM, cmdr},
                {Score::MAX_FIRST_RENZOKU_NUM, mdr},
                {Score::WINNING_RATE, winRate},
                {Score::WINNING_RATE_CONTAIN_SECOND, winRateC2},
                {Score::TOTAL_SCORE, total},
                {Score::TOTAL_SCORE_BEST, raised ? total : best},
                {Score::IS_TOTAL_SCORE_UPDATING, raised ? 1.0 : 0.0}});
}

Player* PlayerManager::nextTurn() {
    if (isGameComplete() || mPlayers.empty()) return nullptr;
    const int32_t n = getPlayersNum();
    for (int32_t step = 0; step < n; ++step) {
        // In C++ the remainder of a negative number is negative, hence the added n: stepping by -1
        // from seat 0 of 4 gives -1, then 3.
        mCurrentIdx = ((mCurrentIdx + mTurnType) % n + n) % n;
        if (!mPlayers[static_cast<size_t>(mCurrentIdx)]->isComplete()) break;
    }
    return getCurrentPlayer();
}

bool PlayerManager::isGameComplete() const {
    // Also true for an empty table. It relies on mPlayerCompleteCount matching the seats' finished
    // flags.
    return getPlayersNum() - mPlayerCompleteCount <= 1;
}

Player* PlayerManager::getCurrentPlayer() const {
    if (mCurrentIdx < 0 || mCurrentIdx >= getPlayersNum()) return nullptr;
    return mPlayers[static_cast<size_t>(mCurrentIdx)].get();
}

Player* PlayerManager::getPlayerById(int32_t id) const {
    for (const auto& p : mPlayers) {
        if (p->getId() == id) return p.get();
    }
    return nullptr;
}

Player* PlayerManager::getHumanPlayer() const {
    for (const auto& p : mPlayers) {
        if (p->getType() == Player::TYPE_HUMAN) return p.get();
    }
    return nullptr;
}

Player* PlayerManager::getPlayerFromRank(const std::string& rank) const {
    for (const auto& p : mPlayers) {
        // Several seats can share a rank such as normal; the first in seat order is returned.
        if (p->getRank() == rank) return p.get();
    }
    return nullptr;
}

Player* PlayerManager::getPlayerHaveCard(int32_t number, int32_t suit) const {
    for (const auto& p : mPlayers) {
        if (CardManager::findCard(number, suit, p->getCards())) return p.get();
    }
    return nullptr;
}

Player* PlayerManager::getPlayerHaveCardFromCardStr(const std::string& cardStr) const {
    return getPlayerHaveCard(Card::getNumberFromCardStr(cardStr), Card::getSuitFromCardStr(cardStr));
}

// Looks ahead like nextTurn() but leaves mCurrentIdx alone. For null or an unknown seat it answers
// with the first seat, finished or not.
Player* PlayerManager::getNextPlayer(Player* player) const {
    if (mPlayers.empty()) return nullptr;
    if (!player) return mPlayers.front().get();
    const int32_t n = getPlayersNum();
    int32_t idx = indexOf(player);
    if (idx < 0) return mPlayers.front().get();
    for (int32_t step = 0; step < n; ++step) {
        idx = ((idx + mTurnType) % n + n) % n;
        if (!mPlayers[static_cast<size_t>(idx)]->isComplete())
            return mPlayers[static_cast<size_t>(idx)].get();
    }
    // Reached when a full round, ending at the given seat itself, found nobody still playing.
    return player;
}

std::optional<std::string> PlayerManager::getNextPlayerRank(const Player* player, bool isNumber) const {
    return mNextPlayerRank.getRank(player, isNumber);
}

std::vector<PlayerPublicView> PlayerManager::getJsonPlayersInf(const nlohmann::json& params) const {
    std::vector<PlayerPublicView> out;
    // No list, an empty list or an empty text in first place asks for every seat.
    const bool all = !params.is_array() || params.empty() ||
                     (params[0].is_string() && params[0].get_ref<const std::string&>().empty());
    if (all) {
        out.reserve(mPlayers.size());
        for (const auto& p : mPlayers)
            out.push_back(p->toJSON());
        return out;
    }
    for (const auto& v : params) {
        // Ids are answered in the order asked; an unknown id is left out and a repeated one
        // appears again.
        if (Player* p = getPlayerById(ParamReader::asInteger(v))) out.push_back(p->toJSON());
    }
    return out;
}

void PlayerManager::fillPlayersInf(std::vector<PlayerPublicView>& out) const {
    // Existing entries survive the resize, so their strings are filled again in place.
    out.resize(mPlayers.size());
    for (size_t i = 0; i < mPlayers.size(); ++i)
        mPlayers[i]->fillPublicView(out[i]);
}

nlohmann::json PlayerManager::save() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& p : mPlayers)
        players.push_back(p->save());
    return nlohmann::json{{"mCurrentIdx", mCurrentIdx},
                          {"mTurnType", mTurnType},
                          {"mPlayerCompleteCount", mPlayerCompleteCount},
                          {"mPlayers", players},
                          {"mNextPlayerRank", mNextPlayerRank.save()},
                          {"mAskJokerCards", Card::getCardStringArray(mAskJokerCards)},
                          {"mAskJokerPlayerIds", mAskJokerPlayerIds}};
}

bool PlayerManager::load(const nlohmann::json& obj) {
    mCurrentIdx = obj.at("mCurrentIdx").get<int32_t>();
    // Reduces the stored number to one of the two steps, so turns never move by another distance.
    mTurnType = obj.at("mTurnType").get<int32_t>() < 0 ? TURN_TYPE_RIGHT : TURN_TYPE_LEFT;
    mPlayerCompleteCount = obj.at("mPlayerCompleteCount").get<int32_t>();
    const auto& players = obj.at("mPlayers");
    // Seats already there are reused and surplus ones dropped; new places are null until the loop
    // creates their Player.
    mPlayers.resize(players.size());
    for (size_t i = 0; i < players.size(); ++i) {
        if (!mPlayers[i]) mPlayers[i] = std::make_unique<Player>("", mGameEngine->getCardManager());
        mPlayers[i]->load(players[i]);
    }
    // Follows the seats because it is given this manager, whose mPlayers must already be restored.
    mNextPlayerRank.load(obj.at("mNextPlayerRank"), this);
    CardManager* cm = mGameEngine->getCardManager();
    const auto askCards = obj.at("mAskJokerCards").get<std::vector<std::string>>();
    mAskJokerCards.clear();
    for (const std::string& s : askCards) {
        Card* j = CardManager::findCardFromString(s, cm->getAllCards());
        if (!j) continue;
        std::string behave = Card::getJokerBehaveCardStr(s);
        // Clears what the deck's card carried before; the role written in the saved text, if there
        // is one, is set again below.
        j->reset();
        if (!behave.empty()) {
            j->setJokerBehaveSuit(Card::getSuitFromCardStr(behave));
            j->setJokerBehaveNumber(Card::getNumberFromCardStr(behave));
        }
        mAskJokerCards.push_back(j);
    }
    mAskJokerPlayerIds = obj.at("mAskJokerPlayerIds").get<std::vector<int32_t>>();
    return true;
}

}  // namespace talvane
