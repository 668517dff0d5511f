// OptionEngine: the store commands of the option screens, sent to a private engine.
#include "game/ui/screens/OptionEngine.hpp"

#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/recvData/RecvDataGetRule.hpp"
#include "playingcards/json/recvData/RecvDataGetScore.hpp"
#include "playingcards/json/recvData/RecvDataGetSetting.hpp"

namespace talvane {

// Reads, writes and resets one persisted store by building a command record, having a private
// engine answer it, and reading the result from that same record. The store chosen at construction
// selects the command name in get, set and reset, and all three go through send, which also shows
// the answered record to the static observer shared by every instance.
OptionEngine::OptionEngine(Store store)
    // The engine never deals, so its clock and random source are never read; fixed ones keep it so.
    : mStore(store),
      mEngine(std::make_unique<TalvaneGameEngine>([] { return int64_t{0}; }, [] { return 0.0; })) {}

// Defined here because the header only forward-declares TalvaneGameEngine, and unique_ptr needs
// the complete type to delete it.
OptionEngine::~OptionEngine() = default;

JsonCmd OptionEngine::send(const char* command, nlohmann::json params) {
    JsonCmd cmd = JsonCmd::create(command, params);
    mEngine->recvCmd(cmd);
    if (sObserver) sObserver(cmd);
    return cmd;
}

double OptionEngine::get(const std::string& key) {
    const auto params = nlohmann::json::array({key});
    switch (mStore) {
        case Store::Rule: {
            JsonCmd r = send(TalvaneCMD::GET_RULE, params);
            auto d = RecvDataGetRule::get(r.recvData);
            // The value counts only if the command succeeded and its reply parsed; otherwise the
            // result is 0, which a caller cannot tell from a stored 0.
            return r.succeeded() && d ? d->value : 0;
        }
        case Store::Setting: {
            JsonCmd r = send(TalvaneCMD::GET_SETTING, params);
            auto d = RecvDataGetSetting::get(r.recvData);
            return r.succeeded() && d ? d->value : 0;
        }
        case Store::Score: {
            JsonCmd r = send(TalvaneCMD::GET_SCORE, params);
            auto d = RecvDataGetScore::get(r.recvData);
            return r.succeeded() && d ? d->value : 0;
        }
    }
    // Reached only if mStore holds none of the three enumerators.
    return 0;
}

bool OptionEngine::set(const std::string& key, int value) {
    const char* command = mStore == Store::Rule      ? TalvaneCMD::SET_RULE
                          : mStore == Store::Setting ? TalvaneCMD::SET_SETTING
                                                     : TalvaneCMD::SET_SCORE;
    // The parameters are a two-element array, key first and then value.
    return send(command, nlohmann::json::array({key, value})).succeeded();
}

bool OptionEngine::reset() {
    const char* command = mStore == Store::Rule      ? TalvaneCMD::RESET_RULE
                          : mStore == Store::Setting ? TalvaneCMD::RESET_SETTING
                                                     : TalvaneCMD::RESET_SCORE;
    return send(command, nlohmann::json::array()).succeeded();
}

}  // namespace talvane
