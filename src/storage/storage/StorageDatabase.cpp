// SQLite backend of the named stores: opening with its outcomes, records, kept copies and transactions.
#include "storage/StorageDatabase.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "storage/DataLocation.hpp"
#include "storage/StorageStatus.hpp"

namespace talvane {

namespace fs = std::filesystem;

namespace {

using Saving = StorageStatus::Saving;

// A file: URI for the path, with every byte that could mean something in a URI escaped.
std::string fileUri(const std::string& path, const char* query) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0xF];
        }
    }
    return uri + "?" + query;
}

bool isOpeningProblem(Saving s) {
    return s == Saving::BUSY || s == Saving::NOT_PERMITTED || s == Saving::UNUSABLE;
}

}  // namespace

StorageDatabase::StorageDatabase(std::string path, Access access)
    : StorageDatabase(std::move(path), access, Waits{}) {}

StorageDatabase::StorageDatabase(std::string path, Access access, Waits waits)
    : mPath(path == ":memory:" ? std::move(path) : DataLocation::resolved(path)),
      mAccess(access),
      mWaits(waits) {}

StorageDatabase::~StorageDatabase() {
    if (mInTransaction) rollback();
    close();
}

void StorageDatabase::close() {
    for (sqlite3_stmt** st : {&mBegin, &mCommit, &mRollback, &mUpsert, &mSelect}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (mDb) sqlite3_close(mDb);
    mDb = nullptr;
    ++mConnection;
    mWritable = false;
    mTablesReady = false;
    mInTransaction = false;
}

sqlite3_stmt* StorageDatabase::prepared(sqlite3_stmt*& slot, const char* sql) {
    if (!slot && sqlite3_prepare_v2(mDb, sql, -1, &slot, nullptr) != SQLITE_OK) {
        fail("prepare");
        slot = nullptr;
        return nullptr;
    }
    sqlite3_reset(slot);
    return slot;
}

bool StorageDatabase::fail(const char* what) {
    mLastError = std::string(what) + ": " + (mDb ? sqlite3_errmsg(mDb) : "no database");
    return false;
}

bool StorageDatabase::ensureOpen() {
    if (mDb) return true;
    const int wait = mTriedOnce ? mWaits.retryMs : mWaits.openMs;
    mTriedOnce = true;
    return attemptOpen(wait);
}

bool StorageDatabase::attemptOpen(int waitMs) {
    if (mPath == ":memory:") {
        if (sqlite3_open(":memory:", &mDb) != SQLITE_OK) {
            close();
            return false;
        }
        mWritable = true;
        createTables();
        return true;
    }
    if (!fs::path(mPath).is_absolute()) {
        StorageStatus::setSaving(Saving::UNUSABLE, mPath + ": not an absolute path");
        return false;
    }
    std::error_code ec;
    const fs::file_status st = fs::status(mPath, ec);
    if (fs::is_directory(st)) {
        StorageStatus::setSaving(Saving::UNUSABLE, mPath + ": is a folder, not a file");
        return false;
    }
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        StorageStatus::setSaving(Saving::UNUSABLE, mPath + ": is not a regular file");
        return false;
    }
    // SQLite deletes the WAL of a file it cannot take for a database; a second name keeps its content until
    // the file is known to be sound (or goes aside with it).
    const std::string walGuard = mPath + "-wal.kept";
    mShmFound = fs::exists(mPath + "-shm", ec);
    if (mAccess == Access::READ_WRITE && fs::exists(mPath + "-wal", ec)) {
        fs::remove(walGuard, ec);
        fs::create_hard_link(mPath + "-wal", walGuard, ec);
        if (ec) fs::copy_file(mPath + "-wal", walGuard, ec);
    }
    Outcome outcome = mAccess == Access::READ_ONLY ? openReadOnly(waitMs) : openReadWrite(waitMs);
    if (outcome != Outcome::DAMAGED) fs::remove(walGuard, ec);
    if (outcome == Outcome::DAMAGED) {
        if (mAccess == Access::READ_ONLY) {
            StorageStatus::setSaving(Saving::UNUSABLE, mPath + ": damaged; left as it is");
            return false;
        }
        if (!keepFileAside()) {
            StorageStatus::setSaving(Saving::NOT_PERMITTED,
                                     mPath + ": damaged, and it cannot be moved aside (" + mLastError + ")");
            return false;
        }
        outcome = openReadWrite(waitMs);
        if (outcome == Outcome::DAMAGED) outcome = Outcome::FAILED;
    }
    mBusy = outcome == Outcome::BUSY;
    if (!mBusy) mLastKnown.reset();
    switch (outcome) {
        case Outcome::OPEN:
            if (mAccess == Access::READ_WRITE && !mWritable)
                StorageStatus::setSaving(mReadOnlySaving, mPath + ": " + mReadOnlyDetail);
            else if (mWritable && isOpeningProblem(StorageStatus::saving()))
                StorageStatus::setSaving(Saving::OK);
            return true;
        case Outcome::BUSY:
            StorageStatus::setSaving(Saving::BUSY, mPath + ": in use by another program");
            return false;
        case Outcome::NOT_READABLE:
        case Outcome::READABLE_ONLY:
            StorageStatus::setSaving(Saving::NOT_PERMITTED, mPath + ": may not be read (" + mLastError + ")");
            return false;
        case Outcome::DAMAGED:
        case Outcome::FAILED:
            break;
    }
    if (mAccess == Access::READ_WRITE && !fs::exists(mPath, ec) && !folderWritable()) {
        // No file yet, in a folder (or file system) that may only be read: there is nothing to read, and
        // nothing will be saved.
        StorageStatus::setSaving(Saving::READ_ONLY, mPath + ": the folder may not be written");
        return false;
    }
    StorageStatus::setSaving(Saving::UNUSABLE, mPath + ": cannot be opened (" + mLastError + ")");
    return false;
}

bool StorageDatabase::folderWritable() const {
    // The nearest folder that exists decides: the missing ones below it would be made there.
    std::error_code ec;
    fs::path folder = fs::path(mPath).parent_path();
    while (!folder.empty() && !fs::exists(folder, ec) && folder != folder.parent_path())
        folder = folder.parent_path();
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

StorageDatabase::Outcome StorageDatabase::classify(int rc, bool fileExists) {
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::BUSY;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Outcome::DAMAGED;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            if (!fileExists) return Outcome::FAILED;
            return ::access(mPath.c_str(), R_OK) == 0 ? Outcome::READABLE_ONLY : Outcome::NOT_READABLE;
        default:
            return Outcome::FAILED;
    }
}

StorageDatabase::Outcome StorageDatabase::probe() {
    // SQLite's own check reads every page; the file is a few pages, so this costs next to nothing.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "PRAGMA integrity_check(20)", -1, &stmt, nullptr);
    std::error_code ec;
    const bool exists = fs::exists(mPath, ec);
    if (rc != SQLITE_OK) {
        fail("open");
        sqlite3_finalize(stmt);
        return classify(sqlite3_extended_errcode(mDb), exists);
    }
    rc = sqlite3_step(stmt);
    Outcome outcome = Outcome::OPEN;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (!text || std::string(reinterpret_cast<const char*>(text)) != "ok") {
            mLastError = std::string("integrity check: ") + (text ? reinterpret_cast<const char*>(text) : "");
            outcome = Outcome::DAMAGED;
        }
    } else {
        fail("open");
        outcome = classify(rc, exists);
    }
    sqlite3_finalize(stmt);
    return outcome;
}

StorageDatabase::Outcome StorageDatabase::openReadWrite(int waitMs) {
    std::error_code ec;
    const bool exists = fs::exists(mPath, ec);
    if (!exists) {
        const fs::path parent = fs::path(mPath).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
    }
    int rc = sqlite3_open_v2(mPath.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Outcome outcome = Outcome::OPEN;
    if (rc != SQLITE_OK) {
        fail("open");
        outcome = classify(mDb ? sqlite3_extended_errcode(mDb) : rc, exists);
    } else {
        sqlite3_extended_result_codes(mDb, 1);
        sqlite3_busy_timeout(mDb, waitMs);
        // Until the file is known to be sound, closing must not checkpoint its WAL into it: a damaged file
        // goes aside exactly as it was found.
        sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        outcome = probe();
    }
    if (outcome != Outcome::OPEN) {
        close();
        return fallBackToReading(outcome, waitMs);
    }
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (sqlite3_db_readonly(mDb, "main") == 1) {
        mWritable = false;
        mReadOnlySaving = Saving::READ_ONLY;
        mReadOnlyDetail = "may be read but not written";
        sqlite3_busy_timeout(mDb, mWaits.retryMs);
        return Outcome::OPEN;
    }
    mWritable = true;
    // WAL keeps a reader and a writer apart and makes each small transaction cheap.
    sqlite3_exec(mDb, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (!createTables()) {
        const int code = sqlite3_extended_errcode(mDb) & 0xFF;
        if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM) {
            close();
            return fallBackToReading(Outcome::READABLE_ONLY, waitMs);
        }
        // Full or failing: the records still read; writes retry the tables.
    }
    sqlite3_busy_timeout(mDb, mWaits.retryMs);
    return Outcome::OPEN;
}

StorageDatabase::Outcome StorageDatabase::fallBackToReading(Outcome failed, int waitMs) {
    // Busy and damaged files are handled by the caller; a file that may not be written, or cannot be
    // written now (a full disk cannot even hold the WAL index), is still read.
    if (failed != Outcome::READABLE_ONLY && failed != Outcome::FAILED) return failed;
    std::error_code ec;
    if (!fs::exists(mPath, ec)) return failed;
    const std::string why = mLastError;
    const Outcome outcome = openReadOnly(waitMs);
    if (outcome == Outcome::OPEN) {
        mReadOnlySaving = failed == Outcome::READABLE_ONLY ? Saving::READ_ONLY : Saving::WRITE_FAILED;
        mReadOnlyDetail = failed == Outcome::READABLE_ONLY ? "may be read but not written"
                                                           : "may be read but not written now (" + why + ")";
    }
    return outcome;
}

StorageDatabase::Outcome StorageDatabase::openReadOnly(int waitMs) {
    std::error_code ec;
    const bool exists = fs::exists(mPath, ec);
    if (!exists) {
        mLastError = "no such file";
        return Outcome::FAILED;
    }
    // Without write access to the folder SQLite may not make the WAL index: an immutable open still reads.
    Outcome outcome = Outcome::FAILED;
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        const std::string uri = fileUri(mPath, query);
        int rc = sqlite3_open_v2(uri.c_str(), &mDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            fail("open");
            outcome = classify(mDb ? sqlite3_extended_errcode(mDb) : rc, exists);
        } else {
            sqlite3_extended_result_codes(mDb, 1);
            sqlite3_busy_timeout(mDb, waitMs);
            outcome = probe();
        }
        if (outcome == Outcome::OPEN) {
            mWritable = false;
            sqlite3_busy_timeout(mDb, mWaits.retryMs);
            return outcome;
        }
        close();
        if (outcome == Outcome::BUSY || outcome == Outcome::DAMAGED) break;
    }
    return outcome == Outcome::READABLE_ONLY ? Outcome::NOT_READABLE : outcome;
}

bool StorageDatabase::createTables() {
    const char* sql =
        "CREATE TABLE IF NOT EXISTS stores(name TEXT PRIMARY KEY, record TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS kept_records(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
        " kept_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')), reason TEXT NOT NULL,"
        " record TEXT NOT NULL);";
    mTablesReady = sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!mTablesReady) fail("create");
    return mTablesReady;
}

bool StorageDatabase::keepFileAside() {
    close();
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = mPath + ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec) && !fs::exists(aside + "-shm", ec))
            break;
    }
    fs::rename(mPath, aside, ec);
    if (ec) {
        mLastError = ec.message();
        return false;
    }
    // The WAL belongs to the damaged file (it may hold commits not yet in it): it goes along, and must not
    // meet the new file.
    const std::string walGuard = mPath + "-wal.kept";
    if (fs::exists(walGuard, ec)) {
        if (fs::exists(mPath + "-wal", ec)) {
            fs::remove(walGuard, ec);
        } else {
            fs::rename(walGuard, mPath + "-wal", ec);
        }
    }
    // The WAL index only this opening made (closing without a checkpoint leaves it) is not part of the file.
    if (!mShmFound) fs::remove(mPath + "-shm", ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(mPath + suffix, ec)) continue;
        fs::rename(mPath + suffix, aside + suffix, ec);
        if (ec) {
            mLastError = ec.message();
            std::error_code back;
            fs::rename(aside, mPath, back);
            return false;
        }
    }
    StorageStatus::addKeptAside(aside + " (the damaged file, as it was)");
    return true;
}

StorageDatabase::Read StorageDatabase::read(const std::string& name) {
    if (!ensureOpen()) return {};
    sqlite3_stmt* select = prepared(mSelect, "SELECT record FROM stores WHERE name = ?1");
    if (!select) {
        // A file that never got its tables holds no records.
        const std::string why = sqlite3_errmsg(mDb);
        return {why.find("no such table") != std::string::npos ? Found::ABSENT : Found::UNREADABLE, ""};
    }
    // Bound without a copy: the binding is cleared before name goes.
    sqlite3_bind_text(select, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    Read out;
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(select, 0);
        const int n = sqlite3_column_bytes(select, 0);
        out.found = Found::RECORD;
        if (text) out.text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
    } else if (rc == SQLITE_DONE) {
        out.found = Found::ABSENT;
    } else {
        fail("read");
        const int code = sqlite3_extended_errcode(mDb) & 0xFF;
        mBusy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    }
    if (out.found != Found::UNREADABLE) {
        mBusy = false;
        mLastKnown.reset();
    }
    // A statement left stepping would hold its read snapshot open.
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return out;
}

StorageDatabase::Read StorageDatabase::readLastKnown(const std::string& name) {
    if (!mBusy || mPath == ":memory:") return {};
    if (!mLastKnown && !copyLastKnown()) return {};
    Read out;
    out.lastKnown = true;
    auto it = mLastKnown->find(name);
    out.found = it == mLastKnown->end() ? Found::ABSENT : Found::RECORD;
    if (it != mLastKnown->end()) out.text = it->second;
    return out;
}

bool StorageDatabase::copyLastKnown() {
    // A copy nobody else holds: opening it replays its WAL, or rolls back its journal, to what was committed.
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "talvane-copy-XXXXXX").string();
    if (ec || !::mkdtemp(folder.data())) return false;
    const std::string copy = folder + "/copy.db";
    bool copied = fs::copy_file(mPath, copy, ec) && !ec;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code missing;
        if (copied && fs::exists(mPath + suffix, missing)) {
            fs::copy_file(mPath + suffix, copy + suffix, ec);
            copied = !ec;
        }
    }
    std::map<std::string, std::string> records;
    sqlite3* db = nullptr;
    bool read = false;
    if (copied && sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name, record FROM stores", -1, &st, nullptr) == SQLITE_OK) {
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const auto* n = static_cast<const char*>(sqlite3_column_blob(st, 0));
                const auto* r = static_cast<const char*>(sqlite3_column_blob(st, 1));
                records[std::string(n ? n : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)))] =
                    std::string(r ? r : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
            }
            read = rc == SQLITE_DONE;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    fs::remove_all(folder, ec);
    if (read) mLastKnown = std::move(records);
    return read;
}

bool StorageDatabase::stepOnce(sqlite3_stmt* stmt, const char* what) {
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return true;
    writeFailed(rc, what);
    return false;
}

void StorageDatabase::writeFailed(int rc, const char* what) {
    fail(what);
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            StorageStatus::setSaving(Saving::BUSY, mPath + ": in use by another program");
            break;
        case SQLITE_FULL:
            StorageStatus::setSaving(Saving::WRITE_FAILED, mPath + ": the disk is full");
            break;
        default:
            StorageStatus::setSaving(Saving::WRITE_FAILED, mPath + ": " + mLastError);
            break;
    }
}

bool StorageDatabase::begin() {
    if (mInTransaction) return true;
    if (mDb && !mWritable && mAccess == Access::READ_WRITE) {
        // Opened only for reading when writing failed: each write tries the file again.
        close();
        attemptOpen(mWaits.retryMs);
    }
    if (!ensureOpen() || !mWritable) return false;
    if (!mTablesReady && !createTables()) {
        writeFailed(sqlite3_extended_errcode(mDb), "create");
        return false;
    }
    sqlite3_stmt* begin = prepared(mBegin, "BEGIN IMMEDIATE");
    if (!begin) return false;
    const int rc = sqlite3_step(begin);
    if (rc != SQLITE_DONE) {
        writeFailed(rc, "begin");
        return false;
    }
    mInTransaction = true;
    return true;
}

uint64_t StorageDatabase::dataVersion() const {
    unsigned v = 0;
    if (!mDb || sqlite3_file_control(mDb, "main", SQLITE_FCNTL_DATA_VERSION, &v) != SQLITE_OK) return 0;
    return (uint64_t{mConnection} << 32) | v;
}

bool StorageDatabase::commit() {
    if (!mInTransaction) return false;
    sqlite3_stmt* commit = prepared(mCommit, "COMMIT");
    const int rc = commit ? sqlite3_step(commit) : SQLITE_ERROR;
    if (rc != SQLITE_DONE) {
        writeFailed(rc, "commit");
        rollback();
        return false;
    }
    mInTransaction = false;
    if (mAccess == Access::READ_WRITE && StorageStatus::saving() != Saving::OK)
        StorageStatus::setSaving(Saving::OK);
    return true;
}

void StorageDatabase::rollback() {
    if (!mInTransaction) return;
    mInTransaction = false;
    if (sqlite3_stmt* rollback = prepared(mRollback, "ROLLBACK")) sqlite3_step(rollback);
}

bool StorageDatabase::runInTransaction(bool (StorageDatabase::*body)(const std::string&, const std::string&,
                                                                     const std::string&),
                                       const std::string& a, const std::string& b, const std::string& c) {
    if (mInTransaction) return (this->*body)(a, b, c);
    if (!begin()) return false;
    if (!(this->*body)(a, b, c)) {
        rollback();
        return false;
    }
    return commit();
}

bool StorageDatabase::doWrite(const std::string& name, const std::string& record, const std::string&) {
    // An existing row is changed in place (a REPLACE would delete and insert it again).
    sqlite3_stmt* upsert = prepared(mUpsert,
                                    "INSERT INTO stores(name, record) VALUES(?1, ?2)"
                                    " ON CONFLICT(name) DO UPDATE SET record = excluded.record");
    if (!upsert) return false;
    // Bound without copies: the bindings are cleared before the texts go.
    sqlite3_bind_text(upsert, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (rc != SQLITE_DONE) {
        writeFailed(rc, "write");
        return false;
    }
    return true;
}

bool StorageDatabase::doKeep(const std::string& name, const std::string& reason, const std::string& record) {
    sqlite3_stmt* stmt = nullptr;
    // A text kept once (at an earlier start, say) is not kept again.
    if (sqlite3_prepare_v2(mDb,
                           "INSERT INTO kept_records(name, reason, record) SELECT ?1, ?2, ?3 WHERE NOT EXISTS"
                           " (SELECT 1 FROM kept_records WHERE name = ?1 AND CAST(record AS BLOB) = ?3)",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return fail("prepare keep");
    }
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, reason.data(), static_cast<int>(reason.size()), SQLITE_TRANSIENT);
    // As a blob of the exact bytes: the text may not even be valid UTF-8.
    sqlite3_bind_blob(stmt, 3, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
    return stepOnce(stmt, "keep");
}

bool StorageDatabase::doRemove(const std::string& name, const std::string&, const std::string&) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, "DELETE FROM stores WHERE name = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return fail("prepare remove");
    }
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return stepOnce(stmt, "remove");
}

bool StorageDatabase::write(const std::string& name, const std::string& record) {
    return runInTransaction(&StorageDatabase::doWrite, name, record, "");
}

bool StorageDatabase::keep(const std::string& name, const std::string& reason, const std::string& record) {
    return runInTransaction(&StorageDatabase::doKeep, name, reason, record);
}

bool StorageDatabase::remove(const std::string& name) {
    return runInTransaction(&StorageDatabase::doRemove, name, "", "");
}

}  // namespace talvane
