// Named stores over the storage backend; one instance per name and location.
#include "platform/storage/SharedObject.hpp"

#include <map>
#include <string_view>

namespace talvane {

namespace {

struct Registry {
    std::string location = ":memory:";
    std::shared_ptr<StorageBackend> db;
    std::map<std::string, std::shared_ptr<SharedObject>> stores;
};

// A function-local static is built on first use, so it is ready even for a call made during the
// start-up of other globals.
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
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string and a bracket behind it is not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With limit 2, the text [[[ stops at the third bracket, while [[]] passes.
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

}  // namespace

void SharedObject::setLocation(const std::string& path) {
    Registry& r = registry();
    r.stores.clear();
    r.db.reset();
    r.location = path;
}

const std::string& SharedObject::location() {
    return registry().location;
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    Registry& r = registry();
    auto it = r.stores.find(name);
    if (it != r.stores.end()) return it->second;
    if (!r.db) r.db = std::make_shared<StorageBackend>(r.location);
    auto store = std::make_shared<SharedObject>(name, r.db);
    if (auto text = r.db->read(name); text && !nestsDeeperThan(*text, MAX_RECORD_DEPTH)) {
        nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) store->mData = std::move(parsed);
    }
    r.stores.emplace(name, store);
    return store;
}

SharedObject::SharedObject(std::string name, std::shared_ptr<StorageBackend> db)
    : mName(std::move(name)), mDb(std::move(db)) {}

bool SharedObject::flush() {
    // Replacement characters keep a record with broken UTF-8 writable instead of throwing.
    return mDb->write(mName, mData.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SharedObject::clear() {
    mData = nlohmann::json::object();
    mDb->remove(mName);
}

}  // namespace talvane
