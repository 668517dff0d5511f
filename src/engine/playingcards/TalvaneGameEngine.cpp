// Command dispatch, states and prompts, and the game-flow handlers (deal, plays, Jokers, "gSkip"). The
// queries are in TalvaneGameEngineQueries.cpp, the store commands with save and load in
// TalvaneGameEngineStores.cpp.
#include "playingcards/TalvaneGameEngine.hpp"

#include <chrono>
#include <random>
#include <typeinfo>
#include <unordered_map>

#include "common/Rand.hpp"
#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/UniformSource.hpp"
#include "playingcards/json/ParamReader.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataGameSkip.hpp"
#include "playingcards/json/recvData/RecvDataNewGame.hpp"
#include "playingcards/json/recvData/RecvDataStart.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "playingcards/strong/StrongAI.hpp"

namespace talvane {

namespace {

// Restores the command in progress when a handler returns or throws.
class InProgress {
  public:
    // The outer pointer is read before the slot is overwritten, so commands can nest: with A
    // running, an immediate B sets the slot to B and its end puts A back. When the outermost guard
    // ends, the slot is null again and the engine accepts the next command.
    InProgress(JsonCmd*& slot, JsonCmd* cmd) : mSlot(slot), mOuter(slot) { mSlot = cmd; }
    ~InProgress() { mSlot = mOuter; }

  private:
    JsonCmd*& mSlot;
    JsonCmd* mOuter;
};

// Marks the steps of "gSkip" while one runs, also when it throws.
class QuietSteps {
  public:
    // The destructor clears the flag instead of restoring an earlier value, so two of these must
    // not be alive on the same flag. "gSkip" makes a new one for each step.
    explicit QuietSteps(bool& flag) : mFlag(flag) { mFlag = true; }
    ~QuietSteps() { mFlag = false; }

  private:
    bool& mFlag;
};

}  // namespace

// A table entry: the handler to call, and whether the current prompt is added to the record once
// the handler is done. Both dispatch and runStep honour the prompt flag, also when the handler
// refused.
struct TalvaneGameEngine::Command {
    bool (TalvaneGameEngine::*handler)(JsonCmd&);
    bool prompt;
};

const TalvaneGameEngine::Command* TalvaneGameEngine::findCommand(const std::string& name) {
    using E = TalvaneGameEngine;
    // Built on the first call and constant from then on, so pointers to its entries stay valid and
    // "gSkip" can keep two of them in statics. Two names may share a handler, as the long and
    // short discard do.
    static const std::unordered_map<std::string, Command> table = {
        {TalvaneCMD::RECV_INIT, {&E::cmdInit, true}},
        {TalvaneCMD::RECV_NEW_GAME, {&E::cmdNew, true}},
        {TalvaneCMD::RECV_RENEW_GAME, {&E::cmdNew, true}},
        {TalvaneCMD::RECV_DISCARD7, {&E::cmdDiscard7, true}},
        {TalvaneCMD::RECV_START, {&E::cmdStart, true}},
        {TalvaneCMD::RECV_DISCARD, {&E::cmdDiscard, true}},
        {TalvaneCMD::RECV_DISCARD_SHORT, {&E::cmdDiscard, true}},
        {TalvaneCMD::RECV_DISCARD_JOKER_BEHAVE, {&E::cmdDiscardJokerBehave, true}},
        {TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK, {&E::cmdDiscardJokerReciveAsk, true}},
        {TalvaneCMD::RECV_GAME_SKIP, {&E::cmdGameSkip, true}},
        {TalvaneCMD::RECV_END, {&E::cmdEnd, true}},
        {TalvaneCMD::RECV_SAVE, {&E::cmdSave, true}},
        {TalvaneCMD::RECV_LOAD, {&E::cmdLoad, true}},
        {TalvaneCMD::CAN_EXECUTE, {&E::cmdCanExecute, false}},
        {TalvaneCMD::CAN_SELECT, {&E::cmdCanSelect, false}},
        {TalvaneCMD::CAN_PASS, {&E::cmdCanPass, false}},
        {TalvaneCMD::GET_UNPLAYABLE_REASON, {&E::cmdGetUnplayableReason, false}},
        {TalvaneCMD::GET_SELECTABLE_CARDS, {&E::cmdGetSelectableCards, false}},
        {TalvaneCMD::GET_NEXT_PLAYER_RANK, {&E::cmdGetNextPlayerRank, false}},
        {TalvaneCMD::GET_PLAYERS_INFO, {&E::cmdGetPlayersInfo, false}},
        {TalvaneCMD::SORT_SELECTED_CARDS_BY_DISCARD_SUIT, {&E::cmdSortSelectedCards, false}},
        {TalvaneCMD::GET_CARD_SUITS_ORDERS, {&E::cmdGetCardSuitOrders, false}},
        {TalvaneCMD::GET_HINT, {&E::cmdHint, false}},
        {TalvaneCMD::PRINT, {&E::cmdPrint, true}},
        {TalvaneCMD::PRINT_TE, {&E::cmdPrintTe, true}},
        {TalvaneCMD::PRINT_RECREATE_TE, {&E::cmdPrintRecreateTe, true}},
        {TalvaneCMD::GET_RULE, {&E::cmdGetRule, false}},
        {TalvaneCMD::SET_RULE, {&E::cmdSetRule, false}},
        {TalvaneCMD::RESET_RULE, {&E::cmdResetRule, false}},
        {TalvaneCMD::LIST_RULE, {&E::cmdListRule, false}},
        {TalvaneCMD::GET_SETTING, {&E::cmdGetSetting, false}},
        {TalvaneCMD::SET_SETTING, {&E::cmdSetSetting, false}},
        {TalvaneCMD::RESET_SETTING, {&E::cmdResetSetting, false}},
        {TalvaneCMD::LIST_SETTING, {&E::cmdListSetting, false}},
        {TalvaneCMD::GET_SCORE, {&E::cmdGetScore, false}},
        {TalvaneCMD::SET_SCORE, {&E::cmdSetScore, false}},
        {TalvaneCMD::RESET_SCORE, {&E::cmdResetScore, false}},
        {TalvaneCMD::LIST_SCORE, {&E::cmdListScore, false}},
    };
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// Counts milliseconds from the first reading, on a steady clock that a change of the system time
// cannot move backwards. The starting point is static inside the function, so all clocks made here
// count from the same moment.
TalvaneGameEngine::ClockMs TalvaneGameEngine::defaultClock() {
    return [] {
        static const auto start = std::chrono::steady_clock::now();
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
    };
}

// The source is held by a shared pointer so that copies of the returned function draw from one
// running sequence instead of each repeating it from the seed.
TalvaneGameEngine::Uniform TalvaneGameEngine::seededUniform(uint32_t seed) {
    auto source = std::make_shared<UniformSource>(seed);
    return [source] { return source->next(); };
}

TalvaneGameEngine::Uniform TalvaneGameEngine::defaultUniform() {
    return seededUniform(std::random_device{}());
}

TalvaneGameEngine::TalvaneGameEngine() : TalvaneGameEngine(defaultClock(), defaultUniform()) {}

TalvaneGameEngine::TalvaneGameEngine(ClockMs clock, Uniform uniform)
    : mCardManager(std::make_unique<CardManager>(this)),
      mPlayerManager(std::make_unique<PlayerManager>(this)),
      mStrongAI(std::make_unique<StrongAI>(this, StrongAI::platformSeed())),
      mClock(std::move(clock)),
      mUniform(std::move(uniform)) {
    mState = STATE_WAIT_INIT;
    // These texts are looked up once and kept, because "gSkip" passes through endLoop and
    // addPrompt on each of its steps.
    mTextTurnFormat = _("{0}(id:{1})の順番");
    mTextInputCards = _("\n捨てるカードを入力してください");
    mTextNextTurn = _("次の順番.");
    mTextJokerBehaveFormat = _("jokerを交換:{0}枚");
    mTextJokerAsk = _("Jokerをうけとりますか？");
}

TalvaneGameEngine::~TalvaneGameEngine() = default;

// Text goes to the command now in progress; when none is running it is dropped.
void TalvaneGameEngine::sendCmd(std::string_view message) {
    if (mJsonObj) mJsonObj->messages.push_back(message);
}

// A command that arrives while another runs is refused unless it is marked immediate. The refusal
// line goes into the running command's record, while the refused one only gets result false and
// keeps its engineState. Parameters that are not an array become an empty one, so handlers may
// test their size and index them directly.
JsonCmd& TalvaneGameEngine::recvCmd(JsonCmd& cmd) {
    if (!cmd.immediate && mJsonObj) {
        cmd.result = false;
        mJsonObj->messages.push_back(_("コマンド処理中"));
        return cmd;
    }
    if (!cmd.params.is_array()) cmd.params = nlohmann::json::array();
    // The level is read once per command: "setS" or an option screen may change it between two.
    mStrongAI->forgetLevel();
    return dispatch(cmd, findCommand(cmd.cmd));
}

JsonCmd& TalvaneGameEngine::dispatch(JsonCmd& cmd, const Command* c) {
    InProgress guard(mJsonObj, &cmd);
    bool outcome = false;
    if (c) {
        outcome = runHandler(cmd, *c);
    } else {
        cmd.messages.push_back(_("コマンドエラー！"));
        addPrompt(cmd);
    }
    cmd.engineState = mState;
    cmd.result = outcome;
    return cmd;
}

bool TalvaneGameEngine::runHandler(JsonCmd& cmd, const Command& c) {
    bool outcome = false;
    try {
        outcome = (this->*(c.handler))(cmd);
    } catch (const std::exception& e) {
        // Handlers validate their input; this only keeps a broken record from escaping as a crash.
        if (mState == STATE_DISCARDING) mState = STATE_WAIT_DISCARD;
        cmd.messages.push_back(std::string("internal error: ") + e.what());
        // A step of "gSkip" may have replaced the reply the pending snapshot belongs to.
        mPendingInfo = {};
        outcome = false;
    }
    if (c.prompt) addPrompt(cmd);
    return outcome;
}

// Splits at every single space, so two spaces in a row or one at the end give an empty parameter:
// "3 auto" becomes "3" and "auto", while "3  auto" becomes "3", "" and "auto". An empty string
// gives no parameters at all. Without a console the command is not run.
void TalvaneGameEngine::recvCmdStr(const std::string& command, const std::string& params) {
    if (!mConsole) return;
    JsonCmd cmd;
    cmd.cmd = command;
    if (!params.empty()) {
        size_t start = 0;
        while (true) {
            size_t sp = params.find(' ', start);
            cmd.params.push_back(
                params.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
            if (sp == std::string::npos) break;
            start = sp + 1;
        }
    }
    recvCmd(cmd);
    for (const std::string& m : cmd.messages)
        mConsole("[e] " + m);
    for (const std::string& p : cmd.prompts)
        mConsole("[eP] " + p);
}

// With sendError false a refusal leaves no message and shows only in the handler's false answer.
bool TalvaneGameEngine::checkValidCmd(const char* validState, bool sendError) {
    if (mState == validState) return true;
    if (sendError)
        sendCmd(TextFormat::format("command error. state:{0} enable state:{1}", {mState, validState}));
    return false;
}

void TalvaneGameEngine::addPrompt(JsonCmd& cmd) {
    std::string p;
    if (mState == STATE_WAIT_NEW) {
        p = _("カードを配ってください");
    } else if (mState == STATE_WAIT_START) {
        p = _("ゲームを開始してください");
    } else if (mState == STATE_WAIT_DISCARD) {
        if (const Player* cur = mPlayerManager->getCurrentPlayer()) {
            // Turn prompts are cached by seat pointer and human flag, so one seat can have two
            // entries if it changes between human and automatic play. Id and name are not compared
            // here, which is why cmdNew drops the entries whose seat, id or name changed and
            // cmdLoad drops them all.
            for (const TurnPrompt& t : mTurnPrompts) {
                if (t.seat == cur && t.human == cur->isHuman()) {
                    cmd.prompts.push_back(t.text);
                    return;
                }
            }
            p.reserve(96);
            p += '\n';
            // For a seat named P with id 2 this gives a line break and then "P(id:2)の順番"; a human
            // seat also gets the request to enter cards.
            p += TextFormat::format(mTextTurnFormat, {cur->getName(), std::to_string(cur->getId())});
            if (cur->isHuman()) p += mTextInputCards;
            mTurnPrompts.push_back({cur, cur->getId(), cur->getName(), cur->isHuman(), p});
        }
    } else if (mState == STATE_WAIT_DISCARD_JOKER_BEHAVE) {
        p = TextFormat::format(mTextJokerBehaveFormat,
                               {std::to_string(mCardManager->getTempJokerCards().size())});
    } else if (mState == STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
        cmd.prompts.push_back(mTextJokerAsk);
        return;
    }
    if (!p.empty()) cmd.prompts.push_back(std::move(p));
}

// The lists are made for the seat whose turn it is, so this must come after the turn has moved and
// before a play is accepted. cmdStart, endLoop and cmdLoad all enter the waiting state through
// here.
void TalvaneGameEngine::beginLoop() {
    mCardManager->makeDiscardableCardsLists();
    mState = STATE_WAIT_DISCARD;
}

RecvDataSubGameInfo TalvaneGameEngine::createGameInfo(const Player* player, const Player* nextPlayer) const {
    RecvDataSubGameInfo g;
    fillGameInfo(g, player, nextPlayer);
    return g;
}

// Writes a snapshot of the game into g, which may still hold an earlier one. A missing player or
// next player is written as id -1. Scores are given only when the game is complete, and the
// finishing order only when this player is out.
void TalvaneGameEngine::fillGameInfo(RecvDataSubGameInfo& g, const Player* player,
                                     const Player* nextPlayer) const {
    g.playerId = player ? player->getId() : -1;
    g.playerIsComplete = player && player->isComplete();
    g.playerKinshiAgaris.clear();
    if (player) g.playerKinshiAgaris = player->getKinshiAgaris();
    g.nextPlayerId = nextPlayer ? nextPlayer->getId() : -1;
    g.isGameComplete = mPlayerManager->isGameComplete();
    const auto& tl = mCardManager->getTunnelLefts();
    const auto& tr = mCardManager->getTunnelRights();
    g.tunnelLefts.assign(tl.begin(), tl.end());
    g.tunnelRights.assign(tr.begin(), tr.end());
    // The optional fields are emptied first, or a reused snapshot would carry the scores of a
    // finished game into a running one.
    g.totalScore.reset();
    g.totalScoreBest.reset();
    g.isTotalScoreUpdating.reset();
    g.currentFirstRenzokuNum.reset();
    if (g.isGameComplete) {
        const Score& sc = Score::i();
        g.totalScore = sc.get(Score::TOTAL_SCORE);
        g.totalScoreBest = sc.get(Score::TOTAL_SCORE_BEST);
        g.isTotalScoreUpdating = sc.get(Score::IS_TOTAL_SCORE_UPDATING) != 0;
        g.currentFirstRenzokuNum = static_cast<int32_t>(sc.get(Score::CURRENT_FIRST_RENZOKU_NUM));
    }
    if (player && player->isComplete())
        g.nextPlayerRankIds = mPlayerManager->getNextPlayersRankIds();
    else
        g.nextPlayerRankIds.reset();
}

// Decides what follows a successful play or Joker step. Each path sets a new state, so the
// discarding state set by cmdDiscard does not outlast this call. The same seat stays current
// through the Joker steps; each of them comes back here, and the turn moves only once no Joker is
// waiting.
void TalvaneGameEngine::endLoop(JsonCmd& cmd) {
    std::optional<RecvDataSubGameInfo>* info = nullptr;
    int32_t playerId = -1;
    // The play replies are final classes: their exact type identifies them.
    if (RecvDataBase* rec = cmd.recvData.get()) {
        // typeid on the dereferenced pointer gives the reply's real type, which makes the static
        // casts below valid. Another kind of reply leaves info null, and then no snapshot is
        // written.
        const std::type_info& type = typeid(*rec);
        if (type == typeid(RecvDataDiscard)) {
            auto d = static_cast<RecvDataDiscard*>(rec);
            info = &d->gameInfo;
            playerId = d->playerId;
        } else if (type == typeid(RecvDataDiscardJokerBehave)) {
            auto jb = static_cast<RecvDataDiscardJokerBehave*>(rec);
            info = &jb->gameInfo;
            playerId = jb->playerId;
        } else if (type == typeid(RecvDataDiscardJokerReciveAsk)) {
            auto jra = static_cast<RecvDataDiscardJokerReciveAsk*>(rec);
            info = &jra->gameInfo;
            playerId = jra->playerId;
        }
    }
    const Player* player = mPlayerManager->getPlayerById(playerId);
    auto setInfo = [&](const Player* next) {
        if (!info) {
            mPendingInfo = {};
            return;
        }
        // A step of "gSkip" fills its snapshot only when the game ends or "gSkip" stops on the record.
        if (mQuietSteps && mState != STATE_GAME_COMPLETE) {
            // The kept pointer leads into the reply held by cmd.recvData and is good only as long
            // as that reply lives. The next quiet step overwrites it, and "gSkip" clears it before
            // it ends.
            mPendingInfo = {info, player, next};
            return;
        }
        if (!info->has_value()) info->emplace();
        fillGameInfo(**info, player, next);
    };
    // Game over is tested first, so Jokers still waiting cannot keep a finished game open.
    if (mPlayerManager->isGameComplete()) {
        sendCmd(_("ゲーム終了"));
        sendCmd(mPlayerManager->showNextPlayersRank());
        ++mGameCompleteNum;
        // The state has to change before setInfo runs: during "gSkip" setInfo only notes the
        // snapshot for later unless the state is already complete, and the final reply is built
        // from this snapshot.
        mState = STATE_GAME_COMPLETE;
        setInfo(nullptr);
        return;
    }
    // The question whether a seat takes a Joker comes before Jokers still to be placed. No next
    // player is reported in either case, so nextPlayerId is -1 until the turn really moves.
    if (!mPlayerManager->getAskJokerCards().empty()) {
        mState = STATE_WAIT_DISCARD_JOKER_RECIVE_ASK;
        setInfo(nullptr);
        return;
    }
    if (!mCardManager->getTempJokerCards().empty()) {
        mState = STATE_WAIT_DISCARD_JOKER_BEHAVE;
        setInfo(nullptr);
        return;
    }
    // The turn moves before the snapshot and the lists are made, as both depend on the new seat.
    Player* next = mPlayerManager->nextTurn();
    sendCmd(mTextNextTurn);
    setInfo(next);
    beginLoop();
}

// ---- game flow ----

bool TalvaneGameEngine::cmdInit(JsonCmd&) {
    if (!checkValidCmd(STATE_WAIT_INIT)) return false;
    sendCmd(TextFormat::format("{0} ver {1}", {_("Talvane"), VERSION}));
    mState = STATE_WAIT_NEW;
    return true;
}

bool TalvaneGameEngine::cmdNew(JsonCmd& cmd) {
    // Once the engine is initialised a new deal is accepted in any state, also in the middle of a
    // game or after the end command.
    if (mState == STATE_WAIT_INIT) {
        sendCmd(_("Initしてください"));
        return false;
    }
    // What the strong player remembers of the last game is dropped before the seats and cards it
    // refers to are set up again.
    mStrongAI->forgetGame();
    mPlayerManager->createPlayers(Setting::i().get(Setting::PLAYER_NUM));
    sendCmd(_("プレイヤー作成完了!"));
    mCardManager->reset();
    mPlayerManager->reset();
    // A turn prompt is kept while its seat is still there with the same id and name.
    std::erase_if(mTurnPrompts, [this](const TurnPrompt& t) {
        for (const auto& p : mPlayerManager->getPlayers()) {
            if (p.get() == t.seat) return p->getId() != t.id || p->getName() != t.name;
        }
        return true;
    });
    int32_t seed = cmd.params.empty() ? 0 : ParamReader::leadingDigits(cmd.params[0]);
    // A seed of 0 counts as none and the clock is used instead. Only the low 32 bits of the clock
    // are kept, so the seed can be negative: a reading of 2147483648 ms, about 24.9 days, becomes
    // -2147483648. The seed in use is reported in the reply and can be given again.
    if (seed == 0) seed = static_cast<int32_t>(static_cast<uint32_t>(mClock()));
    mSeed = seed;
    // Seeding has to come before the stock is built and dealt, so that the numbers drawn from Rand
    // in those steps follow from the reported seed.
    Rand::srand(seed);
    mCardManager->initStockCards(Rule::i().get(Rule::JOKER_NUM));
    mCardManager->dealToPlayerAll();
    Player* p = mPlayerManager->getNextPlayer(nullptr);
    // The counter limits the walk to one visit per seat, whether or not getNextPlayer ever answers
    // null.
    for (int32_t i = 0; p && i < mPlayerManager->getPlayersNum(); ++i) {
        CardManager::sortCards(p->getCards(), true, false);
        p = mPlayerManager->getNextPlayer(p);
    }
    sendCmd(TextFormat::format(_("カード配り完了！ seed:{0}"), {std::to_string(seed)}));
    mState = STATE_WAIT_DISCARD7;
    // The last game's reply is filled again when nobody holds it any more (its strings keep their storage).
    if (!mNewGameReply || mNewGameReply.use_count() != 1) mNewGameReply = std::make_shared<RecvDataNewGame>();
    // A reused reply still holds the last game's values, so each field below is written again for
    // this deal.
    RecvDataNewGame& reply = *mNewGameReply;
    reply.gameCompleteNum = mGameCompleteNum;
    reply.seed = seed;
    reply.jokerNum = Rule::i().get(Rule::JOKER_NUM);
    mPlayerManager->fillPlayersInf(reply.players);
    cmd.recvData = mNewGameReply;
    return true;
}

// Sets the starting seat and lays out the opening 7s, but makes no lists of playable cards. That
// is left to cmdStart, so the lists are made from the table after the 7s are down.
bool TalvaneGameEngine::cmdDiscard7(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD7)) return false;
    mPlayerManager->setStartPlayer();
    sendCmd(_("順番のセット完了"));
    mPlayerManager->doDiscard7(cmd);
    sendCmd(_("7出し完了:"));
    mState = STATE_WAIT_START;
    return true;
}

bool TalvaneGameEngine::cmdStart(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_START)) return false;
    beginLoop();
    auto reply = std::make_shared<RecvDataStart>();
    const Player* cur = mPlayerManager->getCurrentPlayer();
    reply->startPlayerId = cur ? cur->getId() : -1;
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdDiscard(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD)) return false;
    // The state changes for the length of the play, so another command that needs a waiting
    // discard is refused meanwhile. A refused play puts the waiting state back and the same seat
    // can try again.
    mState = STATE_DISCARDING;
    if (!mPlayerManager->doDiscard(cmd)) {
        mState = STATE_WAIT_DISCARD;
        return false;
    }
    endLoop(cmd);
    return true;
}

// The play step of "gSkip": the same course as cmdDiscard, except that the seat chooses its own
// cards and no parameters are built. It has no name in the command table.
bool TalvaneGameEngine::cmdDiscardAuto(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD)) return false;
    mState = STATE_DISCARDING;
    if (!mPlayerManager->doDiscardAuto(cmd)) {
        mState = STATE_WAIT_DISCARD;
        return false;
    }
    endLoop(cmd);
    return true;
}

bool TalvaneGameEngine::cmdDiscardJokerBehave(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD_JOKER_BEHAVE)) return false;
    // On a refusal the state is still the Joker state, as it was never changed, so the step can be
    // sent again.
    if (!mPlayerManager->doDiscardJokerBehave(cmd)) return false;
    endLoop(cmd);
    return true;
}

bool TalvaneGameEngine::cmdDiscardJokerReciveAsk(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD_JOKER_RECIVE_ASK)) return false;
    // Must run before the step itself, which then finds the strong seat's answer in the parameters
    // as if the caller had sent it.
    answerHandOverForStrongSeat(cmd);
    if (!mPlayerManager->doDiscardJokerReciveAsk(cmd)) return false;
    if (auto r = RecvDataDiscardJokerReciveAsk::get(cmd.recvData)) {
        // The strong player is told who was offered the Joker and whether it was taken before
        // endLoop moves the game on. The Joker is looked up among all cards by the text in the
        // reply, so it is found wherever it lies by then.
        if (const Card* j = CardManager::findCardFromString(r->jokerCardStr, mCardManager->getAllCards()))
            mStrongAI->noteHandOver(r->playerId, *j, r->isRecieved);
    }
    endLoop(cmd);
    return true;
}

void TalvaneGameEngine::answerHandOverForStrongSeat(JsonCmd& cmd) {
    if (Rule::i().get(Rule::JOKER_RECEIVE_TYPE) != Rule::JOKER_RECIEVE_TYPE_ASK) return;
    const auto& ids = mPlayerManager->getAskJokerPlayerIds();
    const auto& jokers = mPlayerManager->getAskJokerCards();
    if (ids.empty() || jokers.empty()) return;
    const bool given = cmd.params.is_array() && cmd.params.size() == 3;
    if (given) {
        // "auto" answers only the pending question: another seat or Joker is refused as with any answer.
        if (ParamReader::asText(cmd.params[2]) != "auto" ||
            ParamReader::leadingDigits(cmd.params[0]) != ids.front() ||
            ParamReader::asText(cmd.params[1]) != jokers.front()->print())
            return;
    }
    Player* seat = mPlayerManager->getPlayerById(ids.front());
    if (!seat || !mStrongAI->playsStrong(*seat)) return;
    const bool take = mStrongAI->chooseTake(*seat, isNestedCommand());
    cmd.params = nlohmann::json::array({ids.front(), jokers.front()->print(), take ? "true" : "false"});
}

bool TalvaneGameEngine::cmdGameSkip(JsonCmd& cmd) {
    const std::string name = cmd.cmd;
    const bool immediate = cmd.immediate;
    // The steps see no parameters (null); the record gets its own back at the end.
    nlohmann::json params = std::move(cmd.params);
    cmd.params = nullptr;
    auto restore = [&] {
        cmd.cmd = name;
        cmd.immediate = immediate;
        cmd.params = std::move(params);
    };
    // Each step is the command of its state without parameters: a play by the seat's own choice ("discard"
    // with [id, "auto"], run without building those parameters), the forced Joker play, the Joker question.
    using E = TalvaneGameEngine;
    static const Command discardStep{&E::cmdDiscardAuto, true};
    static const Command* const jokerBehaveStep = findCommand(TalvaneCMD::RECV_DISCARD_JOKER_BEHAVE);
    static const Command* const jokerAskStep = findCommand(TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK);
    // Stopping early answers with the last step's reply, snapshot filled as that step left the game.
    auto stop = [&] {
        if (RecvDataBase* rec = cmd.recvData.get(); rec && typeid(*rec) == typeid(RecvDataDiscard))
            mPlayerManager->fillPendingPlay(static_cast<RecvDataDiscard*>(rec));
        if (mPendingInfo.info) {
            if (!mPendingInfo.info->has_value()) mPendingInfo.info->emplace();
            fillGameInfo(**mPendingInfo.info, mPendingInfo.player, mPendingInfo.next);
        }
        mPendingInfo = {};
        restore();
    };
    mPendingInfo = {};
    cmd.immediate = true;
    for (int32_t step = 0; step < GAME_SKIP_MAX_STEPS; ++step) {
        const char* next = nullptr;
        const Command* command = nullptr;
        if (mState == STATE_WAIT_DISCARD) {
            next = TalvaneCMD::RECV_DISCARD;
            command = &discardStep;
        } else if (mState == STATE_WAIT_DISCARD_JOKER_BEHAVE) {
            next = TalvaneCMD::RECV_DISCARD_JOKER_BEHAVE;
            command = jokerBehaveStep;
        } else if (mState == STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
            next = TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK;
            command = jokerAskStep;
        }
        if (!next) {
            stop();
            if (step == 0) checkValidCmd(STATE_WAIT_DISCARD);
            return false;
        }
        // The record keeps its name ("gSkip") through the steps: no handler reads it. Its state and result
        // are set once, when "gSkip" returns.
        cmd.params.clear();
        bool stepped = false;
        {
            QuietSteps quiet(mQuietSteps);
            stepped = runHandler(cmd, *command);
        }
        if (!stepped) {
            // Every step uses the engine's own parameters; a refusal means the game cannot go on by itself.
            stop();
            sendCmd("gSkip:NG," + std::string(next));
            return false;
        }
        if (mState == STATE_GAME_COMPLETE) {
            auto reply = std::make_shared<RecvDataGameSkip>();
            if (auto d = RecvDataDiscard::get(cmd.recvData))
                reply->gameInfo = d->gameInfo;
            else if (auto jb = RecvDataDiscardJokerBehave::get(cmd.recvData))
                reply->gameInfo = jb->gameInfo;
            else if (auto jra = RecvDataDiscardJokerReciveAsk::get(cmd.recvData))
                reply->gameInfo = jra->gameInfo;
            cmd.recvData = reply;
            mPendingInfo = {};
            restore();
            return true;
        }
    }
    stop();
    sendCmd("gSkip:NG,too many steps");
    return false;
}

// Accepted in every state, unlike the other steps of the game. A new deal is still possible
// afterwards.
bool TalvaneGameEngine::cmdEnd(JsonCmd&) {
    mState = STATE_END;
    sendCmd(_("ENDメッセージを受け取りました。"));
    return true;
}

}  // namespace talvane
