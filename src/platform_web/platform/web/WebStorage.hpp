// The page's persistent folder: a folder of the in-memory file system mirrored to the browser's IndexedDB
// (IDBFS). It is filled from IndexedDB once at start, before anything reads it, and copied back after every
// change; a copy asked for while one runs follows it, so the last change always reaches IndexedDB. Until
// it has, the folder's files wait in localStorage too (written before sync() returns), so a page closed
// right after a change keeps it: the next start puts them back. A database the browser closed (the site's
// data cleared) is opened anew at the next copy.
// One tab at a time owns the folder: a second tab of the page waits until the person chooses to play there
// (the page offers it), and the first then saves, makes its last copy and copies no more.
#pragma once

#include <functional>
#include <string>

namespace talvane {

class WebStorage {
  public:
    // Mounts `folder` and fills it from IndexedDB once this tab owns the stores; `onReady(persistent)` runs
    // once, when that is done. `persistent` is false when the browser keeps no IndexedDB (some private
    // modes): the folder then lasts for this visit only.
    static void mount(const std::string& folder, std::function<void(bool persistent)> onReady);
    // Copies the folder to IndexedDB in the background; nothing once another tab owns the stores.
    static void sync();
    // Called when another tab takes the stores over, before the last copy: the moment to save.
    static void setHandOverHandler(std::function<void()> onHandOver);
    // Called when copies start failing (ok false, with the browser's reason) and when one succeeds again.
    static void setStatusHandler(std::function<void(bool ok, const std::string& why)> onStatus);
    // Copies finished without error, and copies running or waiting.
    static long syncsDone();
    static int syncsPending();
    static long syncsFailed();
    // Whether this tab handed the stores over to another one.
    static bool handedOver();
};

}  // namespace talvane
