// The one SQLite file that holds every named store of the app: table stores(name, record).
#pragma once

#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace talvane {

class StorageDatabase {
  public:
    explicit StorageDatabase(std::string path);
    ~StorageDatabase();
    StorageDatabase(const StorageDatabase&) = delete;
    StorageDatabase& operator=(const StorageDatabase&) = delete;

    // The record text stored under name, or nothing (no such record, or the file cannot be read).
    std::optional<std::string> read(const std::string& name);
    // Replaces the record under name in one transaction. False when the file cannot be written.
    bool write(const std::string& name, const std::string& record);
    bool remove(const std::string& name);

    const std::string& path() const { return mPath; }
    // The last SQLite error text, for logs and tests.
    const std::string& lastError() const { return mLastError; }

  private:
    bool open();
    bool openFile();
    void close();
    bool fail(const char* what);
    sqlite3_stmt* prepared(sqlite3_stmt*& slot, const char* sql);

    std::string mPath;
    sqlite3* mDb = nullptr;
    // Statements prepared once per connection.
    sqlite3_stmt* mBegin = nullptr;
    sqlite3_stmt* mCommit = nullptr;
    sqlite3_stmt* mRollback = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    std::string mLastError;
};

}  // namespace talvane
