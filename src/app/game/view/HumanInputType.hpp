// What the human may do on the table now: nothing, choose cards to play, or answer the Joker question.
#pragma once

#include <string_view>

namespace talvane {

enum class HumanInputType { Disabled, Discard, JokerReceiveAsk };

// The word a probe outside the program reads for it ("disable", "discard", "discardJra").
constexpr std::string_view humanInputTypeName(HumanInputType type) {
    switch (type) {
        case HumanInputType::Discard:
            return "discard";
        case HumanInputType::JokerReceiveAsk:
            return "discardJra";
        case HumanInputType::Disabled:
            break;
    }
    return "disable";
}

}  // namespace talvane
