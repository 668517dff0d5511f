// TableEngine: the send step, the save after a turn, the typed questions and the stores.
#include "game/TableEngine.hpp"

#include <algorithm>
#include <array>
#include <chrono>

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/recvData/RecvDataCanExecute.hpp"
#include "playingcards/json/recvData/RecvDataCanPass.hpp"
#include "playingcards/json/recvData/RecvDataCanSelect.hpp"
#include "playingcards/json/recvData/RecvDataGetCardSuitOrders.hpp"
#include "playingcards/json/recvData/RecvDataGetNextPlayerRank.hpp"
#include "playingcards/json/recvData/RecvDataGetRule.hpp"
#include "playingcards/json/recvData/RecvDataGetScore.hpp"
#include "playingcards/json/recvData/RecvDataGetSelectableCards.hpp"
#include "playingcards/json/recvData/RecvDataGetSetting.hpp"
#include "playingcards/json/recvData/RecvDataHint.hpp"
#include "playingcards/json/recvData/RecvDataSortSelectedCardsBySuit.hpp"
#include "playingcards/json/recvData/RecvDataUnplayableReason.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {

namespace {

using E = TalvaneGameEngine;

// Replies after which the engine stands at the next turn (or the game's end): the game is saved then.
bool endsTurn(const std::string& cmd) {
    return cmd == TalvaneCMD::RECV_DISCARD || cmd == TalvaneCMD::RECV_DISCARD_JOKER_BEHAVE ||
           cmd == TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK || cmd == TalvaneCMD::RECV_GAME_SKIP;
}

// Commands that change neither the hand nor the playable sets: what a card may do alone stays known.
bool isPlainQuestion(const std::string& cmd) {
    static const std::array<const char*, 14> questions{TalvaneCMD::CAN_SELECT,
                                                       TalvaneCMD::CAN_EXECUTE,
                                                       TalvaneCMD::CAN_PASS,
                                                       TalvaneCMD::GET_SELECTABLE_CARDS,
                                                       TalvaneCMD::GET_UNPLAYABLE_REASON,
                                                       TalvaneCMD::SORT_SELECTED_CARDS_BY_DISCARD_SUIT,
                                                       TalvaneCMD::GET_CARD_SUITS_ORDERS,
                                                       TalvaneCMD::GET_NEXT_PLAYER_RANK,
                                                       TalvaneCMD::GET_PLAYERS_INFO,
                                                       TalvaneCMD::GET_RULE,
                                                       TalvaneCMD::GET_SETTING,
                                                       TalvaneCMD::GET_SCORE,
                                                       TalvaneCMD::RECV_SAVE,
                                                       TalvaneCMD::PRINT_TE};
    return std::any_of(questions.begin(), questions.end(), [&](const char* q) { return cmd == q; });
}

// The engine writes places from the 4th on with ASCII digits ("4位"); the table shows every place up to the
// most seats in full-width digits like the first three ("４位"), in each language through the catalogue.
std::string placeTextShown(const std::string& engineText) {
    for (int place = 4; place <= 8; ++place) {
        if (engineText != TextFormat::format(_("{0}位"), {std::to_string(place)})) continue;
        switch (place) {
            case 4:
                return _("４位");
            case 5:
                return _("５位");
            case 6:
                return _("６位");
            case 7:
                return _("７位");
            default:
                return _("８位");
        }
    }
    return engineText;
}

}  // namespace

TableEngine::TableEngine(const GameSceneContext& context)
    : TableEngine(std::make_unique<E>([clock = &context.clockOrFallback()]() { return clock->nowMs(); },
                                      context.uniform ? context.uniform : E::defaultUniform()),
                  context.commandObserver, true) {}

TableEngine::TableEngine(std::unique_ptr<TalvaneGameEngine> engine, CommandObserver observer, bool savesTurns)
    : mEngine(std::move(engine)), mObserver(std::move(observer)), mSavesTurns(savesTurns) {}

std::unique_ptr<TableEngine> TableEngine::withoutTable(CommandObserver observer) {
    auto engine = std::make_unique<E>([] { return int64_t{0}; }, [] { return 0.0; });
    return std::unique_ptr<TableEngine>(new TableEngine(std::move(engine), std::move(observer), false));
}

TableEngine::~TableEngine() = default;

JsonCmd TableEngine::send(JsonCmd cmd) {
    mEngine->recvCmd(cmd);
    if (cmd.engineState) mState = *cmd.engineState;
    if (!isPlainQuestion(cmd.cmd)) mAlone.clear();
    if (mObserver) mObserver(cmd);
    // A crash or a killed process then loses at most the play in progress.
    if (mSavesTurns && cmd.succeeded() && endsTurn(cmd.cmd)) save();
    return cmd;
}

JsonCmd TableEngine::send(const std::string& cmd, nlohmann::json params) {
    return send(JsonCmd::create(cmd, params));
}

bool TableEngine::save() {
    return send(TalvaneCMD::RECV_SAVE).succeeded();
}

bool TableEngine::loadsGameInProgress() {
    if (!send(TalvaneCMD::RECV_LOAD).succeeded()) return false;
    const std::string state = mEngine->getState();
    return state != E::STATE_WAIT_NEW && state != E::STATE_END && state != E::STATE_WAIT_INIT &&
           state != E::STATE_GAME_COMPLETE;
}

// ---- the human's turn -----------------------------------------------------------------------------------

bool TableEngine::playableAlone(const std::string& card) {
    auto known = mAlone.find(card);
    if (known != mAlone.end()) return known->second;
    auto r = send(TalvaneCMD::CAN_SELECT, nlohmann::json::array({card}));
    auto d = RecvDataCanSelect::get(r.recvData);
    const bool alone = r.succeeded() && d && d->canSelect;
    mAlone[card] = alone;
    return alone;
}

bool TableEngine::canSelect(const std::string& card, const std::string& selection) {
    if (!card.empty() && selection.find(card) != std::string::npos) return true;
    // A card that joins a selection fits a playable set that holds it; so it is playable alone.
    if (!playableAlone(card)) return false;
    if (selection.empty()) return true;
    auto r = send(TalvaneCMD::CAN_SELECT, nlohmann::json::array({card, selection}));
    auto d = RecvDataCanSelect::get(r.recvData);
    return r.succeeded() && d && d->canSelect;
}

std::vector<bool> TableEngine::playableCards(const std::vector<std::string>& hand,
                                             const std::string& selection) {
    std::vector<bool> out;
    out.reserve(hand.size());
    for (const auto& card : hand)
        out.push_back(canSelect(card, selection));
    return out;
}

bool TableEngine::canExecute(const std::string& selection) {
    auto r = send(TalvaneCMD::CAN_EXECUTE, nlohmann::json::array({selection}));
    auto d = RecvDataCanExecute::get(r.recvData);
    return r.succeeded() && d && d->canExecute;
}

bool TableEngine::canPass() {
    auto r = send(TalvaneCMD::CAN_PASS);
    auto d = RecvDataCanPass::get(r.recvData);
    return r.succeeded() && d && d->canPass;
}

std::optional<std::vector<std::string>> TableEngine::selectableCards(const std::string& card,
                                                                     const std::string& selection) {
    auto params = nlohmann::json::array({card});
    if (!selection.empty()) params.push_back(selection);
    auto r = send(TalvaneCMD::GET_SELECTABLE_CARDS, params);
    auto d = RecvDataGetSelectableCards::get(r.recvData);
    if (!r.succeeded() || !d) return std::nullopt;
    return d->cards;
}

std::optional<std::vector<std::string>> TableEngine::sortedBySuit(const std::string& selection) {
    auto r = send(TalvaneCMD::SORT_SELECTED_CARDS_BY_DISCARD_SUIT, nlohmann::json::array({selection}));
    auto d = RecvDataSortSelectedCardsBySuit::get(r.recvData);
    if (!r.succeeded() || !d) return std::nullopt;
    return d->cards;
}

std::optional<std::string> TableEngine::unplayableReason(const std::string& card) {
    auto r = send(TalvaneCMD::GET_UNPLAYABLE_REASON, nlohmann::json::array({card}));
    auto d = RecvDataUnplayableReason::get(r.recvData);
    if (!r.succeeded() || !d || d->reason.empty()) return std::nullopt;
    return d->reason;
}

std::shared_ptr<RecvDataHint> TableEngine::hint() {
    std::optional<JsonCmd> advice = takeThought(true);
    auto r =
        advice && advice->cmd == TalvaneCMD::GET_HINT ? send(std::move(*advice)) : send(TalvaneCMD::GET_HINT);
    return r.succeeded() ? RecvDataHint::get(r.recvData) : nullptr;
}

// ---- thinking off the frame loop ------------------------------------------------------------------------

namespace {
// A build without threads (the web page's) searches where it is asked, on the frame loop, as before.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HAS_WORKER_THREADS = false;
#else
constexpr bool HAS_WORKER_THREADS = true;
#endif
}  // namespace

bool TableEngine::thinkAhead() {
    if (!HAS_WORKER_THREADS) return false;
    std::optional<StrongRequest> request = mEngine->strongRequest();
    if (!request || request->kind != StrongRequest::Kind::PLAY) return false;
    if (mThinking && mThinking->request.seed == request->seed && mThinking->request.seatId == request->seatId)
        return true;
    // A search for a moment that has passed is left to end by itself (its budget bounds it); its future is
    // kept until then, as dropping it would wait for it here.
    std::erase_if(mRetired, [](const std::future<StrongRequest::Decision>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (mThinking) mRetired.push_back(std::move(mThinking->decision));
    mThinking.reset();
    const StrongRequest copy = *request;
    mThinking =
        Thinking{std::move(*request), std::async(std::launch::async, [copy] {
                     thread_local StrongChooser chooser;
                     const auto started = std::chrono::steady_clock::now();
                     return copy.decide(chooser, [started] {
                         return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         std::chrono::steady_clock::now() - started)
                                                         .count());
                     });
                 })};
    return true;
}

bool TableEngine::isThinking() const {
    return mThinking && mThinking->decision.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::optional<JsonCmd> TableEngine::thought() {
    return takeThought(false);
}

std::optional<JsonCmd> TableEngine::takeThought(bool wait) {
    if (!mThinking || (!wait && isThinking())) return std::nullopt;
    Thinking done = std::move(*mThinking);
    mThinking.reset();
    const StrongRequest::Decision decision = done.decision.get();
    const std::optional<StrongRequest> now = mEngine->strongRequest();
    if (!now || now->seed != done.request.seed || now->seatId != done.request.seatId) return std::nullopt;
    return done.request.command(decision);
}

// ---- table facts ----------------------------------------------------------------------------------------

std::vector<int> TableEngine::cardSuitOrder() {
    auto r = send(TalvaneCMD::GET_CARD_SUITS_ORDERS);
    auto d = RecvDataGetCardSuitOrders::get(r.recvData);
    if (!r.succeeded() || !d) return {};
    return std::vector<int>(d->suits.begin(), d->suits.end());
}

std::optional<std::string> TableEngine::nextPlayerRank(int playerId, bool asText) {
    auto r = send(TalvaneCMD::GET_NEXT_PLAYER_RANK, nlohmann::json::array({playerId, asText}));
    auto d = RecvDataGetNextPlayerRank::get(r.recvData);
    if (!r.succeeded() || !d) return std::nullopt;
    if (asText && d->rank) return placeTextShown(*d->rank);
    return d->rank;
}

// ---- the stores -----------------------------------------------------------------------------------------

std::optional<double> TableEngine::read(Store store, std::string_view key) {
    const auto params = nlohmann::json::array({std::string(key)});
    switch (store) {
        case Store::Rule: {
            JsonCmd r = send(TalvaneCMD::GET_RULE, params);
            auto d = RecvDataGetRule::get(r.recvData);
            if (r.succeeded() && d) return d->value;
            break;
        }
        case Store::Setting: {
            JsonCmd r = send(TalvaneCMD::GET_SETTING, params);
            auto d = RecvDataGetSetting::get(r.recvData);
            if (r.succeeded() && d) return d->value;
            break;
        }
        case Store::Score: {
            JsonCmd r = send(TalvaneCMD::GET_SCORE, params);
            auto d = RecvDataGetScore::get(r.recvData);
            if (r.succeeded() && d) return d->value;
            break;
        }
    }
    return std::nullopt;
}

bool TableEngine::set(Store store, std::string_view key, int value) {
    const char* command = store == Store::Rule      ? TalvaneCMD::SET_RULE
                          : store == Store::Setting ? TalvaneCMD::SET_SETTING
                                                    : TalvaneCMD::SET_SCORE;
    return send(command, nlohmann::json::array({std::string(key), value})).succeeded();
}

bool TableEngine::reset(Store store) {
    const char* command = store == Store::Rule      ? TalvaneCMD::RESET_RULE
                          : store == Store::Setting ? TalvaneCMD::RESET_SETTING
                                                    : TalvaneCMD::RESET_SCORE;
    return send(command, nlohmann::json::array()).succeeded();
}

int TableEngine::peek(Store store, std::string_view key) {
    switch (store) {
        case Store::Rule:
            return Rule::i().get(key);
        case Store::Setting:
            return Setting::i().get(key);
        case Store::Score:
            return static_cast<int>(Score::i().get(key));
    }
    return 0;
}

bool TableEngine::isKnownKey(Store store, std::string_view key) {
    switch (store) {
        case Store::Rule:
            return Rule::i().isKnownKey(key);
        case Store::Setting:
            return Setting::i().isKnownKey(key);
        case Store::Score:
            return Score::i().isKnownKey(key);
    }
    return false;
}

}  // namespace talvane
