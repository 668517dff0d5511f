// One row of an option screen as data: its label, the key its control reads and writes (or the action its
// button runs), the kind of control and what that control needs, and its help text. The screens build their
// lists from these.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/ui/screens/OptionEngine.hpp"

namespace talvane {

struct OptionRow {
    enum class Kind {
        Picker,  // a picker list of `items`; the stored value of item i is values[i] (i itself when empty)
        Toggle,  // on 1, off 0
        Slider,  // minimum..maximum, with `minText` and `maxText` beside it
        Button,  // one button labelled items[0]; a press runs the action named by `key`
        ButtonPair,  // two buttons items[0] and items[1] side by side, running `key` and `secondKey`
        Value,       // a read-only record: the value divided by `divisor`, then `unit`
    };

    Kind kind = Kind::Button;
    std::string label;  // shown as it is (already translated, or a name that is never translated)
    std::string key;
    std::vector<std::string> items;
    std::vector<int> values;
    int minimum = 0;
    int maximum = 0;
    std::string minText;
    std::string maxText;
    std::string secondKey;
    std::string unit;
    double divisor = 1.0;
    std::string help;  // opened from a help icon beside the label; empty: no icon (already translated)
    // When a change made while a game is in progress takes effect ("from the next game"), shown under
    // the label of a row changed then; empty: no note.
    std::string takesEffect;
    // The store the key lives in, when it is not the screen's own (the seat count on the rule screen).
    std::optional<OptionEngine::Store> store;

    // The item that shows `value`: its position in `values` (or the value itself when `values` is empty),
    // or 0 when no item stands for it, so a picker never points past its items.
    int indexOf(int value) const;
    // The stored value of item `index` (the index itself when `values` is empty).
    int valueAt(int index) const;

    // This row with `text` as its help.
    OptionRow withHelp(std::string text) &&;
    // This row with `text` as its note on when a change takes effect.
    OptionRow withTakesEffect(std::string text) &&;
    // This row reading and writing its key in `other`.
    OptionRow inStore(OptionEngine::Store other) &&;

    static OptionRow picker(std::string label, std::string key, std::vector<std::string> items,
                            std::vector<int> values = {});
    static OptionRow toggle(std::string label, std::string key);
    static OptionRow slider(std::string label, std::string key, int minimum, int maximum, std::string minText,
                            std::string maxText);
    static OptionRow button(std::string label, std::string key, std::string buttonLabel);
    static OptionRow buttonPair(std::string label, std::string key, std::string buttonLabel,
                                std::string secondKey, std::string secondLabel);
    static OptionRow value(std::string label, std::string key, std::string unit, double divisor = 1.0);
};

}  // namespace talvane
