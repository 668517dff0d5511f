// JsonCmd construction and JSON form.
#include "playingcards/json/JsonCmd.hpp"

namespace talvane {

// Builds a command record from a name and loosely typed parameters, and writes a record out as one
// JSON object. The message and prompt lines stay out of that object.
JsonCmd JsonCmd::create(const std::string& cmd, const nlohmann::json& params) {
    JsonCmd c;
    c.cmd = cmd;
    if (params.is_array())
        c.params = params;
    else if (params.is_string() && !params.get_ref<const std::string&>().empty())
        c.params = nlohmann::json::array({params});
    return c;
}

nlohmann::json JsonCmd::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["cmd"] = cmd;
    j["params"] = params;
    // An unset optional becomes null rather than a missing key, so a record that has not run yet
    // still has all five keys.
    j["result"] = result ? nlohmann::json(*result) : nlohmann::json(nullptr);
    j["engineState"] = engineState ? nlohmann::json(*engineState) : nlohmann::json(nullptr);
    j["recvData"] = recvData ? recvData->toJson() : nlohmann::json(nullptr);
    return j;
}

}  // namespace talvane
