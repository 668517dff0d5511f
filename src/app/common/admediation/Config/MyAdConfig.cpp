// MyAdConfig: the promoted apps, their store pages, the icon pictures and opening an entry.
#include "common/admediation/Config/MyAdConfig.hpp"

#include <map>

#include "Config.hpp"
#include "ane/AdANE.hpp"
#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/SoundManager.hpp"
#include "common/admediation/AdMediation.hpp"
#include "common/gettext/GetText.hpp"
#include "framework/SceneManager.hpp"
#include "platform/services/PlatformServices.hpp"

namespace talvane {

namespace {

// Function-local, so the map is built on the first call rather than during static initialisation,
// when Config's strings from another file might not be constructed yet.
const std::map<std::string, std::string>& appStoreIds() {
    static const std::map<std::string, std::string> ids = {
        {Config::APP_NAME, Config::APP_STORE_ID},
        {"hanafuda", "1029384756"},
        {"solitaire", "987162534"},
        {"mahjong", "1102938475"},
        {"sudoku", "964738201"},
        {"shogi", "1219384765"},
        {"reversi", "1187263540"},
    };
    return ids;
}

// The store sheet's listeners still waiting for their event (a sheet that never reported back).
std::vector<int>& pendingSheetListeners() {
    static std::vector<int> ids;
    return ids;
}

// Removes the listeners an earlier openAd left waiting. With a null bridge the ids are only
// forgotten, as there is nothing to remove them from.
void dropSheetListeners(AdANE* ane) {
    if (ane) {
        for (int id : pendingSheetListeners())
            ane->removeEventListener(id);
    }
    pendingSheetListeners().clear();
}

void openInBrowser(const std::string& url) {
    if (!url.empty()) PlatformServices::current().browser->openUrl(url);
}

}  // namespace

std::vector<MyAdConfig::Row> MyAdConfig::promotedApps() {
    // Dereferences the lookup unchecked: each name passed here must be a key of appStoreIds(). A
    // new row therefore needs its map entry first.
    auto id = [](const char* name) { return *getAppStoreId(name); };
    return {
        {"hanafuda", _("花札こいこいで風流な一勝負！"), id("hanafuda"), true},
        {"solitaire", _("定番ソリティアで頭すっきり！"), id("solitaire"), true},
        {"mahjong", _("二人麻雀でサクッと一局！"), id("mahjong"), false},
        {"sudoku", _("毎日の数独で脳トレしよう！"), id("sudoku"), true},
        {"shogi", _("将棋道場で腕をみがこう！"), id("shogi"), false},
        {"reversi", _("リバーシで白黒つけよう！"), id("reversi"), true},
    };
}

MyAdConfig::MyAdConfig(std::string assetDir, std::shared_ptr<ImageDecoder> decoder,
                       std::optional<std::vector<Row>> rows)
    : mAssetDir(std::move(assetDir)), mDecoder(std::move(decoder)), mRows(std::move(rows)) {}

const std::vector<std::shared_ptr<MyAdConfig::Ad>>& MyAdConfig::getMyAdList() {
    // A flag rather than a test for an empty list, so a list that came out empty is not built
    // again. Texts and platform stay as they were at the first call.
    if (mBuilt) return mList;
    mBuilt = true;
    const bool android = DeviceInfo::i().isAndroid();
    for (const Row& row : mRows ? *mRows : promotedApps()) {
        // With the default rows this drops mahjong and shogi, so an Android list holds four
        // entries and an iOS list six. Rotation in nextAd runs over the filtered list.
        if (android && !row.onGooglePlay) continue;
        auto ad = std::make_shared<Ad>();
        ad->name = row.name;
        ad->text = row.text;
        ad->image_url = BANNER_FOLDER + "banner_" + row.name + ".png";
        ad->icon_url = ICON_FOLDER + "app_" + row.name + ".png";
        ad->app_store_id = row.appStoreId;
        ad->ios_url = appStoreUrl(row.appStoreId);
        ad->and_url = row.onGooglePlay ? googlePlayUrl(PACKAGE_PREFIX + row.name) : std::string();
        ad->site_url = Config::MAKER_SITE_URL + "/" + row.name + "/";
        mList.push_back(std::move(ad));
    }
    return mList;
}

std::shared_ptr<MyAdConfig::Ad> MyAdConfig::getAd(const std::string& appName) {
    for (const auto& ad : getMyAdList()) {
        if (ad->name == appName) return ad;
    }
    return nullptr;
}

// The caller owns the index, so separate users can rotate independently. With four entries, index
// 3 returns the last one and becomes 0; a stale index of 7 is first reset to 0, returns the first
// entry and leaves 1.
std::shared_ptr<MyAdConfig::Ad> MyAdConfig::nextAd(std::size_t& index) {
    const auto& list = getMyAdList();
    if (list.empty()) return nullptr;
    if (index >= list.size()) index = 0;
    auto ad = list[index];
    index = (index + 1) % list.size();
    return ad;
}

bool MyAdConfig::loadIcon(Ad& ad) {
    if (ad.icon_texture) return true;
    if (!mDecoder || ad.icon_url.empty()) return false;
    std::string path = ad.icon_url;
    // Works on a copy, so the entry keeps its "./" form. "./images/myad/icon/app_sudoku.png"
    // becomes "images/myad/icon/app_sudoku.png" before the asset folder is put in front.
    if (path.starts_with("./")) path.erase(0, 2);
    std::string error;
    auto bitmap = mDecoder->decode(mAssetDir + "/" + path, error);
    // A picture with no width or height counts as a failure too: MyAdIcon::show divides by the
    // texture's width and height to scale its button.
    if (!bitmap || bitmap->pixelWidth() <= 0 || bitmap->pixelHeight() <= 0) return false;
    // Shared with the entry before the next line moves the local pointer away; in the other order
    // the entry would store null.
    ad.icon_bitmap = bitmap;
    ad.icon_texture = std::make_shared<Texture>(std::move(bitmap), PICTURE_SCALE);
    return true;
}

std::optional<std::string> MyAdConfig::getAppStoreId(const std::string& appName) {
    auto it = appStoreIds().find(appName);
    if (it == appStoreIds().end()) return std::nullopt;
    return it->second;
}

std::string MyAdConfig::getReviewUrl(const std::string& appName) {
    const DeviceInfo& device = DeviceInfo::i();
    if (device.isIOS()) {
        // A name missing from the map falls out of this branch to the maker's site address at the
        // end.
        if (auto id = getAppStoreId(appName)) return appStoreUrl(*id);
    } else if (device.isAndroid()) {
        return googlePlayWebUrl(PACKAGE_PREFIX + Config::APP_NAME);
    }
    return Config::MAKER_SITE_URL + "/" + appName;
}

std::string MyAdConfig::appStoreUrl(const std::string& appStoreId) {
    return APP_STORE_HOST + APP_STORE_PATH + "?id=" + Common::encode(appStoreId) +
           "&mt=" + Common::encode("8");
}

std::string MyAdConfig::googlePlayUrl(const std::string& packageId) {
    return GOOGLE_PLAY_MARKET + "?id=" + Common::encode(packageId);
}

std::string MyAdConfig::googlePlayWebUrl(const std::string& packageId) {
    return GOOGLE_PLAY_WEB + "?id=" + Common::encode(packageId);
}

void MyAdConfig::openAd(const Ad& ad) {
    SoundManager::playClick();
    const DeviceInfo& device = DeviceInfo::i();
    if (device.isIOS()) {
        AdANE* ane = Common::adMediation ? &Common::adMediation->getAdANE() : nullptr;
        dropSheetListeners(ane);
        if (ane) {
            auto& pending = pendingSheetListeners();
            pending.push_back(ane->addEventListener(
                AdANEEvent::APP_STORE_OPEN, [](const AdANEEvent&) { SceneManager::instance().onHide(); },
                true));
            pending.push_back(ane->addEventListener(
                AdANEEvent::APP_STORE_CLOSE,
                [](const AdANEEvent&) {
                    pendingSheetListeners().clear();
                    SceneManager::instance().onShow();
                },
                true));
            if (ane->openAppStore(ad.app_store_id)) return;
            dropSheetListeners(ane);
        }
        openInBrowser(ad.ios_url);
    } else if (device.isAndroid()) {
        openInBrowser(ad.and_url.empty() ? ad.site_url : ad.and_url);
    } else {
        openInBrowser(ad.site_url);
    }
}

}  // namespace talvane
