// Reply of "discard7": who laid which 7, in the suit order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataBase.hpp"

namespace talvane {

class RecvDataDiscard7 : public RecvDataBase {
  public:
    std::vector<int32_t> playerIds{};
    std::vector<std::string> cardStrs{};

    const char* typeName() const override { return "RecvDataDiscard7"; }
    nlohmann::json toJson() const override;
    // Reads the fields by their names; false when one is missing or has the wrong type.
    bool fromJson(const nlohmann::json& obj);

    // The record itself when rec is one, else nothing.
    static std::shared_ptr<RecvDataDiscard7> get(const std::shared_ptr<RecvDataBase>& rec);
    // A new record from a plain object with the same field names, or nothing when reading fails.
    static std::shared_ptr<RecvDataDiscard7> get(const nlohmann::json& obj);
};

}  // namespace talvane
