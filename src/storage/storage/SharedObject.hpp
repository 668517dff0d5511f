// A named persistent store holding one JSON record (an object), shared by everyone who asks for the name.
// Nothing the file holds is dropped without a copy: a record that cannot be used is copied into the file's
// table of kept records before anything replaces it.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/StorageBackend.hpp"

namespace talvane {

class SharedObject {
  public:
    using Access = StorageBackend::Access;

    // Where every store lives: an absolute SQLite file path (":memory:" for a private in-memory database),
    // or with the store files, a folder; read and written, or only read. Drops all open stores and resets
    // StorageStatus; the next getLocal reads from the new location.
    static void setLocation(const std::string& path, Access access = Access::READ_WRITE);
    static const std::string& location();
    // How long a busy file is waited for (tests shorten it); applies from the next setLocation.
    static void setBusyWaits(StorageBackend::Waits waits);

    // The store of that name, read on first use. A missing or unusable record reads as an empty store; a
    // file that cannot be read now reads as empty too, and the record is read as soon as the file opens.
    // The returned object lives until the next setLocation.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    // No field in the record.
    bool isEmpty() const { return data().empty(); }
    // The record; always a JSON object.
    nlohmann::json& data() {
        if (mStale) parseWritten();
        mTouched = true;
        return mData;
    }
    // The record (taken from its text on first use after updateText wrote it).
    const nlohmann::json& data() const {
        if (mStale) parseWritten();
        return mData;
    }
    // Writes the record in one transaction. False when it could not be written (StorageStatus says why).
    bool flush();
    // One write transaction whose `change` sees the record as the file holds it at that moment (so no other
    // writer's update is lost) and answers whether to write it back. The record then is data(). When the
    // file cannot be written, `change` runs on a copy and nothing changes; answers whether it was written.
    bool update(const std::function<bool(nlohmann::json& record)>& change);
    // The same transaction for a writer that makes the record's text itself: data() inside `change` is the
    // record as the file holds it; `change` answers whether to write and then puts the new record, a JSON
    // object, into `text`. The record is not parsed again unless someone reads data().
    bool updateText(const std::function<bool(std::string& text)>& change);
    // Empties the record and removes it from the file.
    void clear();

    // Whether data() reflects the file: false while the file could not be read since this store was made.
    bool isRead() const { return mRead; }
    // Goes up each time data() is replaced from the file.
    unsigned revision() const { return mRevision; }
    // Copies the record text as last read from the file into the table of kept records, with the reason,
    // before the caller replaces what it could not use. Each distinct text is kept once; a copy that cannot
    // be made yet is made by the next write, in the same transaction, or that write does not happen.
    void keepAside(const std::string& reason);

    const std::string& name() const { return mName; }

    SharedObject(std::string name, std::shared_ptr<StorageBackend> db);

  private:
    // The location's database, opened (or retried) now; stores made while it could not be read are read
    // when it opens. Null when nothing can be read.
    static StorageBackend* openDatabase();
    // Takes the text read from the file as the record (or keeps it aside when it cannot be used).
    void adopt(const std::string& text);
    // First read after the file became readable; a record written here in the meantime is kept, and the one
    // in the file copied aside.
    void lateRead();
    bool writeKeeps();
    void keepsCommitted();
    void tryKeepNow();
    // Reads data() from the text updateText wrote.
    void parseWritten() const;
    // Begins the write transaction and reads the record; false (and nothing open) when that fails.
    // readText is the record's text as read, or nothing when the file is known to hold mLastText still.
    bool beginUpdate(StorageBackend*& db, StorageBackend::Found& found, std::optional<std::string>& readText);
    // Commits what the transaction wrote (text, when written); false when that fails.
    bool endUpdate(StorageBackend& db, StorageBackend::Found found, std::optional<std::string>&& readText,
                   bool written, const std::string& text);

    std::string mName;
    std::shared_ptr<StorageBackend> mDb;
    mutable nlohmann::json mData = nlohmann::json::object();
    // mData is older than mLastText, which updateText wrote.
    mutable bool mStale = false;
    bool mRead = false;
    // data() was changed here but not written (a failed flush).
    bool mDirty = false;
    unsigned mRevision = 0;
    // The text mData was last read from or written as, and whether mData may have changed since (data() was
    // handed out): when neither the file nor mData changed, an update need not parse the record again.
    std::optional<std::string> mLastText;
    bool mTouched = false;
    // The backend's data version right after this store last read or wrote the file (0: unknown): while the
    // file still shows it, the file holds mLastText and an update need not read it.
    uint64_t mSyncedVersion = 0;
    // Copies waiting to be written: (reason, text); and the texts already kept.
    std::vector<std::pair<std::string, std::string>> mPendingKeeps;
    std::vector<std::string> mKeptTexts;
};

}  // namespace talvane
