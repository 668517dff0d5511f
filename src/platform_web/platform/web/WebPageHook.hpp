// The page's console hook: `talvane.ask("question")` in the browser's console (or a test driving the page
// through its DevTools protocol) answers with the text the installed function gives; and what the game
// tells the page around it (its language, that it is on screen).
#pragma once

#include <functional>
#include <string>

namespace talvane {

class WebPageHook {
  public:
    using Answer = std::function<std::string(const std::string& question)>;
    // Defines window.talvane.ask; replaces the answering function of an earlier call.
    static void install(Answer answer);
    // Writes a line to the browser's console (the page's log).
    static void log(const std::string& line);
    // Milliseconds since the page began to load (performance.now()).
    static double pageMilliseconds();
    // The game is on screen: the page's cover over the canvas (its loading bar) goes.
    static void ready();
    // The game's language code: the page's own texts and <html lang> follow it.
    static void setLanguage(const std::string& code);
};

}  // namespace talvane
