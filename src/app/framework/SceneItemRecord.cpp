// Scene item records: shorthands and reading from the key/value form.
#include "framework/SceneItemRecord.hpp"

namespace talvane {

// Fills records along two routes. In code, label() builds on image(), and the chainable setters
// change the record in place. From key/value data, fromJson() fills a fresh record and hands it
// out only after its checks have passed. Its helpers readNumber() and readText() share one
// convention: false means stop, with the reason in `error`, while an absent optional key counts as
// success and leaves the output untouched, so field defaults survive.
SceneItemRecord SceneItemRecord::image(std::string name, float x, float y, float pivotX, float pivotY) {
    SceneItemRecord r;
    r.name = std::move(name);
    r.x = x;
    r.y = y;
    r.pivotX = pivotX;
    r.pivotY = pivotY;
    return r;
}

// Takes the centre pivot from image()'s default arguments; setting `text` is what turns the record
// into a text item.
SceneItemRecord SceneItemRecord::label(std::string name, std::string text, float x, float y, float fontSize,
                                       uint32_t fontColor) {
    SceneItemRecord r = image(std::move(name), x, y);
    r.text = std::move(text);
    r.fontSize = fontSize;
    r.fontColor = fontColor;
    return r;
}

// Overwrites all three fields together, so withAction("x") after an earlier call also clears the
// old nextScene and sceneParam. The returned reference is to this same record, so copy the result
// when chaining on a temporary.
SceneItemRecord& SceneItemRecord::withAction(std::string actionName, std::string nextSceneName,
                                             std::string param) {
    action = std::move(actionName);
    nextScene = std::move(nextSceneName);
    sceneParam = std::move(param);
    return *this;
}

SceneItemRecord& SceneItemRecord::withHelp(std::string url) {
    action = ACTION_HELP;
    helpUrl = std::move(url);
    return *this;
}

// Leaving out `vol` puts the volume back to DEFAULT_VOLUME, even if the record had another one
// before.
SceneItemRecord& SceneItemRecord::withSound(std::string file, float vol) {
    sound = std::move(file);
    volume = vol;
    return *this;
}

namespace {

bool readNumber(const nlohmann::json& j, const char* key, bool required, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) error = std::string("item record: missing key \"") + key + "\"";
        return !required;
    }
    if (!it->is_number()) {
        error = std::string("item record: \"") + key + "\" is not a number";
        return false;
    }
    // Integers pass the check above too, so 12 and 12.5 are both accepted and stored as float.
    out = it->get<float>();
    return true;
}

// An empty string still counts as present: "text": "" gives a text item with no characters, not an
// image item. A JSON null is not a string and is refused.
bool readText(const nlohmann::json& j, const char* key, std::optional<std::string>& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        error = std::string("item record: \"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<SceneItemRecord> SceneItemRecord::fromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "item record: not an object";
        return std::nullopt;
    }
    SceneItemRecord r;
    // These fields are plain strings in the record, so they are read through optionals first; an
    // absent "sound" then leaves DEFAULT_SOUND in place.
    std::optional<std::string> name, nextScene, sceneParam, sound;
    if (!readText(j, "name", name, error)) return std::nullopt;
    if (!name || name->empty()) {
        error = "item record: missing key \"name\"";
        return std::nullopt;
    }
    r.name = *name;
    // The || chain stops at the first failing key, so `error` names that key and no later one
    // overwrites it.
    if (!readText(j, "text", r.text, error) || !readText(j, "action", r.action, error) ||
        !readText(j, "nextScene", nextScene, error) || !readText(j, "sceneParam", sceneParam, error) ||
        !readText(j, "helpUrl", r.helpUrl, error) || !readText(j, "sound", sound, error))
        return std::nullopt;
    if (nextScene) r.nextScene = *nextScene;
    if (sceneParam) r.sceneParam = *sceneParam;
    if (sound) r.sound = *sound;
    if (!readNumber(j, "x", true, r.x, error) || !readNumber(j, "y", true, r.y, error) ||
        !readNumber(j, "pivotX", true, r.pivotX, error) || !readNumber(j, "pivotY", true, r.pivotY, error) ||
        !readNumber(j, "fontSize", false, r.fontSize, error) ||
        !readNumber(j, "volume", false, r.volume, error))
        return std::nullopt;
    // The scales stay empty optionals when absent, which differs from an explicit 1.0. Index 5 is
    // the last letter of either key, and it picks the field to set.
    for (const char* key : {"scaleX", "scaleY"}) {
        float v = 1.0f;
        if (!j.contains(key)) continue;
        if (!readNumber(j, key, true, v, error)) return std::nullopt;
        (key[5] == 'X' ? r.scaleX : r.scaleY) = v;
    }
    if (auto it = j.find("fontColor"); it != j.end()) {
        // The range is checked as long long before narrowing to 32 bits: 16777215 (0xFFFFFF)
        // passes, 16777216 and -1 do not. A value written as 255.0 is refused because it is not an
        // integer.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 0xFFFFFF) {
            error = "item record: \"fontColor\" is not a 24-bit colour";
            return std::nullopt;
        }
        r.fontColor = it->get<uint32_t>();
    }
    if (auto it = j.find("isStopPropagation"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "item record: \"isStopPropagation\" is not a boolean";
            return std::nullopt;
        }
        r.isStopPropagation = it->get<bool>();
    }
    return r;
}

}  // namespace talvane
