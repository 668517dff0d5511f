// IDBFS mounting and the chain of copies to IndexedDB.
#include "platform/web/WebStorage.hpp"

#include <emscripten.h>

namespace talvane {

namespace {

std::function<void(bool)>& readyHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

EM_JS(void, talvane_storage_mount, (const char* folder), {
    var dir = UTF8ToString(folder);
    Module.talvaneSync = {running : false, again : false, done : 0, failed : 0};
    try {
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        _talvane_storage_ready(0);
        return;
    }
    FS.syncfs(
        true, function(err) { _talvane_storage_ready(err ? 0 : 1); });
});

EM_JS(void, talvane_storage_sync, (), {
    var s = Module.talvaneSync;
    if (!s) return;
    if (s.running) {
        s.again = true;
        return;
    }
    var run = function() {
        s.running = true;
        s.again = false;
        FS.syncfs(
            false, function(err) {
                s.running = false;
                if (err)
                    s.failed++;
                else
                    s.done++;
                if (s.again) run();
            });
    };
    run();
});

EM_JS(double, talvane_storage_count, (int which), {
    var s = Module.talvaneSync;
    if (!s) return 0;
    if (which == = 0) return s.done;
    if (which == = 1) return s.failed;
    return (s.running ? 1 : 0) + (s.again ? 1 : 0);
});

}  // namespace

void WebStorage::mount(const std::string& folder, std::function<void(bool)> onReady) {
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
    auto handler = std::move(talvane::readyHandler());
    talvane::readyHandler() = nullptr;
    if (handler) handler(persistent != 0);
}
