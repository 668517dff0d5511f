// WindowMemory: the "window" record of the stores.
#include "desktop/WindowMemory.hpp"

#include "desktop/CommandLine.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {

namespace {

// Positions beyond this are taken as damage rather than a desktop (pixels from the origin).
constexpr int MAX_POSITION = 1 << 16;

std::optional<int> readInt(const nlohmann::json& j, const char* key, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

std::optional<WindowMemory::Record> WindowMemory::load() {
    const auto store = SharedObject::getLocal(STORE_NAME);
    const nlohmann::json& j = store->data();
    const auto w = readInt(j, "width", CommandLine::MIN_SIZE, CommandLine::MAX_SIZE);
    const auto h = readInt(j, "height", CommandLine::MIN_SIZE, CommandLine::MAX_SIZE);
    if (!w || !h) return std::nullopt;
    Record r;
    r.width = *w;
    r.height = *h;
    r.x = readInt(j, "x", -MAX_POSITION, MAX_POSITION);
    r.y = readInt(j, "y", -MAX_POSITION, MAX_POSITION);
    if (!r.x || !r.y) r.x = r.y = std::nullopt;
    auto fs = j.find("fullscreen");
    r.fullscreen = fs != j.end() && fs->is_boolean() && fs->get<bool>();
    return r;
}

bool WindowMemory::save(const Record& record) {
    const auto store = SharedObject::getLocal(STORE_NAME);
    nlohmann::json j = nlohmann::json::object();
    j["width"] = record.width;
    j["height"] = record.height;
    if (record.x && record.y) {
        j["x"] = *record.x;
        j["y"] = *record.y;
    }
    j["fullscreen"] = record.fullscreen;
    store->data() = std::move(j);
    return store->flush();
}

}  // namespace talvane
