// The maker's other apps that this app promotes, and the store-page addresses: the promoted-app list is
// built once, on first request (on Android only the apps with a Google Play page), and kept for the life
// of the app. Entries are shared: the icons store the picture they load in the entry, so each picture is
// read once. Opening an entry shows its App Store sheet on iOS, its Google Play page on Android and its
// page on the maker's site elsewhere.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ImageDecoder.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureSource.hpp"

namespace talvane {

class MyAdConfig {
  public:
    static inline const std::string APP_STORE_HOST = "https://itunes.apple.com";
    static inline const std::string APP_STORE_PATH = "/WebObjects/MZStore.woa/wa/viewSoftware";
    static inline const std::string GOOGLE_PLAY_MARKET = "market://details";
    static inline const std::string GOOGLE_PLAY_WEB = "https://play.google.com/store/apps/details";
    static inline const std::string PACKAGE_PREFIX = "com.veskaro.";
    static inline const std::string ICON_FOLDER = "./images/myad/icon/";
    static inline const std::string BANNER_FOLDER = "./images/myad/banner/";
    // Pixels per logical unit of the pictures (as the main asset store).
    static constexpr float PICTURE_SCALE = 2.0f;

    // One promoted app. The keys are those of the promotion records; the two pictures are added by the
    // first icon that loads them.
    struct Ad {
        std::string name;          // short lower-case name
        std::string text;          // the one-line text, translated
        std::string image_url;     // banner picture in the app's files
        std::string icon_url;      // icon picture in the app's files
        std::string app_store_id;  // 9 or 10 digits
        std::string ios_url;       // App Store page
        std::string and_url;       // Google Play page; empty for an app on iOS only
        std::string site_url;      // page on the maker's site
        std::shared_ptr<TextureSource> icon_bitmap;
        std::shared_ptr<Texture> icon_texture;
    };
    // A promoted app as the maker supplies it; the addresses and paths follow from it.
    struct Row {
        std::string name;
        std::string text;  // already translated
        std::string appStoreId;
        bool onGooglePlay = true;
    };
    // The maker's six apps (two on iOS only), with their texts translated now.
    static std::vector<Row> promotedApps();

    // Pictures are read from `assetDir` with `decoder` (none: no picture loads). Without `rows` the list
    // is promotedApps().
    MyAdConfig(std::string assetDir, std::shared_ptr<ImageDecoder> decoder,
               std::optional<std::vector<Row>> rows = std::nullopt);

    // The promoted-app list, built on the first call for the platform the app runs on then.
    const std::vector<std::shared_ptr<Ad>>& getMyAdList();
    // The entry with that name, or none.
    std::shared_ptr<Ad> getAd(const std::string& appName);
    // The next entry in turn: the one at `index`, which then moves on by one and back to 0 past the end.
    // None, leaving the index alone, for an empty list.
    std::shared_ptr<Ad> nextAd(std::size_t& index);

    // Loads the entry's icon picture unless it has one: true when the entry has its texture afterwards.
    // A missing or damaged picture leaves the entry without one (and is tried again next time).
    bool loadIcon(Ad& ad);

    // App Store id of a name in the fixed map of the maker's apps (this one included), or none.
    static std::optional<std::string> getAppStoreId(const std::string& appName);
    // This app's review page: the App Store page on iOS, the Google Play web page of this app's package
    // on Android, the maker's site followed by "/" and the name elsewhere (also on iOS for a name the map
    // does not hold).
    static std::string getReviewUrl(const std::string& appName);

    // Store pages; every query value is encoded.
    static std::string appStoreUrl(const std::string& appStoreId);
    static std::string googlePlayUrl(const std::string& packageId);
    static std::string googlePlayWebUrl(const std::string& packageId);

    // Opens an entry: the click sound, then on iOS the App Store sheet (the current scene is held while
    // it is open), on Android the Google Play page, elsewhere the maker's page, in the system browser.
    // Where the sheet cannot open, the App Store page goes to the browser instead.
    static void openAd(const Ad& ad);

  private:
    std::string mAssetDir;
    std::shared_ptr<ImageDecoder> mDecoder;
    std::optional<std::vector<Row>> mRows;
    std::vector<std::shared_ptr<Ad>> mList;
    bool mBuilt = false;
};

}  // namespace talvane
