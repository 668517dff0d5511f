// The types both store backends (StorageDatabase, StoreFolder) answer in: how a location is opened, how long
// a busy file is waited for, and what reading a record found.
#pragma once

#include <string>

namespace talvane {

struct StoreTypes {
    enum class Access { READ_WRITE, READ_ONLY };
    // Busy waits in milliseconds: the first opening, and every later statement or retry. The store folder
    // never waits and ignores them.
    struct Waits {
        int openMs = 1000;
        int retryMs = 250;
    };
    enum class Found { RECORD, ABSENT, UNREADABLE };
    struct Read {
        Found found = Found::UNREADABLE;
        std::string text;
        // Read from a copy of the file taken while another program holds it: what the file last held that
        // could be had, possibly older than what it holds now. Never a base for deciding the file is damaged.
        bool lastKnown = false;
    };
};

}  // namespace talvane
