// One file per store, replaced by rename.
#include "storage/StoreFolder.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace talvane {

namespace fs = std::filesystem;
using Saving = StorageStatus::Saving;

namespace {

std::function<void()>& changeHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

StoreFolder::StoreFolder(std::string folder, Access access) : mFolder(std::move(folder)), mAccess(access) {}

StoreFolder::StoreFolder(std::string folder, Access access, Waits) : StoreFolder(std::move(folder), access) {}

void StoreFolder::setChangeHook(std::function<void()> hook) {
    changeHook() = std::move(hook);
}

void StoreFolder::changed() {
    if (mInTransaction) {
        mChangedInTransaction = true;
        return;
    }
    if (changeHook()) changeHook()();
}

std::string StoreFolder::fileNameFor(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-';
        if (safe) {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', hex[c >> 4], hex[c & 0xF]};
        }
    }
    return out + ".json";
}

std::string StoreFolder::recordPath(const std::string& name) const {
    return (fs::path(mFolder) / fileNameFor(name)).string();
}

std::string StoreFolder::keptPlace(const std::string& name) const {
    return "file " + recordPath(name) + ".damaged-N";
}

bool StoreFolder::ensureOpen() {
    if (mOpen) return true;
    if (!fs::path(mFolder).is_absolute()) {
        StorageStatus::setSaving(Saving::UNUSABLE, mFolder + ": not an absolute path");
        return false;
    }
    std::error_code ec;
    if (fs::exists(mFolder, ec) && !fs::is_directory(mFolder, ec)) {
        StorageStatus::setSaving(Saving::UNUSABLE, mFolder + ": is not a folder");
        return false;
    }
    mOpen = true;
    if (mAccess == Access::READ_ONLY)
        StorageStatus::setSaving(Saving::READ_ONLY, mFolder + ": opened only for reading");
    return true;
}

bool StoreFolder::writeFailed(const std::string& what) {
    mLastError = what;
    StorageStatus::setSaving(Saving::WRITE_FAILED, mFolder + ": " + what);
    return false;
}

StoreFolder::Read StoreFolder::read(const std::string& name) {
    if (!ensureOpen()) return {};
    return readFile(recordPath(name));
}

StoreFolder::Read StoreFolder::readFile(const std::string& file) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) return {Found::ABSENT, ""};
    if (!fs::is_regular_file(st)) {
        mLastError = file + " is not a file";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        mLastError = "cannot read " + file;
        return {};
    }
    return {Found::RECORD, std::move(text).str()};
}

bool StoreFolder::replaceFile(const std::string& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(mFolder, ec);
    if (ec) return writeFailed("cannot make the folder: " + ec.message());
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return writeFailed("cannot write " + temp);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return writeFailed("cannot write " + temp);
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return writeFailed("cannot replace " + file + ": " + ec.message());
    }
    changed();
    return true;
}

bool StoreFolder::write(const std::string& name, const std::string& record) {
    if (!ensureOpen() || !canWrite()) return false;
    if (!replaceFile(recordPath(name), record)) return false;
    if (!mInTransaction && StorageStatus::saving() == Saving::WRITE_FAILED)
        StorageStatus::setSaving(Saving::OK);
    return true;
}

bool StoreFolder::keep(const std::string& name, const std::string&, const std::string& record) {
    if (!ensureOpen() || !canWrite()) return false;
    const std::string file = recordPath(name);
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::string aside = file + ".damaged-" + std::to_string(n);
        if (fs::exists(aside, ec)) {
            // A text kept once (at an earlier start, say) is not kept again.
            const Read earlier = readFile(aside);
            if (earlier.found == Found::RECORD && earlier.text == record) return true;
            continue;
        }
        if (ec) return writeFailed("cannot look for " + aside + ": " + ec.message());
        return replaceFile(aside, record);
    }
}

bool StoreFolder::remove(const std::string& name) {
    if (!ensureOpen() || !canWrite()) return false;
    const std::string file = recordPath(name);
    std::error_code ec;
    const bool removed = fs::remove(file, ec);
    if (ec) return writeFailed("cannot remove " + file + ": " + ec.message());
    if (removed) changed();
    return true;
}

bool StoreFolder::begin() {
    if (mInTransaction) return true;
    if (!ensureOpen() || !canWrite()) return false;
    mInTransaction = true;
    mChangedInTransaction = false;
    return true;
}

bool StoreFolder::commit() {
    if (!mInTransaction) return false;
    rollback();
    if (StorageStatus::saving() == Saving::WRITE_FAILED) StorageStatus::setSaving(Saving::OK);
    return true;
}

void StoreFolder::rollback() {
    if (!mInTransaction) return;
    mInTransaction = false;
    // What was changed stays changed (each change was whole), so it is synced all the same.
    if (mChangedInTransaction) changed();
    mChangedInTransaction = false;
}

}  // namespace talvane
