// Base of every typed reply record that a command puts into JsonCmd::recvData.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace talvane {

class RecvDataBase {
  public:
    virtual ~RecvDataBase() = default;
    // The record's class name.
    virtual const char* typeName() const = 0;
    // The record's fields by their names.
    virtual nlohmann::json toJson() const = 0;
};

}  // namespace talvane
