// Named stores over the storage backend; one instance per name and location.
#include "storage/SharedObject.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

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

// Whether an object of the record gives one name twice (JSON keeps only the last, so the earlier value would
// be lost without a word).
bool givesAKeyTwice(const std::string& text) {
    std::vector<std::set<std::string>> names;
    bool twice = false;
    nlohmann::json::parser_callback_t seen = [&](int, nlohmann::json::parse_event_t event,
                                                 nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start) names.emplace_back();
        if (event == E::object_end && !names.empty()) names.pop_back();
        if (event == E::key && !names.empty() && !names.back().insert(parsed.get<std::string>()).second)
            twice = true;
        return true;
    };
    const nlohmann::json walked = nlohmann::json::parse(text, seen, false);
    (void)walked;
    return twice;
}

using Maybe = std::optional<nlohmann::json>;

Maybe member(const Maybe& object, const std::string& key) {
    if (!object || !object->is_object()) return std::nullopt;
    auto it = object->find(key);
    if (it == object->end()) return std::nullopt;
    return *it;
}

// Three-way merge of a record changed here (local) and in the file (theirs) since both were `base` (nothing:
// absent or unknown). Objects merge member by member; a value changed on both sides to different values takes
// the local one and sets conflict. Nothing means absent.
Maybe mergeRecords(const Maybe& base, const Maybe& local, const Maybe& theirs, bool& conflict) {
    if (local == base) return theirs;
    if (theirs == base || theirs == local) return local;
    const bool objects =
        local && theirs && local->is_object() && theirs->is_object() && (!base || base->is_object());
    if (!objects) {
        conflict = true;
        return local;
    }
    nlohmann::json out = nlohmann::json::object();
    std::set<std::string> keys;
    for (const Maybe* side : {&base, &local, &theirs}) {
        if (*side)
            for (const auto& item : (*side)->items())
                keys.insert(item.key());
    }
    for (const std::string& key : keys) {
        if (Maybe merged = mergeRecords(member(base, key), member(local, key), member(theirs, key), conflict))
            out[key] = std::move(*merged);
    }
    return out;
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
    StorageBackend::Read read = db ? db->read(name) : StorageBackend::Read{};
    // While another program holds the file, what it last held serves until it can be read.
    if (read.found == StorageBackend::Found::UNREADABLE) read = r.db->readLastKnown(name);
    if (read.found == StorageBackend::Found::UNREADABLE) return store;
    if (read.lastKnown) {
        store->adoptLastKnown(read);
        return store;
    }
    store->mRead = true;
    store->mBaseKnown = true;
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
    if (!problem.empty())
        keepAside("the record is " + problem);
    else if (givesAKeyTwice(text))
        keepAside("the record gives a name twice; the last value is used");
}

void SharedObject::adoptLastKnown(const StorageBackend::Read& read) {
    // A copy is no ground for keeping anything aside: an unusable record there reads as empty, and the file's
    // own record is judged once it can be read.
    if (read.found == StorageBackend::Found::RECORD) {
        auto [record, problem] = parseRecord(read.text);
        mLastText = read.text;
        mData = problem.empty() ? std::move(record) : nlohmann::json::object();
    } else {
        mLastText.reset();
        mData = nlohmann::json::object();
    }
    mStale = false;
    mTouched = false;
    mBaseKnown = true;
    ++mRevision;
}

void SharedObject::lateRead() {
    const StorageBackend::Read read = mDb->read(mName);
    if (read.found == StorageBackend::Found::UNREADABLE) return;
    mRead = true;
    reconcile(read);
    tryKeepNow();
}

void SharedObject::reconcile(const StorageBackend::Read& read) {
    const bool record = read.found == StorageBackend::Found::RECORD;
    const std::optional<std::string> theirsText =
        record ? std::optional<std::string>(read.text) : std::nullopt;
    if (!mDirty) {
        if (record) {
            // The file still holds what this store last read or wrote, and nothing changed it here since.
            const bool unchanged = mBaseKnown && !mTouched && mLastText == read.text;
            if (!unchanged) adopt(read.text);
        } else if (mLastText || mTouched || !std::as_const(*this).data().empty()) {
            mData = nlohmann::json::object();
            mStale = false;
            mLastText.reset();
            ++mRevision;
        }
        mBaseKnown = true;
        return;
    }
    // Changes made here wait to be written. When the file still holds what they were made on they are
    // written as they are; otherwise they go on top of what it holds now.
    if (mBaseKnown && mLastText == theirsText) return;
    Maybe base;
    if (mBaseKnown && mLastText) base = parseRecord(*mLastText).first;
    Maybe theirs;
    std::string problem;
    if (record) {
        auto parsed = parseRecord(read.text);
        problem = std::move(parsed.second);
        if (problem.empty()) theirs = std::move(parsed.first);
    }
    const Maybe local = std::as_const(*this).data();
    bool conflict = false;
    Maybe merged = mergeRecords(base, local, theirs, conflict);
    mLastText = theirsText;
    if (!problem.empty())
        keepAside("the record is " + problem);
    else if (record && conflict)
        keepAside("replaced by changes made while the file could not be written");
    mData = merged && merged->is_object() ? std::move(*merged) : nlohmann::json::object();
    mUnsavedText.reset();
    mStale = false;
    mBaseKnown = true;
    ++mRevision;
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
        StorageStatus::addKeptAside(
            "the \"" + mName + "\" record, in " + mDb->keptPlace(mName) + " (" + kept.first + ")", mName);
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
    mBaseKnown = true;
    mLastText = text;
    writeUnsavedStores();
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
    reconcile(read);
    readText = std::move(read.text);
    return true;
}

bool SharedObject::endUpdate(StorageBackend& db, StorageBackend::Found found,
                             std::optional<std::string>&& readText, bool written, const std::string& text,
                             bool fromText) {
    mSyncedVersion = 0;
    bool done = writeKeeps() && (!written || db.write(mName, text));
    if (!done)
        db.rollback();
    else
        done = db.commit();
    if (!done) {
        if (written) {
            // The change stays here, unsaved, and is written with the next write that works.
            mDirty = true;
            if (fromText) {
                mUnsavedText = text;
                mStale = true;
            }
        }
        return false;
    }
    keepsCommitted();
    mDirty = false;
    mTouched = false;
    mBaseKnown = true;
    mUnsavedText.reset();
    if (written)
        mLastText = text;
    else if (found != StorageBackend::Found::RECORD)
        mLastText.reset();
    else if (readText)
        mLastText = std::move(*readText);
    mSyncedVersion = db.dataVersion();
    writeUnsavedStores();
    return true;
}

bool SharedObject::update(const std::function<bool(nlohmann::json& record)>& change) {
    StorageBackend* db = nullptr;
    StorageBackend::Found found = StorageBackend::Found::ABSENT;
    std::optional<std::string> readText;
    if (!beginUpdate(db, found, readText)) {
        if (mStale) parseWritten();
        if (change(mData)) {
            mDirty = true;
            mTouched = true;
        }
        return false;
    }
    if (mStale) parseWritten();
    // Changes still unsaved from earlier are written even when this one changes nothing.
    const bool write = change(mData) || mDirty;
    const std::string text = write ? recordText(mData) : std::string();
    return endUpdate(*db, found, std::move(readText), write, text, false);
}

bool SharedObject::updateText(const std::function<bool(std::string& text)>& change) {
    StorageBackend* db = nullptr;
    StorageBackend::Found found = StorageBackend::Found::ABSENT;
    std::optional<std::string> readText;
    std::string text;
    if (!beginUpdate(db, found, readText)) {
        if (change(text)) {
            mUnsavedText = std::move(text);
            mStale = true;
            mDirty = true;
        }
        return false;
    }
    bool write = change(text);
    if (!write && mDirty) {
        text = unsavedText();
        write = true;
    }
    if (!endUpdate(*db, found, std::move(readText), write, text, true)) return false;
    // mData follows the text only when someone reads it.
    if (write) mStale = true;
    return true;
}

std::string SharedObject::unsavedText() const {
    if (mStale && mUnsavedText) return *mUnsavedText;
    return recordText(std::as_const(*this).data());
}

bool SharedObject::writeUnsaved() {
    StorageBackend* db = nullptr;
    StorageBackend::Found found = StorageBackend::Found::ABSENT;
    std::optional<std::string> readText;
    if (!beginUpdate(db, found, readText)) return false;
    const bool fromText = mStale && mUnsavedText;
    const std::string text = unsavedText();
    if (!endUpdate(*db, found, std::move(readText), true, text, fromText)) return false;
    if (fromText) mStale = true;
    return true;
}

void SharedObject::writeUnsavedStores() {
    static bool running = false;
    if (running) return;
    running = true;
    std::vector<std::shared_ptr<SharedObject>> unsaved;
    for (const auto& [name, store] : registry().stores) {
        if (store->mDirty) unsaved.push_back(store);
    }
    for (const auto& store : unsaved) {
        if (!store->writeUnsaved()) break;
    }
    running = false;
}

void SharedObject::parseWritten() const {
    mStale = false;
    const std::optional<std::string>& text = mUnsavedText ? mUnsavedText : mLastText;
    if (!text) return;
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    mData = parsed.is_object() ? std::move(parsed) : nlohmann::json::object();
    // From here on mData is the record, and may be changed through data().
    mUnsavedText.reset();
}

void SharedObject::clear() {
    mData = nlohmann::json::object();
    mStale = false;
    mUnsavedText.reset();
    if (!openDatabase() || !mDb->remove(mName)) {
        mDirty = true;
        return;
    }
    mDirty = false;
    mBaseKnown = true;
    mLastText.reset();
}

}  // namespace talvane
