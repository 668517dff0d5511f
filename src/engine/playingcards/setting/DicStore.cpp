// Persisted key/value store: JSON record {"mDic": {key: number}} in a named SharedObject.
#include "playingcards/setting/DicStore.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "storage/SharedObject.hpp"

namespace talvane {

namespace {

// Keeps a map of numbers by key in memory and mirrors it to a JSON record. load() must come first,
// because update() uses mStore without a check. Every write runs through update(), which takes in
// a newer record, lets the body change mDic and then has recordText() build the whole text. Reads
// of table keys come from mCache, so code that changes mDic must go through storeValue() or call
// refreshCache() afterwards.
std::string wholeNumberText(double v) {
    if (std::isfinite(v) && std::fabs(v) < 9.2e18)
        return std::to_string(static_cast<long long>(std::llround(v)));
    return "0";
}

// The value of a whole number given as JSON: an integer, a float without fraction, or a text of decimal
// digits with an optional sign. Very long numbers come out inexact or infinite, which no range holds.
std::optional<double> wholeNumber(const nlohmann::json& v) {
    // Unsigned is asked first because is_number_integer() is also true for unsigned values, and
    // reading one above the int64_t maximum as signed would change it.
    if (v.is_number_unsigned()) return static_cast<double>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<int64_t>());
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d)) return d;
        return std::nullopt;
    }
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) ++i;
    // An empty text or a lone sign has no digits and is refused. "-12" starts at index 1, builds 1
    // and then 12, and comes out as -12; "1.5" fails at the point.
    if (i == s.size()) return std::nullopt;
    double x = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        x = x * 10 + (s[i] - '0');
    }
    return negative ? -x : x;
}

}  // namespace

DicStore::DicStore(std::string storeName, std::initializer_list<Key> keys, bool onOffText)
    : mStoreName(std::move(storeName)), mOnOffText(onOffText) {
    mKeys.reserve(keys.size());
    for (const Key& k : keys)
        mKeys.push_back({k.name, k.defaultValue, k.min, k.max, std::nullopt, k.defaultValue});
    // Name order is the record's and the list's order.
    std::sort(mKeys.begin(), mKeys.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    mByAddress.fill(NO_KEY);
    if (mKeys.size() < ADDRESS_SLOTS / 2) {
        for (size_t i = 0; i < mKeys.size(); ++i) {
            size_t slot = addressSlot(mKeys[i].name.data());
            while (mByAddress[slot] != NO_KEY)
                slot = (slot + 1) % ADDRESS_SLOTS;
            mByAddress[slot] = static_cast<uint8_t>(i);
        }
    }
}

DicStore::~DicStore() = default;

void DicStore::storeDefaults() {
    for (Entry& e : mKeys)
        e.store(e.defaultValue);
    mUnknownFields.clear();
}

std::string DicStore::readDic(const nlohmann::json& record) {
    std::string problems;
    mRecordHasOtherFields = record.size() > (record.contains("mDic") ? 1u : 0u);
    if (record.empty()) {
        storeDefaults();
        return problems;
    }
    auto it = record.find("mDic");
    if (it == record.end() || !it->is_object()) {
        storeDefaults();
        return it == record.end() ? "no mDic in the record" : "mDic is not an object";
    }
    for (Entry& e : mKeys) {
        e.stored.reset();
        e.value = e.defaultValue;
    }
    mUnknownFields.clear();
    std::string outOfRange;
    for (auto& [k, v] : it->items()) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            problems += (problems.empty() ? "not a number: " : ", ") + k;
            continue;
        }
        if (const size_t i = keyIndex(k); i < mKeys.size()) {
            mKeys[i].store(v.get<double>());
            // The default stands in for it; the record is kept aside before a write replaces the number.
            if (!mKeys[i].inRange(v.get<double>())) outOfRange += (outOfRange.empty() ? "" : ", ") + k;
        } else
            mUnknownFields[k] = v.get<double>();
    }
    if (!outOfRange.empty()) problems += (problems.empty() ? "" : "; ") + ("out of range: " + outOfRange);
    return problems;
}

void DicStore::load() {
    mStore = SharedObject::getLocal(mStoreName);
    mRevision = mStore->revision();
    const std::string problems = readDic(std::as_const(*mStore).data());
    if (!problems.empty()) mStore->keepAside(problems);
    // Only a record known to be absent is filled: one that could not be read yet is read later.
    if (mStore->isEmpty() && mStore->isRead()) update([] { return true; });
}

void DicStore::syncWithStore() {
    // The singletons' i() calls this each time, possibly from inside an update body. Reading the
    // record again there would throw away values the body has already put into mDic.
    if (!mStore || mInUpdate || mStore->revision() == mRevision) return;
    mRevision = mStore->revision();
    const std::string problems = readDic(std::as_const(*mStore).data());
    if (!problems.empty()) mStore->keepAside(problems);
    // An empty key tells the subclass that any value may have changed.
    onChanged("");
}

bool DicStore::update(const std::function<bool()>& body) {
    // A nested call joins the running transaction and returns the body's own answer, not whether
    // the file was written. The outer body must return true for the nested changes to be written.
    if (mInUpdate) return body();
    const bool saved = mStore->updateText([&](std::string& text) {
        // A record from the file is read again; when the file could not be read the map stays as it is.
        if (mStore->revision() != mRevision) {
            mRevision = mStore->revision();
            const std::string problems = readDic(std::as_const(*mStore).data());
            if (!problems.empty()) mStore->keepAside(problems);
        }
        mInUpdate = true;
        const bool write = body();
        mInUpdate = false;
        if (!write) return false;
        recordText(text);
        return true;
    });
    // The revision left by the transaction counts as already read, so the next syncWithStore()
    // does not take this store's own write for a foreign change.
    mRevision = mStore->revision();
    return saved;
}

namespace {

void appendNumber(std::string& out, double v) {
    // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing and 100 is
    // written as 100, where the JSON library would write a double as 100.0.
    if (v == std::floor(v) && std::fabs(v) < 9.0e15) {
        char digits[24];
        out.append(digits, static_cast<size_t>(
                               std::to_chars(digits, digits + sizeof digits, static_cast<long long>(v)).ptr -
                               digits));
    } else {
        out += nlohmann::json(v).dump();
    }
}

// A key as a JSON string; keys read from a file may need escapes, or hold broken UTF-8.
void appendKey(std::string& out, std::string_view key) {
    for (const char c : key) {
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            out += nlohmann::json(std::string(key))
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
    }
    out += '"';
    out += key;
    out += '"';
}

}  // namespace

template <typename F>
void DicStore::forEachStored(F&& f) const {
    auto other = mUnknownFields.begin();
    for (const Entry& e : mKeys) {
        if (!e.stored) continue;
        for (; other != mUnknownFields.end() && std::string_view(other->first) < e.name; ++other)
            f(std::string_view(other->first), other->second);
        f(e.name, *e.stored);
    }
    for (; other != mUnknownFields.end(); ++other)
        f(std::string_view(other->first), other->second);
}

void DicStore::recordText(std::string& text) const {
    text.clear();
    if (mRecordHasOtherFields) {
        // The fields this store does not know stay as they are.
        nlohmann::json record = std::as_const(*mStore).data();
        nlohmann::json dic = nlohmann::json::object();
        forEachStored([&](std::string_view k, double v) {
            if (v == std::floor(v) && std::fabs(v) < 9.0e15)
                dic[std::string(k)] = static_cast<long long>(v);
            else
                dic[std::string(k)] = v;
        });
        record["mDic"] = std::move(dic);
        text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    // The text nlohmann's dump gives for {"mDic": map}: keys in name order, whole numbers as integers.
    text.reserve(16 + (mKeys.size() + mUnknownFields.size()) * 24);
    text += "{\"mDic\":{";
    bool first = true;
    forEachStored([&](std::string_view k, double v) {
        // Most entries fit a short buffer: a plain key and a whole number.
        char entry[64];
        char* out = entry;
        if (!first) *out++ = ',';
        first = false;
        const bool plainKey = k.size() <= 32 && std::all_of(k.begin(), k.end(), [](char c) {
                                  return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\';
                              });
        if (plainKey && v == std::floor(v) && std::fabs(v) < 9.0e15) {
            *out++ = '"';
            std::memcpy(out, k.data(), k.size());
            out += k.size();
            *out++ = '"';
            *out++ = ':';
            out = std::to_chars(out, entry + sizeof entry, static_cast<long long>(v)).ptr;
            text.append(entry, static_cast<size_t>(out - entry));
            return;
        }
        text.append(entry, static_cast<size_t>(out - entry));
        appendKey(text, k);
        text += ':';
        appendNumber(text, v);
    });
    text += "}}";
}

size_t DicStore::keyIndex(std::string_view key) const {
    // Callers mostly pass the key constants themselves, which a pointer comparison finds; a view of part of
    // a constant is another name.
    for (size_t slot = addressSlot(key.data()); mByAddress[slot] != NO_KEY;
         slot = (slot + 1) % ADDRESS_SLOTS) {
        const Entry& e = mKeys[mByAddress[slot]];
        if (key.data() == e.name.data() && key.size() == e.name.size()) return mByAddress[slot];
    }
    for (size_t i = 0; i < mKeys.size(); ++i) {
        if (key == mKeys[i].name) return i;
    }
    return mKeys.size();
}

bool DicStore::save() {
    return update([] { return true; });
}

bool DicStore::isKnownKey(std::string_view key) const {
    return keyIndex(key) < mKeys.size();
}

bool DicStore::hasStoredValue(std::string_view key) const {
    const size_t i = keyIndex(key);
    return i < mKeys.size() ? mKeys[i].stored.has_value() : mUnknownFields.find(key) != mUnknownFields.end();
}

bool DicStore::isInRange(std::string_view key, double value) const {
    const size_t i = keyIndex(key);
    return i == mKeys.size() || mKeys[i].inRange(value);
}

double DicStore::getValue(std::string_view key) const {
    if (const size_t i = keyIndex(key); i < mKeys.size()) return mKeys[i].value;
    auto it = mUnknownFields.find(key);
    return it == mUnknownFields.end() ? 0.0 : it->second;
}

bool DicStore::set(std::string_view key, double value) {
    const size_t i = keyIndex(key);
    if (i == mKeys.size()) return false;
    bool changed = false;
    mLastSetSaved = update([&] {
        if (mKeys[i].stored == value) return false;
        mKeys[i].store(value);
        changed = true;
        return true;
    });
    if (changed) onChanged(key);
    return changed;
}

DicStore::SetResult DicStore::setParam(std::string_view key, const nlohmann::json& value) {
    if (!isKnownKey(key)) return SetResult::UNKNOWN_KEY;
    const std::optional<double> n = wholeNumber(value);
    if (!n) return SetResult::NOT_WHOLE_NUMBER;
    if (!isInRange(key, *n)) return SetResult::OUT_OF_RANGE;
    if (!set(key, *n)) return SetResult::UNCHANGED;
    // mLastSetSaved belongs to the set() just above, which returned true only because the value
    // changed.
    return mLastSetSaved ? SetResult::STORED : SetResult::STORED_NOT_SAVED;
}

void DicStore::setMany(std::initializer_list<std::pair<std::string_view, double>> values) {
    update([&] {
        for (const auto& [k, v] : values) {
            if (const size_t i = keyIndex(k); i < mKeys.size()) mKeys[i].store(v);
        }
        return true;
    });
    for (const auto& kv : values)
        onChanged(kv.first);
}

void DicStore::resetToDefaults() {
    update([&] {
        storeDefaults();
        return true;
    });
    onChanged("");
}

std::string DicStore::print(std::string_view key) const {
    if (!isKnownKey(key)) return missingKeyText() + std::string(key);
    double v = getValue(key);
    std::string value;
    // The choice looks at the value alone, so with mOnOffText a count is affected as well: "nPass"
    // at 1 prints as nPass:ON.
    if (mOnOffText && v == 1)
        value = "ON";
    else if (mOnOffText && v == 0)
        value = "OFF";
    else
        value = wholeNumberText(v);
    return std::string(key) + ":" + value;
}

std::string DicStore::printList() const {
    std::string out;
    forEachStored([&](std::string_view k, double) { out += print(k) + "\n"; });
    return out;
}

}  // namespace talvane
