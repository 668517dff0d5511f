// Reply of "hint": the play the strong level would make for the human now, or a pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataBase.hpp"

namespace talvane {

class RecvDataHint : public RecvDataBase {
  public:
    int32_t playerId = -1;
    // True when the advice is to pass; `cards` and `handCards` are then ["pass"].
    bool isPass = false;
    // The group as a play lists it, in its order, Jokers with their behave card ("J01(S09)", "S10").
    std::vector<std::string> cards{};
    // The same cards as they lie in the hand ("J01", "S10"): the ones to raise.
    std::vector<std::string> handCards{};

    const char* typeName() const override { return "RecvDataHint"; }
    nlohmann::json toJson() const override;
    // Reads the fields by their names; false when one is missing or has the wrong type.
    bool fromJson(const nlohmann::json& obj);

    // The record itself when rec is one, else nothing.
    static std::shared_ptr<RecvDataHint> get(const std::shared_ptr<RecvDataBase>& rec);
};

}  // namespace talvane
