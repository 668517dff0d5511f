// SQLite backend of the named stores.
#include "platform/storage/StorageDatabase.hpp"

#include <sqlite3.h>

#include <filesystem>

namespace talvane {

namespace {

// Finalizes a prepared statement when it leaves scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

StorageDatabase::StorageDatabase(std::string path) : mPath(std::move(path)) {}

StorageDatabase::~StorageDatabase() { close(); }

void StorageDatabase::close() {
    for (sqlite3_stmt** st : {&mBegin, &mCommit, &mRollback, &mUpsert}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (mDb) sqlite3_close(mDb);
    mDb = nullptr;
}

sqlite3_stmt* StorageDatabase::prepared(sqlite3_stmt*& slot, const char* sql) {
    if (!slot && sqlite3_prepare_v2(mDb, sql, -1, &slot, nullptr) != SQLITE_OK) {
        fail("prepare");
        slot = nullptr;
        return nullptr;
    }
    sqlite3_reset(slot);
    sqlite3_clear_bindings(slot);
    return slot;
}

// Copies the text at once, since later SQLite calls replace it. The constant false lets a caller
// write "return fail(...)".
bool StorageDatabase::fail(const char* what) {
    mLastError = std::string(what) + ": " + (mDb ? sqlite3_errmsg(mDb) : "no database");
    return false;
}

bool StorageDatabase::openFile() {
    if (sqlite3_open_v2(mPath.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        fail("open");
        close();
        return false;
    }
    sqlite3_busy_timeout(mDb, 2000);
    // WAL keeps a reader and a writer apart and makes each small transaction cheap.
    sqlite3_exec(mDb, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (sqlite3_exec(mDb, "CREATE TABLE IF NOT EXISTS stores(name TEXT PRIMARY KEY, record TEXT NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("create");
        close();
        return false;
    }
    return true;
}

bool StorageDatabase::open() {
    if (mDb) return true;
    if (mPath != ":memory:") {
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(mPath).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }
    if (openFile()) return true;
    // A file that is not a database (damaged, or something else under our name) is kept aside, never
    // overwritten, and the stores start anew so the game can save again.
    if (mPath == ":memory:" || !std::filesystem::is_regular_file(mPath)) return false;
    std::error_code ec;
    const std::string aside = mPath + ".damaged";
    std::filesystem::remove(aside, ec);
    std::filesystem::rename(mPath, aside, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(mPath + suffix, ec);
    return openFile();
}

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
    int n = sqlite3_column_bytes(s.stmt, 0);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
}

bool StorageDatabase::write(const std::string& name, const std::string& record) {
    if (!open()) return false;
    sqlite3_stmt* begin = prepared(mBegin, "BEGIN IMMEDIATE");
    sqlite3_stmt* upsert = prepared(mUpsert, "INSERT OR REPLACE INTO stores(name, record) VALUES(?1, ?2)");
    sqlite3_stmt* commit = prepared(mCommit, "COMMIT");
    sqlite3_stmt* rollback = prepared(mRollback, "ROLLBACK");
    if (!begin || !upsert || !commit || !rollback) return false;
    if (sqlite3_step(begin) != SQLITE_DONE) return fail("begin");
    sqlite3_bind_text(upsert, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(upsert) != SQLITE_DONE) {
        fail("write");
        sqlite3_reset(upsert);
        sqlite3_step(rollback);
        return false;
    }
    sqlite3_reset(upsert);
    if (sqlite3_step(commit) != SQLITE_DONE) {
        fail("commit");
        sqlite3_step(rollback);
        return false;
    }
    return true;
}

bool StorageDatabase::remove(const std::string& name) {
    if (!open()) return false;
    Statement s;
    if (sqlite3_prepare_v2(mDb, "DELETE FROM stores WHERE name = ?1", -1, &s.stmt, nullptr) != SQLITE_OK)
        return fail("prepare remove");
    sqlite3_bind_text(s.stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.stmt) == SQLITE_DONE || fail("remove");
}

}  // namespace talvane
