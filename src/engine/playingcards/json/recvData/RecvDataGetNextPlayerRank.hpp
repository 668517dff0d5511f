// Reply of "gNPR": a seat's place in the game under way, or nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataBase.hpp"

namespace talvane {

class RecvDataGetNextPlayerRank : public RecvDataBase {
  public:
    std::optional<std::string> rank{};

    const char* typeName() const override { return "RecvDataGetNextPlayerRank"; }
    nlohmann::json toJson() const override;
    // Reads the fields by their names; false when one is missing or has the wrong type.
    bool fromJson(const nlohmann::json& obj);

    // The record itself when rec is one, else nothing.
    static std::shared_ptr<RecvDataGetNextPlayerRank> get(const std::shared_ptr<RecvDataBase>& rec);
    // A new record from a plain object with the same field names, or nothing when reading fails.
    static std::shared_ptr<RecvDataGetNextPlayerRank> get(const nlohmann::json& obj);
};

}  // namespace talvane
