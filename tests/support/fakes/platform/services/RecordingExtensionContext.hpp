// An extension context for tests: records each call with its arguments and answers what the test scripted
// for that function name (null otherwise).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/ExtensionContext.hpp"

namespace talvane {

class RecordingExtensionContext : public ExtensionContext {
  public:
    struct Call {
        std::string function;
        nlohmann::json arguments;
    };
    nlohmann::json call(const std::string& function, const nlohmann::json& arguments) override {
        calls.push_back(Call{function, arguments});
        auto it = results.find(function);
        return it == results.end() ? nlohmann::json() : it->second;
    }
    // Calls of one function, in order.
    std::vector<Call> callsOf(const std::string& function) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.function == function) out.push_back(c);
        }
        return out;
    }
    std::vector<Call> calls;
    std::map<std::string, nlohmann::json> results;
};

}  // namespace talvane
