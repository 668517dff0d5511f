// The three ways the engine reads a command parameter (integer, leading digits, boolean) and its text form.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace talvane {

class ParamReader {
  public:
    // The whole value as a decimal integer; 0 when it is not one (or does not fit 32 bits).
    static int32_t asInteger(const nlohmann::json& v);
    // Optional sign and the decimal digits at the start (leading spaces skipped); 0 when there are none.
    // Values beyond 32 bits keep their low 32 bits.
    static int32_t leadingDigits(const nlohmann::json& v);
    // A boolean unchanged, a number true when not 0, a text true when not empty.
    static bool asBool(const nlohmann::json& v);
    // A text unchanged, a number in decimal, a boolean as "true"/"false", anything else empty.
    static std::string asText(const nlohmann::json& v);
    // params[i] or null.
    static const nlohmann::json& at(const nlohmann::json& params, size_t i);
};

}  // namespace talvane
