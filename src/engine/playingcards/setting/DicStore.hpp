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
    // One key of the store: its name (a constant that outlives the store), default and accepted range.
    struct Key {
        const char* name;
        double defaultValue;
        // Inclusive range of accepted values.
        double min;
        double max;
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
    // Stored value; the default when the map lacks the key or holds a value outside the key's range; for a
    // key the store does not know, the record's number under that name, else 0.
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
    // One line "key:value" for each number the map holds, in name order.
    std::string printList() const;
    // Takes the record again when the file replaced it since (a first read after the file was busy).
    void syncWithStore();

  protected:
    DicStore(std::string storeName, std::initializer_list<Key> keys, bool onOffText);
    virtual void onChanged(std::string_view /*key*/) {}
    // The translated line prefix for a key that is not in the table.
    virtual std::string missingKeyText() const = 0;
    // Whether the map holds a number for the key (a record may lack keys added since it was written).
    bool hasStoredValue(std::string_view key) const;

  private:
    // A key and what the map holds for it.
    struct Entry {
        std::string_view name;
        double defaultValue;
        double min;
        double max;
        // The record's number for the key; nothing when the record lacks it.
        std::optional<double> stored;
        // What getValue answers: `stored` when it lies in the range, else the default.
        double value;

        bool inRange(double v) const { return v >= min && v <= max; }
        void store(double v) {
            stored = v;
            value = inRange(v) ? v : defaultValue;
        }
    };

    // The map from a record, field by field; the problems found, or empty.
    std::string readDic(const nlohmann::json& record);
    // Every key to its default (what an absent or unusable record reads as).
    void storeDefaults();
    // Position of the key in mKeys; mKeys.size() for an unknown key.
    size_t keyIndex(std::string_view key) const;
    // Open-addressed slot of a key name's address in mByAddress.
    static size_t addressSlot(const char* name) {
        const auto a = reinterpret_cast<uintptr_t>(name);
        return static_cast<size_t>((a ^ (a >> 7)) * 0x9E3779B97F4A7C15ull >> 58);
    }
    // The record's text: {"mDic": map}, with any other fields the record holds.
    void recordText(std::string& text) const;
    // Calls f(name, value) for each number of the map in name order: the stored keys and the numbers of the
    // record under names the store does not know.
    template <typename F>
    void forEachStored(F&& f) const;

    std::string mStoreName;
    // The store's keys, sorted by name, each with its stored number.
    std::vector<Entry> mKeys;
    // mKeys positions by the address of the key constants' text (NO_KEY where free), filled once at
    // construction: callers mostly pass the constants themselves. Read-only afterwards.
    static constexpr size_t ADDRESS_SLOTS = 64;
    static constexpr uint8_t NO_KEY = 0xFF;
    std::array<uint8_t, ADDRESS_SLOTS> mByAddress;
    bool mOnOffText;
    // Numbers the record holds under names that are not keys of this store, written back as they are.
    std::map<std::string, double, std::less<>> mUnknownFields;
    std::shared_ptr<SharedObject> mStore;
    // The store's revision the map was read at.
    unsigned mRevision = 0;
    bool mInUpdate = false;
    // The record read last holds fields besides mDic.
    bool mRecordHasOtherFields = false;
    // Whether the last set reached the file.
    bool mLastSetSaved = true;
};

}  // namespace talvane
