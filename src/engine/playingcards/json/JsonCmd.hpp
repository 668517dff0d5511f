// The command and reply record: a command name and parameters in, result, state, reply record and lines out.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/json/TextLines.hpp"
#include "playingcards/json/recvData/RecvDataBase.hpp"

namespace talvane {

class JsonCmd {
  public:
    std::string cmd;
    // Skips the busy check (nested automatic-play steps).
    bool immediate = false;
    // Set on return: the engine state after the command; unset for a command refused as busy.
    std::optional<std::string> engineState;
    // Set on return: whether the command succeeded.
    std::optional<bool> result;
    std::shared_ptr<RecvDataBase> recvData;
    // Always a JSON array; each value a text, an integer or a boolean.
    nlohmann::json params = nlohmann::json::array();
    TextLines messages;
    TextLines prompts;

    // A record for cmd: an array of parameters is copied, a single non-empty text becomes the one parameter,
    // anything else leaves the parameters empty.
    static JsonCmd create(const std::string& cmd, const nlohmann::json& params = nullptr);

    bool succeeded() const { return result.value_or(false); }
    // One-line JSON: cmd, params, result, engineState, recvData (fields by name, or null).
    nlohmann::json toJson() const;
};

}  // namespace talvane
