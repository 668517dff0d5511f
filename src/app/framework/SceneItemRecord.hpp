// One piece of a scene's fixed furniture (background, title, text or image button), as a scene lists it
// from newSceneMCParams(). Positions are logical units; pivots are fractions (0..1) of the item's unscaled
// size. A record is plain data; SceneBase turns it into a display object.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/SoundManager.hpp"

namespace talvane {

class SceneItemRecord {
  public:
    static inline const std::string DEFAULT_SOUND = SoundManager::CLICK_SOUND;
    // A record whose sound is this plays nothing when tapped.
    static inline const std::string SOUND_NONE = "none";
    static constexpr float DEFAULT_VOLUME = 0.8f;
    static constexpr float DEFAULT_FONT_SIZE = 15.0f;
    static constexpr uint32_t DEFAULT_FONT_COLOR = 0xFFFFFF;

    // Action names handled by the framework itself; scenes handle any other name they define.
    static inline const std::string ACTION_REPLACE_SCENE = "replaceScene";
    static inline const std::string ACTION_PUSH_SCENE = "pushScene";
    static inline const std::string ACTION_HELP = "help";

    // Item name: key in sceneDic/paramDic, and for image items the source of the texture name.
    std::string name;
    // Present: a text item showing this text. Absent: an image item.
    std::optional<std::string> text;
    float fontSize = DEFAULT_FONT_SIZE;
    uint32_t fontColor = DEFAULT_FONT_COLOR;  // 0xRRGGBB
    // Present: the item is a button. Absent: the item ignores touches.
    std::optional<std::string> action;
    // Scene name and its parameter for "replaceScene" and "pushScene" (empty parameter: none).
    std::string nextScene;
    std::string sceneParam;
    // Page of the "help" action; absent: the maker's home page.
    std::optional<std::string> helpUrl;
    // A pressed text button keeps its touch from reaching the objects under it.
    bool isStopPropagation = false;
    std::string sound = DEFAULT_SOUND;
    float volume = DEFAULT_VOLUME;
    float x = 0.0f;
    float y = 0.0f;
    std::optional<float> scaleX;
    std::optional<float> scaleY;
    float pivotX = 0.0f;
    float pivotY = 0.0f;

    // Shorthands for the common kinds of item (pivot at the centre unless given).
    static SceneItemRecord image(std::string name, float x, float y, float pivotX = 0.5f,
                                 float pivotY = 0.5f);
    static SceneItemRecord label(std::string name, std::string text, float x, float y, float fontSize = 15.0f,
                                 uint32_t fontColor = DEFAULT_FONT_COLOR);
    // Chainable setters for the button keys.
    SceneItemRecord& withAction(std::string actionName, std::string nextSceneName = "",
                                std::string param = "");
    SceneItemRecord& withHelp(std::string url);
    SceneItemRecord& withSound(std::string file, float vol = DEFAULT_VOLUME);

    // Reads a record from its key/value form ({"name": ..., "x": ..., "pivotX": ...}). None, with a readable
    // reason in `error`, when a required key (name, x, y, pivotX, pivotY) is missing or a key has the
    // wrong kind.
    static std::optional<SceneItemRecord> fromJson(const nlohmann::json& json, std::string& error);
};

}  // namespace talvane
