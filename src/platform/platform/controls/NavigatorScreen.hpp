// One screen of a ScreenNavigator as data: the name it is shown by, how it is made (with the navigator's
// theme, the first time it is shown) and the events it dispatches that lead to other screens. A ScreenTable
// lists the screens of one navigator; its first row is the one shown when no other is asked for.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Control.hpp"

namespace talvane {

struct NavigatorScreen {
    // An event type the screen dispatches and the name of the screen it shows. A back link always slides
    // back (the shown screen comes in from the left), as a back arrow's should, even when the navigator
    // began on this screen.
    struct Link {
        std::string event;
        std::string to;
        bool back = false;
    };
    using Factory = std::function<std::shared_ptr<Control>(const Theme&)>;

    std::string name;
    Factory make;
    std::vector<Link> links;

    // The row of a screen class that names itself (T::NAME) and is made from a theme alone.
    template <class T>
    static NavigatorScreen of(std::vector<Link> links = {}) {
        return {T::NAME,
                [](const Theme& theme) -> std::shared_ptr<Control> { return std::make_shared<T>(theme); },
                std::move(links)};
    }
};

using ScreenTable = std::vector<NavigatorScreen>;

}  // namespace talvane
