// Reply of "getR".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataBase.hpp"

namespace talvane {

class RecvDataGetRule : public RecvDataBase {
  public:
    int32_t value = 0;

    const char* typeName() const override { return "RecvDataGetRule"; }
    nlohmann::json toJson() const override;
    // Reads the fields by their names; false when one is missing or has the wrong type.
    bool fromJson(const nlohmann::json& obj);

    // The record itself when rec is one, else nothing.
    static std::shared_ptr<RecvDataGetRule> get(const std::shared_ptr<RecvDataBase>& rec);
    // A new record from a plain object with the same field names, or nothing when reading fails.
    static std::shared_ptr<RecvDataGetRule> get(const nlohmann::json& obj);
};

}  // namespace talvane
