// Shared mechanics of the three persisted key/value stores (rules, settings, score records):
// one named store whose record holds the map `mDic`, with defaults and optional value ranges.
#pragma once

#include <map>
#include <memory>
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
        // Inclusive range of accepted values; none when any whole number is accepted.
        std::optional<std::pair<double, double>> range;
    };

    virtual ~DicStore();

    // Opens the store; an empty (or unreadable) store is filled with the defaults and flushed.
    void load();
    bool save();
    // Stored value; the default when the map lacks the key or holds a value outside the key's range; else 0.
    double getValue(std::string_view key) const;
    // False for an unknown key or an unchanged value; otherwise stores and flushes.
    bool set(std::string_view key, double value);
    // Stores several values and flushes once: either all reach the file or the store reports failure.
    void setMany(const std::vector<std::pair<std::string, double>>& values);
    bool isKnownKey(std::string_view key) const;
    // Whether value lies in the key's range (true for keys without a range).
    bool isInRange(std::string_view key, double value) const;
    void resetToDefaults();
    std::string print(std::string_view key) const;
    std::string printList() const;

  protected:
    DicStore(std::string storeName, std::vector<Key> keys, bool onOffText);
    virtual void onChanged(std::string_view /*key*/) {}
    // The translated line prefix for a key that is not in the table.
    virtual std::string missingKeyText() const = 0;
    void writeRecord();
    void refreshCache();

    std::string mStoreName;
    std::vector<Key> mKeys;
    bool mOnOffText;
    std::map<std::string, double, std::less<>> mDic;
    std::map<std::string, double, std::less<>> mDefaultDic;
    std::shared_ptr<SharedObject> mStore;
    // getValue of each key of mKeys, in the same order; refreshed at every change.
    std::vector<double> mCache;
};

}  // namespace talvane
