// What an object of the kit is to a screen reader. Every interactive object carries one, with a label.
#pragma once

namespace talvane {

enum class AccessibleRole {
    None,
    Screen,        // a panel screen
    Header,        // a screen's title bar
    Text,          // static text (a value shown in a row)
    Button,        // pressed to act
    ToggleSwitch,  // on/off
    Slider,        // a number in a range
    Picker,        // opens a list to choose one item
    List,          // a scrolling list of rows
    ListItem,      // one row of a list, or one item of a picker's open list
    Callout,       // a pointer bubble
    Alert,         // a modal message with buttons
    Group,         // controls side by side
};

// The role's name as a screen-reader bridge would announce it ("button", "switch", ...).
const char* accessibleRoleName(AccessibleRole role);

}  // namespace talvane
