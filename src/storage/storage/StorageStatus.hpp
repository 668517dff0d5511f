// What the stores could and could not do in this run, for the player's note and the log: whether progress is
// being saved, and every copy of damaged data kept aside. Process-wide; all calls come from the event thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace talvane {

class StorageStatus {
  public:
    enum class Saving {
        OK,             // every write so far reached the file
        BUSY,           // another program holds the file; saving is paused and retried at each flush
        READ_ONLY,      // the file or its folder may be read but not written: records show, nothing is saved
        NOT_PERMITTED,  // the file may not even be read: the stores run from the defaults, nothing is saved
        WRITE_FAILED,   // a write failed (full disk, I/O error); retried at each flush
        UNUSABLE,       // the location is not a usable file (a folder, a relative path)
    };

    static Saving saving();
    // "<file>: <reason>" for the current saving problem; empty when saving is OK.
    static const std::string& savingDetail();
    // Descriptions of the copies kept aside in this run (a file's new name, or a record's store and table).
    static const std::vector<std::string>& keptAside();
    // Whether a copy of the record of store `name` was kept aside in this run.
    static bool keptAsideFrom(const std::string& name);
    // Whether the player should be told anything.
    static bool hasProblem() { return saving() != Saving::OK || !keptAside().empty(); }
    // Goes up by one at every change of what the status says.
    static unsigned revision();

    // Changes the saving state; a new problem is reported once on the report line.
    static void setSaving(Saving saving, const std::string& detail = "");
    // `store`: the store whose record was copied (empty for a whole file).
    static void addKeptAside(const std::string& description, const std::string& store = {});
    // Back to OK with nothing kept (a new location).
    static void reset();

    // Called after every change (the player's note). Answers an id for removeListener.
    static int addListener(std::function<void()> listener);
    static void removeListener(int id);
    // Where report lines go; the default writes them to stderr as "talvane: <line>".
    static void setReporter(std::function<void(const std::string&)> reporter);
};

}  // namespace talvane
