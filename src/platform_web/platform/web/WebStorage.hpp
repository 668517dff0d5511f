// The page's persistent folder: a folder of the in-memory file system mirrored to the browser's IndexedDB
// (IDBFS). It is filled from IndexedDB once at start, before anything reads it, and copied back after every
// change; a copy asked for while one runs follows it, so the last change always reaches IndexedDB.
#pragma once

#include <functional>
#include <string>

namespace talvane {

class WebStorage {
  public:
    // Mounts `folder` and fills it from IndexedDB; `onReady(persistent)` runs once, when that is done.
    // `persistent` is false when the browser keeps no IndexedDB (some private modes): the folder then
    // lasts for this visit only.
    static void mount(const std::string& folder, std::function<void(bool persistent)> onReady);
    // Copies the folder to IndexedDB in the background.
    static void sync();
    // Copies finished without error, and copies running or waiting.
    static long syncsDone();
    static int syncsPending();
    static long syncsFailed();
};

}  // namespace talvane
