// The one SQLite file that holds every named store of the app: table stores(name, record), and
// kept_records(name, kept_at, reason, record) for records that could not be used and were copied aside.
// Opening tells apart a busy file (retried), a file that may only be read (opened read-only), one that may
// not be read at all, and a damaged one (kept whole under a new numbered name, never deleted, and replaced by
// a new file); each outcome is reported through StorageStatus.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "storage/StorageStatus.hpp"
#include "storage/StoreTypes.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace talvane {

class StorageDatabase {
  public:
    using Access = StoreTypes::Access;
    using Waits = StoreTypes::Waits;
    using Found = StoreTypes::Found;
    using Read = StoreTypes::Read;

    explicit StorageDatabase(std::string path, Access access = Access::READ_WRITE);
    StorageDatabase(std::string path, Access access, Waits waits);
    ~StorageDatabase();
    StorageDatabase(const StorageDatabase&) = delete;
    StorageDatabase& operator=(const StorageDatabase&) = delete;

    // Opens the file unless it is open: the first time with the opening wait, later with the retry wait. A
    // file found read-only stays so for this object's life. False when nothing can be read now.
    bool ensureOpen();
    bool isOpen() const { return mDb != nullptr; }
    bool canWrite() const { return mDb != nullptr && mWritable; }

    // The record text stored under name (inside the current transaction when one is open).
    Read read(const std::string& name);
    // While another program holds the file (the last opening or read found it busy): the record under name
    // as a private copy of the file (with its journal or WAL) shows it, marked lastKnown; the copy is taken
    // once per busy spell and the file itself is never touched. UNREADABLE otherwise.
    Read readLastKnown(const std::string& name);
    // Replaces the record under name; in its own transaction unless one is open. False when not written.
    bool write(const std::string& name, const std::string& record);
    // Copies a record text into kept_records with the reason, unless the table already holds exactly that
    // text for the name; same transaction rule as write.
    bool keep(const std::string& name, const std::string& reason, const std::string& record);
    bool remove(const std::string& name);

    // One write transaction (BEGIN IMMEDIATE). commit() answers whether everything in it reached the file;
    // a failed commit is rolled back. Every outcome updates StorageStatus.
    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return mInTransaction; }
    // A number that changes whenever the file's content changes, through this connection or any other; read
    // inside a transaction, or right after this connection's commit. 0 when it cannot be had. Values of
    // different connections (the file closed and opened again) never compare equal.
    uint64_t dataVersion() const;

    // The file itself: the path given, every symbolic link on it followed (its WAL, lock and kept copies lie
    // beside that file).
    const std::string& path() const { return mPath; }
    // Where keep() puts the copies of a record, for the report.
    std::string keptPlace(const std::string&) const { return "table kept_records of " + mPath; }
    // The last SQLite error text, for logs and tests.
    const std::string& lastError() const { return mLastError; }

  private:
    enum class Outcome { OPEN, BUSY, DAMAGED, NOT_READABLE, READABLE_ONLY, FAILED };

    bool attemptOpen(int waitMs);
    Outcome openReadWrite(int waitMs);
    Outcome openReadOnly(int waitMs);
    Outcome fallBackToReading(Outcome failed, int waitMs);
    Outcome probe();
    Outcome classify(int rc, bool fileExists);
    bool createTables();
    // Whether the file's folder (or the nearest one of its parents that exists) may be written.
    bool folderWritable() const;
    // Fills mLastKnown from a copy of the file; false when no copy could be read.
    bool copyLastKnown();
    bool keepFileAside();
    bool runInTransaction(bool (StorageDatabase::*body)(const std::string&, const std::string&,
                                                        const std::string&),
                          const std::string& a, const std::string& b, const std::string& c);
    bool doWrite(const std::string& name, const std::string& record, const std::string&);
    bool doKeep(const std::string& name, const std::string& reason, const std::string& record);
    bool doRemove(const std::string& name, const std::string&, const std::string&);
    void writeFailed(int rc, const char* what);
    // Runs a one-shot write statement to its end and finalizes it; false (reported as `what`) when it failed.
    bool stepOnce(sqlite3_stmt* stmt, const char* what);
    void close();
    bool fail(const char* what);
    sqlite3_stmt* prepared(sqlite3_stmt*& slot, const char* sql);

    std::string mPath;
    Access mAccess;
    Waits mWaits;
    sqlite3* mDb = nullptr;
    bool mWritable = false;
    // Why a read-write location was opened only for reading.
    StorageStatus::Saving mReadOnlySaving = StorageStatus::Saving::READ_ONLY;
    std::string mReadOnlyDetail;
    bool mTablesReady = false;
    // The file's WAL index was there before this object's last opening.
    bool mShmFound = false;
    bool mTriedOnce = false;
    bool mInTransaction = false;
    // The last opening or read found the file held by another program.
    bool mBusy = false;
    // The records of the copy taken in this busy spell, by name; none before one is taken.
    std::optional<std::map<std::string, std::string>> mLastKnown;
    // Goes up at every close, so data versions of an earlier connection never match.
    uint32_t mConnection = 0;
    // Statements prepared once per connection.
    sqlite3_stmt* mBegin = nullptr;
    sqlite3_stmt* mCommit = nullptr;
    sqlite3_stmt* mRollback = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mSelect = nullptr;
    std::string mLastError;
};

}  // namespace talvane
