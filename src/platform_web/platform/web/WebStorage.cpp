// IDBFS mounting and the chain of copies to IndexedDB.
#include "platform/web/WebStorage.hpp"

#include <emscripten.h>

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

}  // namespace

void WebStorage::mount(const std::string& folder, std::function<void(bool)> onReady) {
    // Stored before the mount call, so a ready report finds it however early it arrives.
    readyHandler() = std::move(onReady);
    talvane_storage_mount(folder.c_str());
}

void WebStorage::sync() {
    talvane_storage_sync();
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

}  // namespace talvane

extern "C" EMSCRIPTEN_KEEPALIVE void talvane_storage_ready(int persistent) {
    // The slot is emptied before the handler runs, so a repeated report does nothing and a handler
    // that calls mount again keeps its new callback.
    auto handler = std::move(talvane::readyHandler());
    talvane::readyHandler() = nullptr;
    if (handler) handler(persistent != 0);
}
