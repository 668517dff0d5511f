// The named stores as one file per store in a folder (the web page's backend: the folder is mirrored to the
// browser's IndexedDB). A record is "<name>.json" (the name escaped to safe file-name characters). A write
// goes to "<name>.json.tmp" first and is renamed over the record, so a write cut short leaves the old record
// whole. A record file that does not hold a JSON object is moved aside to "<name>.json.damaged-N" (never
// deleted) and reads as no record. Same calls as the SQLite backend, StorageDatabase.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace talvane {

class StoreFolder {
  public:
    // `folder` is made (with its parents) on the first write.
    explicit StoreFolder(std::string folder);

    // The record text stored under name, or nothing (no record, a damaged one, or the file cannot be read).
    std::optional<std::string> read(const std::string& name);
    // Replaces the record under name. False when it could not be written; the old record is then unchanged.
    bool write(const std::string& name, const std::string& record);
    // Removes the record; true when there is none afterwards.
    bool remove(const std::string& name);

    const std::string& path() const { return mFolder; }
    const std::string& lastError() const { return mLastError; }

    // The file that holds the record of `name` inside the folder: safe characters kept, every other byte as
    // %XX, so distinct names never share a file.
    static std::string fileNameFor(const std::string& name);

    // Runs after every write or removal that changed the folder (the web page copies the folder to its
    // persistent storage there). Process-wide; empty removes it.
    static void setChangeHook(std::function<void()> hook);

  private:
    std::string recordPath(const std::string& name) const;
    void moveAside(const std::string& file);
    bool fail(const std::string& what);
    static void changed();

    std::string mFolder;
    std::string mLastError;
};

}  // namespace talvane
