// SQLite backend of the named stores.
#include "platform/storage/StorageDatabase.hpp"

#include <sqlite3.h>

#include <filesystem>

namespace talvane {

namespace {

// Finalizes a prepared statement when it leaves scope.
struct Statement {
    // Stays null when prepare fails, and finalizing a null statement is a harmless no-op.
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

// Only stores the path. The file is opened by the first read, write or remove, since each of them
// calls open() first.
StorageDatabase::StorageDatabase(std::string path) : mPath(std::move(path)) {}

StorageDatabase::~StorageDatabase() {
    if (mDb) sqlite3_close(mDb);
}

// Copies SQLite's message at once, because the next call on the connection can replace it.
// Returning false lets callers end with `return fail(...)`.
bool StorageDatabase::fail(const char* what) {
    mLastError = std::string(what) + ": " + (mDb ? sqlite3_errmsg(mDb) : "no database");
    return false;
}

// Does nothing once a connection exists. After a failure mDb is null again, so the next operation
// tries afresh.
bool StorageDatabase::open() {
    if (mDb) return true;
    if (mPath != ":memory:") {
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(mPath).parent_path();
        // The error code is not examined here; a folder that could not be made shows up as a
        // failing open below.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }
    if (sqlite3_open_v2(mPath.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        fail("open");
        // SQLite usually hands back a handle even when opening fails, so it has to be closed, but
        // only after fail() has read its message.
        sqlite3_close(mDb);
        mDb = nullptr;
        return false;
    }
    // A locked database is retried for up to 2000 ms before a statement gives up as busy.
    sqlite3_busy_timeout(mDb, 2000);
    // WAL keeps a reader and a writer apart and makes each small transaction cheap.
    sqlite3_exec(mDb, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (sqlite3_exec(mDb, "CREATE TABLE IF NOT EXISTS stores(name TEXT PRIMARY KEY, record TEXT NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("create");
        sqlite3_close(mDb);
        mDb = nullptr;
        return false;
    }
    return true;
}

// Gives nullopt both for an unknown name and for a failure; only a failure sets mLastError. A
// stored empty record comes back as an empty string.
std::optional<std::string> StorageDatabase::read(const std::string& name) {
    if (!open()) return std::nullopt;
    Statement s;
    if (sqlite3_prepare_v2(mDb, "SELECT record FROM stores WHERE name = ?1", -1, &s.stmt, nullptr) != SQLITE_OK) {
        fail("prepare read");
        return std::nullopt;
    }
    sqlite3_bind_text(s.stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) fail("read");
        return std::nullopt;
    }
    const unsigned char* text = sqlite3_column_text(s.stmt, 0);
    // Asked after the text call, so the count belongs to the UTF-8 form just fetched.
    int n = sqlite3_column_bytes(s.stmt, 0);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
}

bool StorageDatabase::write(const std::string& name, const std::string& record) {
    if (!open()) return false;
    // Takes the write lock up front, so a wait for another writer happens here and not halfway
    // through.
    if (sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    bool ok = false;
    {
        // The inner scope finalizes the statement before the commit or rollback below.
        Statement s;
        if (sqlite3_prepare_v2(mDb, "INSERT OR REPLACE INTO stores(name, record) VALUES(?1, ?2)", -1, &s.stmt,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s.stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s.stmt, 2, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(s.stmt) == SQLITE_DONE;
        }
        if (!ok) fail("write");
    }
    if (!ok) {
        sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("commit");
        sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// Removing a name that is not stored also succeeds, as the DELETE still runs to SQLITE_DONE.
bool StorageDatabase::remove(const std::string& name) {
    if (!open()) return false;
    Statement s;
    if (sqlite3_prepare_v2(mDb, "DELETE FROM stores WHERE name = ?1", -1, &s.stmt, nullptr) != SQLITE_OK)
        return fail("prepare remove");
    sqlite3_bind_text(s.stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.stmt) == SQLITE_DONE || fail("remove");
}

}  // namespace talvane
