// A named persistent store holding one JSON record (an object), shared by everyone who asks for the name.
// Nothing the file holds is dropped without a copy: a record that cannot be used is copied into the file's
// table of kept records before anything replaces it. Nothing made here is dropped either: a change the file
// could not take stays in use, and is written by the next write that works (of this store or any other),
// on top of what the file holds by then.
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

    // The store of that name, read on first use. A missing or unusable record reads as an empty store. While
    // another program holds the file, the record reads as the file last held it (a copy of it); a file that
    // cannot be read at all reads as empty. Either way the record is read again as soon as the file opens.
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
    // Writes the record, whole, in one transaction. False when it could not be written (StorageStatus says
    // why): the record stays as it is here and is written by the next write that works.
    bool flush();
    // One write transaction whose `change` sees the record as the file holds it at that moment (so no other
    // writer's update is lost) and answers whether to write it back. The record then is data(). When the
    // file cannot be written (or the write fails), the change is kept here as an unsaved one: `change` runs
    // on the record as last known, data() shows the result, and the next write that works puts it on top of
    // what the file holds then (fields changed here win; when the file changed the same field too, its record
    // is kept aside first). Answers whether it was written now.
    bool update(const std::function<bool(nlohmann::json& record)>& change);
    // The same transaction for a writer that makes the record's text itself: data() inside `change` is the
    // record as the file holds it (or, while changes wait unsaved, as they left it: an unchanged revision()
    // says so); `change` answers whether to write and then puts the new record, a JSON object, into `text`.
    // The record is not parsed again unless someone reads data().
    bool updateText(const std::function<bool(std::string& text)>& change);
    // Empties the record and removes it from the file.
    void clear();

    // Whether data() reflects the file: false while the file could not be read since this store was made
    // (data() may then show what a copy of the file held).
    bool isRead() const { return mRead; }
    // Whether changes made here wait to be written.
    bool hasUnsavedChanges() const { return mDirty; }
    // Goes up each time data() is replaced from the file (or merged with it).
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
    // Takes what a copy of the busy file held as the record, until the file itself can be read.
    void adoptLastKnown(const StorageBackend::Read& read);
    // First read after the file became readable; see reconcile.
    void lateRead();
    // Brings the record in line with what the file holds now (read): taken as it is when nothing here waits
    // to be written; otherwise the unsaved changes stay, merged onto the file's record when that is no longer
    // the one they were made on (its record kept aside when both changed the same field).
    void reconcile(const StorageBackend::Read& read);
    // The text of the record with its unsaved changes.
    std::string unsavedText() const;
    // Writes the unsaved changes in a transaction of their own; false when that fails.
    bool writeUnsaved();
    // After a write that worked: the other stores' unsaved changes, while writes keep working.
    static void writeUnsavedStores();
    bool writeKeeps();
    void keepsCommitted();
    void tryKeepNow();
    // Reads data() from the text updateText wrote.
    void parseWritten() const;
    // Begins the write transaction and reads the record; false (and nothing open) when that fails.
    // readText is the record's text as read, or nothing when the file is known to hold mLastText still.
    bool beginUpdate(StorageBackend*& db, StorageBackend::Found& found, std::optional<std::string>& readText);
    // Commits what the transaction wrote (text, when written); false when that fails.
    // fromText: text is the record as the caller made it (updateText), kept as the unsaved record on failure.
    bool endUpdate(StorageBackend& db, StorageBackend::Found found, std::optional<std::string>&& readText,
                   bool written, const std::string& text, bool fromText);

    std::string mName;
    std::shared_ptr<StorageBackend> mDb;
    mutable nlohmann::json mData = nlohmann::json::object();
    // mData is older than mLastText, which updateText wrote.
    mutable bool mStale = false;
    bool mRead = false;
    // data() (or mUnsavedText) holds changes the file lacks: a write failed or could not begin.
    bool mDirty = false;
    // The record as a failed updateText made it; mData is parsed from it on first use (mStale).
    mutable std::optional<std::string> mUnsavedText;
    // mLastText says what the file held (or, read from a copy, last held) when it was last read or written
    // here; false while nothing of the file was ever read.
    bool mBaseKnown = false;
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
