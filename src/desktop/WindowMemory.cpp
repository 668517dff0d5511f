// WindowMemory: the "window" record of the stores.
#include "desktop/WindowMemory.hpp"

#include "desktop/CommandLine.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {

namespace {

// Positions beyond this are taken as damage rather than a desktop (pixels from the origin).
constexpr int MAX_POSITION = 1 << 16;

// Gives none for a missing key, a value that is not a JSON integer (800.0 counts as a float) or
// one outside lo..hi, both ends included.
std::optional<int> readInt(const nlohmann::json& j, const char* key, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    // Read wide and narrowed only after the range check; 4294968096 cut to 32 bits first would
    // pass as 800.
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
    const auto x = readInt(j, "x", -MAX_POSITION, MAX_POSITION);
    const auto y = readInt(j, "y", -MAX_POSITION, MAX_POSITION);
    const auto fs = j.find("fullscreen");
    // Anything held that cannot be used is kept aside before the place is written again at exit.
    const auto unusable = [&j](const char* key, const std::optional<int>& v) {
        return j.contains(key) && !v;
    };
    const bool damaged = (!j.empty() && (!w || !h)) || unusable("width", w) || unusable("height", h) ||
                         unusable("x", x) || unusable("y", y) || x.has_value() != y.has_value() ||
                         (fs != j.end() && !fs->is_boolean());
    if (damaged) store->keepAside("a window place that cannot be used");
    if (!w || !h) return std::nullopt;
    Record r;
    r.width = *w;
    r.height = *h;
    if (x && y) {
        r.x = x;
        r.y = y;
    }
    r.fullscreen = fs != j.end() && fs->is_boolean() && fs->get<bool>();
    return r;
}

bool WindowMemory::save(const Record& record) {
    const auto store = SharedObject::getLocal(STORE_NAME);
    // Fields of the record this program does not know stay as they are.
    nlohmann::json j = store->data().is_object() ? store->data() : nlohmann::json::object();
    j["width"] = record.width;
    j["height"] = record.height;
    if (record.x && record.y) {
        j["x"] = *record.x;
        j["y"] = *record.y;
    } else {
        j.erase("x");
        j.erase("y");
    }
    j["fullscreen"] = record.fullscreen;
    store->data() = std::move(j);
    return store->flush();
}

}  // namespace talvane
