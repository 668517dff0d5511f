// Reply of "new" and "renew": the deal.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataBase.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane {

class RecvDataNewGame : public RecvDataBase {
  public:
    int32_t gameCompleteNum = 0;
    int32_t seed = 0;
    int32_t jokerNum = 0;
    std::vector<PlayerPublicView> players{};

    const char* typeName() const override { return "RecvDataNewGame"; }
    nlohmann::json toJson() const override;
    // Reads the fields by their names; false when one is missing or has the wrong type.
    bool fromJson(const nlohmann::json& obj);

    // The record itself when rec is one, else nothing.
    static std::shared_ptr<RecvDataNewGame> get(const std::shared_ptr<RecvDataBase>& rec);
    // A new record from a plain object with the same field names, or nothing when reading fails.
    static std::shared_ptr<RecvDataNewGame> get(const nlohmann::json& obj);
};

}  // namespace talvane
