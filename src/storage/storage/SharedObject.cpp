// Named stores over the storage backend; one instance per name and location.
#include "storage/SharedObject.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "storage/StorageStatus.hpp"

namespace talvane {

namespace {

struct Registry {
    std::string location = ":memory:";
    SharedObject::Access access = SharedObject::Access::READ_WRITE;
    StorageBackend::Waits waits;
    std::shared_ptr<StorageBackend> db;
    std::map<std::string, std::shared_ptr<SharedObject>> stores;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Records nest a few levels; anything deeper is damage, and writing it back would recurse without bound.
constexpr int MAX_RECORD_DEPTH = 256;

// Whether objects and arrays in the JSON text nest deeper than limit; brackets inside strings are skipped.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// The record of a stored text, or the reason it cannot be one.
std::pair<nlohmann::json, std::string> parseRecord(const std::string& text) {
    if (nestsDeeperThan(text, MAX_RECORD_DEPTH))
        return {nlohmann::json::object(), "nested deeper than a record"};
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return {nlohmann::json::object(), "not JSON"};
    if (!parsed.is_object()) return {nlohmann::json::object(), "not a JSON object"};
    return {std::move(parsed), ""};
}

std::string recordText(const nlohmann::json& data) {
    // Replacement characters keep a record with broken UTF-8 writable instead of throwing.
    return data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void SharedObject::setLocation(const std::string& path, Access access) {
    Registry& r = registry();
    r.stores.clear();
    r.db.reset();
    r.location = path;
    r.access = access;
    StorageStatus::reset();
}

const std::string& SharedObject::location() {
    return registry().location;
}

void SharedObject::setBusyWaits(StorageBackend::Waits waits) {
    registry().waits = waits;
}

StorageBackend* SharedObject::openDatabase() {
    Registry& r = registry();
    if (!r.db) r.db = std::make_shared<StorageBackend>(r.location, r.access, r.waits);
    const bool wasOpen = r.db->isOpen();
    if (!r.db->ensureOpen()) return nullptr;
    if (!wasOpen) {
        for (auto& [name, store] : r.stores) {
            if (!store->mRead) store->lateRead();
        }
    }
    return r.db.get();
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    Registry& r = registry();
    auto it = r.stores.find(name);
    if (it != r.stores.end()) return it->second;
    StorageBackend* db = openDatabase();
    auto store = std::make_shared<SharedObject>(name, r.db);
    r.stores.emplace(name, store);
    if (!db) return store;
    const StorageBackend::Read read = db->read(name);
    if (read.found == StorageBackend::Found::UNREADABLE) return store;
    store->mRead = true;
    if (read.found == StorageBackend::Found::RECORD) store->adopt(read.text);
    store->tryKeepNow();
    return store;
}

SharedObject::SharedObject(std::string name, std::shared_ptr<StorageBackend> db)
    : mName(std::move(name)), mDb(std::move(db)) {}

void SharedObject::adopt(const std::string& text) {
    auto [record, problem] = parseRecord(text);
    mLastText = text;
    mData = std::move(record);
    mStale = false;
    mTouched = false;
    ++mRevision;
    if (!problem.empty()) keepAside("the record is " + problem);
}

void SharedObject::lateRead() {
    const StorageBackend::Read read = mDb->read(mName);
    if (read.found == StorageBackend::Found::UNREADABLE) return;
    mRead = true;
    if (read.found == StorageBackend::Found::RECORD) {
        if (mDirty) {
            mLastText = read.text;
            keepAside("replaced by a record made while the file could not be read");
        } else {
            adopt(read.text);
        }
    }
    tryKeepNow();
}

void SharedObject::keepAside(const std::string& reason) {
    if (!mLastText) return;
    const std::string& text = *mLastText;
    if (std::find(mKeptTexts.begin(), mKeptTexts.end(), text) != mKeptTexts.end()) return;
    for (const auto& pending : mPendingKeeps) {
        if (pending.second == text) return;
    }
    mPendingKeeps.emplace_back(reason, text);
    // Inside an update the copy goes into that transaction.
    if (!mDb->inTransaction()) tryKeepNow();
}

bool SharedObject::writeKeeps() {
    for (const auto& [reason, text] : mPendingKeeps) {
        if (!mDb->keep(mName, reason, text)) return false;
    }
    return true;
}

void SharedObject::keepsCommitted() {
    for (auto& kept : mPendingKeeps) {
        StorageStatus::addKeptAside("the \"" + mName + "\" record, in " + mDb->keptPlace(mName) + " (" +
                                    kept.first + ")");
        mKeptTexts.push_back(std::move(kept.second));
    }
    mPendingKeeps.clear();
}

void SharedObject::tryKeepNow() {
    if (mPendingKeeps.empty() || !mDb->canWrite() || !mDb->begin()) return;
    if (writeKeeps() && mDb->commit()) {
        keepsCommitted();
    } else {
        mDb->rollback();
    }
}

bool SharedObject::flush() {
    StorageBackend* db = openDatabase();
    if (!db || !db->begin()) {
        mDirty = true;
        return false;
    }
    const std::string text = recordText(std::as_const(*this).data());
    if (!writeKeeps() || !db->write(mName, text)) {
        db->rollback();
        mDirty = true;
        return false;
    }
    if (!db->commit()) {
        mDirty = true;
        return false;
    }
    keepsCommitted();
    mDirty = false;
    mTouched = false;
    mLastText = text;
    return true;
}

bool SharedObject::beginUpdate(StorageBackend*& db, StorageBackend::Found& found,
                               std::optional<std::string>& readText) {
    db = openDatabase();
    if (!db || !db->begin()) return false;
    // Nothing changed the file since this store's last read or write, and nothing changed the record here.
    const uint64_t version = db->dataVersion();
    if (version != 0 && version == mSyncedVersion && mLastText && !mTouched && !mDirty) {
        found = StorageBackend::Found::RECORD;
        readText.reset();
        return true;
    }
    StorageBackend::Read read = db->read(mName);
    if (read.found == StorageBackend::Found::UNREADABLE) {
        db->rollback();
        return false;
    }
    mRead = true;
    found = read.found;
    if (found == StorageBackend::Found::RECORD) {
        // The file still holds what this store last read or wrote, and nothing changed it here since.
        const bool unchanged = !mTouched && !mDirty && mLastText == read.text;
        if (!unchanged) adopt(read.text);
    } else {
        mData = nlohmann::json::object();
        mStale = false;
        ++mRevision;
    }
    readText = std::move(read.text);
    return true;
}

bool SharedObject::endUpdate(StorageBackend& db, StorageBackend::Found found,
                             std::optional<std::string>&& readText, bool written, const std::string& text) {
    mSyncedVersion = 0;
    if (!writeKeeps() || (written && !db.write(mName, text))) {
        db.rollback();
        mDirty = true;
        return false;
    }
    if (!db.commit()) {
        mDirty = true;
        return false;
    }
    keepsCommitted();
    mDirty = false;
    mTouched = false;
    if (written)
        mLastText = text;
    else if (found != StorageBackend::Found::RECORD)
        mLastText.reset();
    else if (readText)
        mLastText = std::move(*readText);
    mSyncedVersion = db.dataVersion();
    return true;
}

bool SharedObject::update(const std::function<bool(nlohmann::json& record)>& change) {
    StorageBackend* db = nullptr;
    StorageBackend::Found found = StorageBackend::Found::ABSENT;
    std::optional<std::string> readText;
    if (!beginUpdate(db, found, readText)) {
        nlohmann::json copy = std::as_const(*this).data();
        change(copy);
        return false;
    }
    if (mStale) parseWritten();
    const bool write = change(mData);
    const std::string text = write ? recordText(mData) : std::string();
    return endUpdate(*db, found, std::move(readText), write, text);
}

bool SharedObject::updateText(const std::function<bool(std::string& text)>& change) {
    StorageBackend* db = nullptr;
    StorageBackend::Found found = StorageBackend::Found::ABSENT;
    std::optional<std::string> readText;
    std::string text;
    if (!beginUpdate(db, found, readText)) {
        change(text);
        return false;
    }
    const bool write = change(text);
    if (!endUpdate(*db, found, std::move(readText), write, text)) return false;
    // mData follows the text only when someone reads it.
    if (write) mStale = true;
    return true;
}

void SharedObject::parseWritten() const {
    mStale = false;
    if (!mLastText) return;
    nlohmann::json parsed = nlohmann::json::parse(*mLastText, nullptr, false);
    mData = parsed.is_object() ? std::move(parsed) : nlohmann::json::object();
}

void SharedObject::clear() {
    mData = nlohmann::json::object();
    mStale = false;
    if (!openDatabase() || !mDb->remove(mName)) mDirty = true;
}

}  // namespace talvane
