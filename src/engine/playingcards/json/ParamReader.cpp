// Parameter conversions that never throw.
#include "playingcards/json/ParamReader.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace talvane {

// Turns loosely typed JSON parameters into plain values, with a fallback of 0, false, empty text
// or null where a value does not fit. The two integer readers differ on text: asInteger wants the
// whole text to be a number, so "12a" gives 0, while leadingDigits stops at the first other
// character and gives 12.
int32_t ParamReader::asInteger(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // Capped before the cast: 2^64-1 would otherwise turn into -1 and pass the range check
        // below.
        int64_t x = v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                           : v.get<int64_t>();
        return (x < INT32_MIN || x > INT32_MAX) ? 0 : static_cast<int32_t>(x);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range is checked before the cast, since converting an out-of-range double is
        // undefined. 3.0 gives 3, 3.5 gives 0.
        if (!std::isfinite(d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return 0;
        return static_cast<int32_t>(d);
    }
    if (!v.is_string()) return 0;
    const std::string& s = v.get_ref<const std::string&>();
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    // Ten digits keep x far from 64-bit overflow. Leading zeros count too, so an eleven-digit
    // "00000000007" gives 0.
    if (i == s.size() || s.size() - i > 10) return 0;
    int64_t x = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return 0;
        x = x * 10 + (s[i] - '0');
    }
    if (neg) x = -x;
    return (x < INT32_MIN || x > INT32_MAX) ? 0 : static_cast<int32_t>(x);
}

int32_t ParamReader::leadingDigits(const nlohmann::json& v) {
    if (v.is_number()) return asInteger(v);
    if (!v.is_string()) return 0;
    const std::string& s = v.get_ref<const std::string&>();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    uint32_t x = 0;
    bool any = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        x = x * 10u + static_cast<uint32_t>(s[i] - '0');
        any = true;
    }
    if (!any) return 0;
    // Unsigned arithmetic wraps without undefined behaviour: "4294967297" ends as 1, and "-1"
    // becomes 0xFFFFFFFF, which the cast turns into -1.
    if (neg) x = 0u - x;
    return static_cast<int32_t>(x);
}

bool ParamReader::asBool(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return !v.get_ref<const std::string&>().empty();
    return false;
}

std::string ParamReader::asText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number()) return v.dump();
    return std::string();
}

const nlohmann::json& ParamReader::at(const nlohmann::json& params, size_t i) {
    // Static, so the reference returned for a missing parameter outlives the call; otherwise the
    // result refers into params and lives only as long as it does.
    static const nlohmann::json null;
    if (!params.is_array() || i >= params.size()) return null;
    return params[i];
}

}  // namespace talvane
