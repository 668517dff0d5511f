// Reply of "discard_jb": the forced play of a Joker's behave card.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataBase.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

class RecvDataDiscardJokerBehave : public RecvDataBase {
  public:
    int32_t playerId = 0;
    std::string jokerCardStr{};
    std::string jokerBehaveCardStr{};
    std::optional<RecvDataSubGameInfo> gameInfo{};

    const char* typeName() const override { return "RecvDataDiscardJokerBehave"; }
    nlohmann::json toJson() const override;
    // Reads the fields by their names; false when one is missing or has the wrong type.
    bool fromJson(const nlohmann::json& obj);

    // The record itself when rec is one, else nothing.
    static std::shared_ptr<RecvDataDiscardJokerBehave> get(const std::shared_ptr<RecvDataBase>& rec);
    // A new record from a plain object with the same field names, or nothing when reading fails.
    static std::shared_ptr<RecvDataDiscardJokerBehave> get(const nlohmann::json& obj);
};

}  // namespace talvane
