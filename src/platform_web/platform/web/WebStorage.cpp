// IDBFS mounting, the chain of copies to IndexedDB and the hand-over between tabs.
#include "platform/web/WebStorage.hpp"

#include <emscripten.h>

#include <cstdlib>

// The page side, in js/WebStorage.js.
extern "C" {
void talvane_storage_mount(const char* folder);
void talvane_storage_sync(void);
double talvane_storage_count(int which);
}

namespace talvane {

namespace {

// One slot for the whole page: a second mount before the first is ready replaces the callback
// still waiting.
std::function<void(bool)>& readyHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

std::function<void()>& handOverHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void(bool, const std::string&)>& statusHandler() {
    static std::function<void(bool, const std::string&)> handler;
    return handler;
}

}  // namespace

void WebStorage::mount(const std::string& folder, std::function<void(bool)> onReady) {
    // Stored before the mount call, so a ready report finds it however early it arrives.
    readyHandler() = std::move(onReady);
    talvane_storage_mount(folder.c_str());
}

void WebStorage::sync() {
    talvane_storage_sync();
}

void WebStorage::setHandOverHandler(std::function<void()> onHandOver) {
    handOverHandler() = std::move(onHandOver);
}

void WebStorage::setStatusHandler(std::function<void(bool, const std::string&)> onStatus) {
    statusHandler() = std::move(onStatus);
}

long WebStorage::syncsDone() {
    return static_cast<long>(talvane_storage_count(0));
}

long WebStorage::syncsFailed() {
    return static_cast<long>(talvane_storage_count(1));
}

int WebStorage::syncsPending() {
    return static_cast<int>(talvane_storage_count(2));
}

bool WebStorage::handedOver() {
    return talvane_storage_count(3) != 0;
}

}  // namespace talvane

extern "C" EMSCRIPTEN_KEEPALIVE void talvane_storage_ready(int persistent) {
    // The slot is emptied before the handler runs, so a repeated report does nothing and a handler
    // that calls mount again keeps its new callback.
    auto handler = std::move(talvane::readyHandler());
    talvane::readyHandler() = nullptr;
    if (handler) handler(persistent != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void talvane_storage_hand_over() {
    if (talvane::handOverHandler()) talvane::handOverHandler()();
}

// `why` is the page's string, freed here.
extern "C" EMSCRIPTEN_KEEPALIVE void talvane_storage_status(int ok, char* why) {
    const std::string text = why ? why : "";
    std::free(why);
    if (talvane::statusHandler()) talvane::statusHandler()(ok != 0, text);
}
