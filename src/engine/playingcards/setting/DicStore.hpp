// Shared mechanics of the three persisted key/value stores (rules, settings, score records):
// one named store whose record holds the map `mDic`, with defaults and value ranges. A record, or a field of
// it, that cannot be used is copied aside before anything replaces it; the usable fields are kept.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvane {

class SharedObject;

class DicStore {
  public:
    struct Key {
        const char* name;
        double defaultValue;
        // Inclusive range of accepted values.
        std::pair<double, double> range;
    };
    // What a set from a command parameter did.
    enum class SetResult {
        STORED,            // stored and written
        STORED_NOT_SAVED,  // in effect now, but the file could not be written (StorageStatus says why)
        UNCHANGED,         // the store already held that value
        UNKNOWN_KEY,
        NOT_WHOLE_NUMBER,  // not a number, or not a whole one
        OUT_OF_RANGE,      // a whole number outside the key's range
    };

    virtual ~DicStore();

    // Opens the store. An absent record is filled with the defaults and written; a record, or fields of it,
    // that cannot be used read as the defaults and are kept aside first.
    void load();
    // Writes the map as it stands.
    bool save();
    // Stored value; the default when the map lacks the key or holds a value outside the key's range; else 0.
    double getValue(std::string_view key) const;
    // False for an unknown key or an unchanged value; otherwise stores and writes.
    bool set(std::string_view key, double value);
    // A command parameter: a JSON whole number, or a text of decimal digits with an optional sign; stored
    // only when in the key's range.
    SetResult setParam(std::string_view key, const nlohmann::json& value);
    // Stores several values and writes once: either all reach the file or none does.
    void setMany(std::initializer_list<std::pair<std::string_view, double>> values);
    // Runs `body` inside one write transaction on the record as the file holds it now: getValue() in `body`
    // reads the fresh values, and set()/setMany() in it go into the same write. `body` answers whether there
    // is anything to write. Answers whether the transaction reached the file.
    bool update(const std::function<bool()>& body);
    bool isKnownKey(std::string_view key) const;
    // Whether value lies in the key's range (true for unknown keys).
    bool isInRange(std::string_view key, double value) const;
    void resetToDefaults();
    std::string print(std::string_view key) const;
    std::string printList() const;
    // Takes the record again when the file replaced it since (a first read after the file was busy).
    void syncWithStore();

  protected:
    DicStore(std::string storeName, std::vector<Key> keys, bool onOffText);
    virtual void onChanged(std::string_view /*key*/) {}
    // The translated line prefix for a key that is not in the table.
    virtual std::string missingKeyText() const = 0;
    // mDic from a record, field by field; the problems found, or empty.
    std::string readDic(const nlohmann::json& record);
    void refreshCache();
    // Index of the key in mKeys; mKeys.size() for an unknown key.
    size_t keyIndex(std::string_view key) const;
    // mCache[i] from mDic.
    void cacheKey(size_t i);
    // mDic[key] = value, and its cache entry.
    void storeValue(std::string_view key, double value);
    // The record's text: {"mDic": mDic}, with any other fields the record holds.
    void recordText(std::string& text) const;

    std::string mStoreName;
    std::vector<Key> mKeys;
    bool mOnOffText;
    std::map<std::string, double, std::less<>> mDic;
    std::map<std::string, double, std::less<>> mDefaultDic;
    std::shared_ptr<SharedObject> mStore;
    // getValue of each key of mKeys, in the same order; refreshed at every change.
    std::vector<double> mCache;
    // The store's revision mDic was read at.
    unsigned mRevision = 0;
    bool mInUpdate = false;
    // keyIndex's last hits by key pointer (a key constant and its index), in slots by the pointer's value.
    mutable std::array<std::pair<const char*, size_t>, 16> mHits{};
    // The record read last holds fields besides mDic.
    bool mRecordHasOtherFields = false;
    // Whether the last set reached the file.
    bool mLastSetSaved = true;
};

}  // namespace talvane
