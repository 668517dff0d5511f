// Persisted key/value store: JSON record {"mDic": {key: number}} in a named SharedObject.
#include "playingcards/setting/DicStore.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/storage/SharedObject.hpp"

namespace talvane {

namespace {

std::string wholeNumberText(double v) {
    if (std::isfinite(v) && std::fabs(v) < 9.2e18) return std::to_string(static_cast<long long>(std::llround(v)));
    return "0";
}

}  // namespace

DicStore::DicStore(std::string storeName, std::vector<Key> keys, bool onOffText)
    : mStoreName(std::move(storeName)), mKeys(std::move(keys)), mOnOffText(onOffText) {
    for (const Key& k : mKeys) mDefaultDic.emplace(k.name, k.defaultValue);
}

DicStore::~DicStore() = default;

void DicStore::load() {
    mStore = SharedObject::getLocal(mStoreName);
    mDic.clear();
    const nlohmann::json& rec = mStore->data();
    auto it = rec.find("mDic");
    bool valid = it != rec.end() && it->is_object();
    if (valid) {
        for (auto& [k, v] : it->items()) {
            if (v.is_number()) mDic[k] = v.get<double>();
        }
    } else {
        mDic = mDefaultDic;
        writeRecord();
    }
    refreshCache();
}

void DicStore::writeRecord() {
    nlohmann::json dic = nlohmann::json::object();
    for (const auto& [k, v] : mDic) {
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15)
            dic[k] = static_cast<long long>(v);
        else
            dic[k] = std::isfinite(v) ? v : 0.0;
    }
    mStore->data()["mDic"] = std::move(dic);
    mStore->flush();
    refreshCache();
}

void DicStore::refreshCache() {
    mCache.resize(mKeys.size());
    for (size_t i = 0; i < mKeys.size(); ++i) {
        auto it = mDic.find(std::string_view(mKeys[i].name));
        const double v = it == mDic.end() ? mKeys[i].defaultValue : it->second;
        mCache[i] = isInRange(mKeys[i].name, v) ? v : mKeys[i].defaultValue;
    }
}

bool DicStore::save() { return mStore && mStore->flush(); }

bool DicStore::isKnownKey(std::string_view key) const { return mDefaultDic.find(key) != mDefaultDic.end(); }

bool DicStore::isInRange(std::string_view key, double value) const {
    for (const Key& k : mKeys) {
        if (key == k.name) return !k.range || (value >= k.range->first && value <= k.range->second);
    }
    return true;
}

double DicStore::getValue(std::string_view key) const {
    // Callers mostly pass the key constants themselves: a pointer comparison finds them.
    for (size_t i = 0; i < mKeys.size() && i < mCache.size(); ++i) {
        if (key.data() == mKeys[i].name) return mCache[i];
    }
    for (size_t i = 0; i < mKeys.size() && i < mCache.size(); ++i) {
        if (key == mKeys[i].name) return mCache[i];
    }
    auto it = mDic.find(key);
    if (it != mDic.end() && isInRange(key, it->second)) return it->second;
    auto d = mDefaultDic.find(key);
    return d == mDefaultDic.end() ? 0.0 : d->second;
}

bool DicStore::set(std::string_view key, double value) {
    if (!isKnownKey(key)) return false;
    auto it = mDic.find(key);
    if (it != mDic.end() && it->second == value) return false;
    mDic[std::string(key)] = value;
    writeRecord();
    onChanged(key);
    return true;
}

void DicStore::setMany(const std::vector<std::pair<std::string, double>>& values) {
    for (const auto& [k, v] : values) {
        if (isKnownKey(k)) mDic[k] = v;
    }
    writeRecord();
    for (const auto& kv : values) onChanged(kv.first);
}

void DicStore::resetToDefaults() {
    mDic = mDefaultDic;
    writeRecord();
    onChanged("");
}

std::string DicStore::print(std::string_view key) const {
    if (!isKnownKey(key)) return missingKeyText() + std::string(key);
    double v = getValue(key);
    std::string value;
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
    for (const auto& kv : mDic) out += print(kv.first) + "\n";
    return out;
}

}  // namespace talvane
