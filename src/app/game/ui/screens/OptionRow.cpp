// OptionRow: the value mapping of picker rows, the row makers and the help text.
#include "game/ui/screens/OptionRow.hpp"

#include <algorithm>

namespace talvane {

// Translates between stored values and picker positions, and fills rows with just the fields their
// kind of control uses, leaving the rest at their defaults. A screen calls indexOf to show a
// stored value and valueAt to store a choice. With values {10, 20, 30}, a stored 20 selects item
// 1, and choosing item 2 stores 30.
int OptionRow::indexOf(int value) const {
    const int count = static_cast<int>(items.size());
    if (values.empty()) return value >= 0 && value < count ? value : 0;
    const auto it = std::find(values.begin(), values.end(), value);
    const int index = static_cast<int>(it - values.begin());
    // The index is also checked against items because values may be the longer list: with two
    // items and values {5, 6, 7}, a 7 is found at 2 but shows item 0.
    return it != values.end() && index < count ? index : 0;
}

// An index outside a non-empty values list gives its first value; with an empty list the index
// comes back unchecked.
int OptionRow::valueAt(int index) const {
    if (values.empty()) return index;
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : values.front();
}

OptionRow OptionRow::withHelp(std::string text) && {
    help = std::move(text);
    return std::move(*this);
}

OptionRow OptionRow::withTakesEffect(std::string text) && {
    takesEffect = std::move(text);
    return std::move(*this);
}

OptionRow OptionRow::inStore(OptionEngine::Store other) && {
    store = other;
    return std::move(*this);
}

OptionRow OptionRow::picker(std::string label, std::string key, std::vector<std::string> items,
                            std::vector<int> values) {
    OptionRow r;
    r.kind = Kind::Picker;
    r.label = std::move(label);
    r.key = std::move(key);
    r.items = std::move(items);
    r.values = std::move(values);
    return r;
}

OptionRow OptionRow::toggle(std::string label, std::string key) {
    OptionRow r;
    r.kind = Kind::Toggle;
    r.label = std::move(label);
    r.key = std::move(key);
    return r;
}

OptionRow OptionRow::slider(std::string label, std::string key, int minimum, int maximum, std::string minText,
                            std::string maxText) {
    OptionRow r;
    r.kind = Kind::Slider;
    r.label = std::move(label);
    r.key = std::move(key);
    r.minimum = minimum;
    r.maximum = maximum;
    r.minText = std::move(minText);
    r.maxText = std::move(maxText);
    return r;
}

OptionRow OptionRow::button(std::string label, std::string key, std::string buttonLabel) {
    OptionRow r;
    r.kind = Kind::Button;
    r.label = std::move(label);
    r.key = std::move(key);
    // Button rows keep their caption in items, which is where the screen looks for it.
    r.items = {std::move(buttonLabel)};
    return r;
}

OptionRow OptionRow::buttonPair(std::string label, std::string key, std::string buttonLabel,
                                std::string secondKey, std::string secondLabel) {
    OptionRow r;
    r.kind = Kind::ButtonPair;
    r.label = std::move(label);
    r.key = std::move(key);
    r.secondKey = std::move(secondKey);
    // The order matters: items[0] belongs to key and items[1] to secondKey.
    r.items = {std::move(buttonLabel), std::move(secondLabel)};
    return r;
}

OptionRow OptionRow::value(std::string label, std::string key, std::string unit, double divisor) {
    OptionRow r;
    r.kind = Kind::Value;
    r.label = std::move(label);
    r.key = std::move(key);
    r.unit = std::move(unit);
    r.divisor = divisor;
    return r;
}

}  // namespace talvane
