// Names of the accessibility roles.
#include "platform/controls/AccessibleRole.hpp"

namespace talvane {

// Maps each role to a fixed lowercase name with one switch case per enumerator and no default, so
// a compiler that checks enum switches can point out a role added without a name. The results are
// string literals, so callers must not free them.
const char* accessibleRoleName(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::None:
            return "none";
        case AccessibleRole::Screen:
            return "screen";
        case AccessibleRole::Header:
            return "header";
        case AccessibleRole::Text:
            return "text";
        case AccessibleRole::Button:
            return "button";
        case AccessibleRole::ToggleSwitch:
            return "switch";
        case AccessibleRole::Slider:
            return "slider";
        case AccessibleRole::Picker:
            return "picker";
        case AccessibleRole::List:
            return "list";
        case AccessibleRole::ListItem:
            return "list item";
        case AccessibleRole::Callout:
            return "callout";
        case AccessibleRole::Alert:
            return "alert";
        case AccessibleRole::Group:
            return "group";
    }
    // Reached only when the value matches no enumerator, such as an integer cast to the enum.
    return "none";
}

}  // namespace talvane
