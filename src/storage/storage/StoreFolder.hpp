// The named stores as one file per store in a folder (the web page's backend: the folder is mirrored to the
// browser's IndexedDB). A record is "<name>.json" (the name escaped to safe file-name characters). A write
// goes to "<name>.json.tmp" first and is renamed over the record, so a write cut short leaves the old record
// whole. A record copied aside is written next to it as "<name>.json.damaged-N" (never deleted). Same calls
// as the SQLite backend, StorageDatabase: no other program shares the folder, so nothing is ever busy, and a
// transaction only groups its changes into one change-hook call.
#pragma once

#include <cstdint>

#include <functional>
#include <string>

#include "storage/StorageStatus.hpp"
#include "storage/StoreTypes.hpp"

namespace talvane {

class StoreFolder {
  public:
    // READ_ONLY only when asked for: the page's folder is always its own to write. Nothing here waits.
    using Access = StoreTypes::Access;
    using Waits = StoreTypes::Waits;
    using Found = StoreTypes::Found;
    using Read = StoreTypes::Read;

    // `folder` is made (with its parents) on the first write.
    explicit StoreFolder(std::string folder, Access access = Access::READ_WRITE);
    StoreFolder(std::string folder, Access access, Waits waits);

    // False (and StorageStatus says UNUSABLE) when the location is not an absolute path or is not a folder.
    bool ensureOpen();
    bool isOpen() const { return mOpen; }
    bool canWrite() const { return mOpen && mAccess == Access::READ_WRITE; }

    // The record text stored under name, exactly as the file holds it; UNREADABLE when the file is there but
    // cannot be read.
    Read read(const std::string& name);
    // Nothing else holds the folder, so there is never a copy to read from: UNREADABLE.
    Read readLastKnown(const std::string&) { return {}; }
    // Replaces the record under name. False when it could not be written; the old record is then unchanged
    // and StorageStatus says WRITE_FAILED.
    bool write(const std::string& name, const std::string& record);
    // Writes a copy of a record text as the next free "<name>.json.damaged-N", unless one of them already
    // holds exactly that text. The reason goes to the report.
    bool keep(const std::string& name, const std::string& reason, const std::string& record);
    // Removes the record; true when there is none afterwards.
    bool remove(const std::string& name);

    // Every change reaches its file as it is made (each one whole, by rename), so there is nothing to undo:
    // the transaction holds back the change hook until commit() or rollback(). commit() puts StorageStatus
    // back to OK after a failure.
    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return mInTransaction; }
    // See StorageDatabase::dataVersion: the folder has no such counter, so every update reads.
    uint64_t dataVersion() const { return 0; }

    const std::string& path() const { return mFolder; }
    const std::string& lastError() const { return mLastError; }
    // Where keep() puts the copies of name's record, for the report.
    std::string keptPlace(const std::string& name) const;

    // The file that holds the record of `name` inside the folder: safe characters kept, every other byte as
    // %XX, so distinct names never share a file.
    static std::string fileNameFor(const std::string& name);

    // Runs after every write, copy or removal that changed the folder, once per transaction (the web page
    // copies the folder to its persistent storage there). Process-wide; empty removes it.
    static void setChangeHook(std::function<void()> hook);

  private:
    std::string recordPath(const std::string& name) const;
    // The bytes of a file in the folder; ABSENT when there is none, UNREADABLE when it cannot be read.
    Read readFile(const std::string& file);
    // Writes text to file through a temporary file and a rename.
    bool replaceFile(const std::string& file, const std::string& text);
    bool writeFailed(const std::string& what);
    void changed();

    std::string mFolder;
    Access mAccess;
    bool mOpen = false;
    bool mInTransaction = false;
    // A change was made in the open transaction.
    bool mChangedInTransaction = false;
    std::string mLastError;
};

}  // namespace talvane
