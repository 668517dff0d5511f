// Reply of "gUr": why a card of the current seat's hand cannot be played now, as a translated line and as
// fields a program reads (the kind of reason and the cards it names).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataBase.hpp"

namespace talvane {

class RecvDataUnplayableReason : public RecvDataBase {
  public:
    std::string cardStr{};
    // Empty when the card can be played.
    std::string reason{};
    // UnplayableReason::kindName: "playable", "jokerNeedsSuitCard", "needsCardFirst", "tunnelOtherSide" or
    // "notNow".
    std::string kind{};
    // The card strings the reason names: the card needed first, or the end card of the side still open.
    std::vector<std::string> cards{};

    const char* typeName() const override { return "RecvDataUnplayableReason"; }
    nlohmann::json toJson() const override;
    // Reads the fields by their names; false when one is missing or has the wrong type.
    bool fromJson(const nlohmann::json& obj);

    // The record itself when rec is one, else nothing.
    static std::shared_ptr<RecvDataUnplayableReason> get(const std::shared_ptr<RecvDataBase>& rec);
    // A new record from a plain object with the same field names, or nothing when reading fails.
    static std::shared_ptr<RecvDataUnplayableReason> get(const nlohmann::json& obj);
};

}  // namespace talvane
