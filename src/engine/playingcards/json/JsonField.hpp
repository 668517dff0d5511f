// Typed reading and writing of reply-record fields from and to JSON objects, without exceptions.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "playingcards/json/recvData/RecvDataField.hpp"

namespace talvane {

class JsonField {
  public:
    // Reads obj[key] into out. Required fields fail on a missing key or a wrong type;
    // optional fields read a missing key or null as nothing.
    template <typename T>
    static bool read(const nlohmann::json& obj, const char* key, T& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        return readValue(*it, out);
    }
    template <typename T>
    static bool read(const nlohmann::json& obj, const char* key, std::optional<T>& out) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            out.reset();
            return true;
        }
        T v{};
        if (!readValue(*it, v)) return false;
        out = std::move(v);
        return true;
    }

    template <typename T>
    static nlohmann::json toJson(const T& v) {
        return nlohmann::json(v);
    }
    template <typename T>
    static nlohmann::json toJson(const std::optional<T>& v) {
        return v ? toJson(*v) : nlohmann::json(nullptr);
    }

    // Writes every field of a field table (a tuple of RecvDataField) of rec into obj.
    template <typename Owner, typename... Fields>
    static void writeFields(nlohmann::json& obj, const Owner& rec, const std::tuple<Fields...>& fields) {
        std::apply([&](const auto&... f) { (writeField(obj, rec, f), ...); }, fields);
    }
    // Reads every field of a field table from obj into rec, in table order; false at the first that fails.
    template <typename Owner, typename... Fields>
    static bool readFields(const nlohmann::json& obj, Owner& rec, const std::tuple<Fields...>& fields) {
        return std::apply([&](const auto&... f) { return (read(obj, f.name, rec.*(f.member)) && ...); },
                          fields);
    }

    static bool readValue(const nlohmann::json& v, int32_t& out) {
        if (!v.is_number_integer()) return false;
        int64_t x = v.get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) return false;
        out = static_cast<int32_t>(x);
        return true;
    }
    static bool readValue(const nlohmann::json& v, bool& out) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
    static bool readValue(const nlohmann::json& v, double& out) {
        if (!v.is_number()) return false;
        out = v.get<double>();
        return true;
    }
    static bool readValue(const nlohmann::json& v, std::string& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    }
    template <typename T>
    static bool readValue(const nlohmann::json& v, std::vector<T>& out) {
        if (!v.is_array()) return false;
        out.clear();
        out.reserve(v.size());
        for (const auto& e : v) {
            T x{};
            if (!readValue(e, x)) return false;
            out.push_back(std::move(x));
        }
        return true;
    }
    // Records with their own fromJson(const json&) -> bool.
    template <typename T, typename = decltype(std::declval<T&>().fromJson(std::declval<const nlohmann::json&>()))>
    static bool readValue(const nlohmann::json& v, T& out) {
        return v.is_object() && out.fromJson(v);
    }

  private:
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <typename Owner, typename T>
    static void writeField(nlohmann::json& obj, const Owner& rec, const RecvDataField<Owner, T>& f) {
        const T& v = rec.*(f.member);
        if constexpr (IsOptional<T>::value) {
            if (!v && f.unset == RecvDataUnset::OMIT) return;
        }
        obj[f.name] = toJson(v);
    }
};

}  // namespace talvane
