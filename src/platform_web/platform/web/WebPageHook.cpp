// window.talvane.ask over an exported entry point.
#include "platform/web/WebPageHook.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

// The page side, in js/WebPageHook.js.
extern "C" {
void talvane_hook_define(void);
void talvane_hook_log(const char* line);
double talvane_hook_now(void);
void talvane_hook_ready(void);
void talvane_hook_language(const char* code);
}

namespace talvane {

namespace {

WebPageHook::Answer& answerer() {
    static WebPageHook::Answer answer;
    return answer;
}

}  // namespace

void WebPageHook::install(Answer answer) {
    answerer() = std::move(answer);
    talvane_hook_define();
}

void WebPageHook::log(const std::string& line) {
    talvane_hook_log(line.c_str());
}

double WebPageHook::pageMilliseconds() {
    return talvane_hook_now();
}

void WebPageHook::ready() {
    talvane_hook_ready();
}

void WebPageHook::setLanguage(const std::string& code) {
    talvane_hook_language(code.c_str());
}

}  // namespace talvane

// The answer as a string the caller frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* talvane_web_ask(const char* question) {
    const std::string answer = talvane::answerer() ? talvane::answerer()(question ? question : "") : "";
    char* out = static_cast<char*>(std::malloc(answer.size() + 1));
    if (out) std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}
