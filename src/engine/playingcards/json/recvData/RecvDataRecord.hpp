// Shared body of the reply records: type name, JSON form, reading back and typed access, all driven by the
// record's own field table.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <tuple>

#include "playingcards/json/recvData/RecvDataBase.hpp"
#include "playingcards/json/recvData/RecvDataField.hpp"

namespace talvane {

// Self declares TYPE_NAME (its class name) and `static constexpr auto fields()`, a tuple with one
// RecvDataField per member. Every record is instantiated once, in RecvDataRecord.cpp.
template <typename Self>
class RecvDataRecord : public RecvDataBase {
  public:
    const char* typeName() const override { return Self::TYPE_NAME; }
    // Every field of the table by its name; an optional field without a value is null.
    nlohmann::json toJson() const override;
    // Reads every field of the table by its name; false when a required one is missing or has the wrong type
    // (the record may then be partly overwritten).
    bool fromJson(const nlohmann::json& obj);

    // The record itself when rec is one, else nothing.
    static std::shared_ptr<Self> get(const std::shared_ptr<RecvDataBase>& rec) {
        return std::dynamic_pointer_cast<Self>(rec);
    }
    // A new record from a plain object with the same field names, or nothing when reading fails.
    static std::shared_ptr<Self> get(const nlohmann::json& obj);

  protected:
    template <typename T>
    static constexpr RecvDataField<Self, T> field(const char* name, T Self::*member) {
        return {name, member};
    }
};

}  // namespace talvane
