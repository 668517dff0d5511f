// The app's shared state and small services, all static: the display stage, language and asset stores set
// at start-up; sharing through Twitter, Facebook, LINE and the platform share sheet (with browser fallbacks
// on the desktop); the game-center calls; screenshots; the standard text field; anchoring; creation of
// registered objects by name; and a few conversions used by the engine and the table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Filter.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

class AdANE;
class AdMediation;
class AssetStore;
class MyAdConfig;
class Stage;

class Common {
  public:
    // Shared state, set by start-up and read everywhere.
    static inline std::shared_ptr<Stage> stage;
    static inline std::shared_ptr<AssetStore> mainAssets;
    static inline std::shared_ptr<AssetStore> themeAssets;
    // Loads the four-colour decks into mainAssets (start-up sets it when it left them out); true once done,
    // false while mainAssets is still busy with its first load.
    static inline std::function<bool()> fourColorDeckLoader;
    // Runs fourColorDeckLoader once it can finish, then forgets it; nothing when none is set.
    static void loadFourColorDeck();
    static inline std::shared_ptr<AdMediation> adMediation;
    static inline std::shared_ptr<MyAdConfig> myAdConfig;
    // The ad bridge used for web pages (owned by the ad mediation); none: pages go to the system browser.
    static inline AdANE* adANE = nullptr;
    // The device's language code ("ja", "en", ...), read once at start-up.
    static inline std::string lang = "ja";

    static inline const std::string LEADERBOARD_ID = "com.veskaro.talvane.leaderboard.best_score";
    static inline const std::string FONT_BOLD = "MiguMix1PB";
    static inline const std::string FONT_REGULAR = "MiguMix1PR";
    static constexpr float LOGICAL_WIDTH = 320.0f;

    // Addresses the share functions use; hosts carry no trailing slash. Start-up (Config) may set them.
    struct ShareSettings {
        std::string twitterHost = "https://twitter.com";
        std::string facebookHost = "https://www.facebook.com";
        std::string lineHost = "https://line.me";
        // The app's short link and the recommend-to-friends text (already translated).
        std::string appShortLink;
        std::string recommendMessage;
    };
    static ShareSettings& shareSettings();

    // Share functions. `url` and `image` are optional; the image is dropped where the path cannot carry it.
    // In a browser that has a share sheet (the Web Share API) every one of them shows that sheet.
    static void twitter(const std::string& message, const std::optional<std::string>& url,
                        const Picture* image = nullptr);
    static void facebook(const std::string& message, const std::optional<std::string>& url,
                         const Picture* image = nullptr);
    static void line(const std::string& message, const std::optional<std::string>& url,
                     const Picture* image = nullptr);
    static void reccomendFriends();
    // True when the platform share sheet was shown (iOS, Android, a browser that has one).
    static bool nativeShare(const std::string& message, const std::optional<std::string>& url,
                            const Picture* image = nullptr);
    // A browser page whose browser has a share sheet.
    static bool webShareSheet();
    // Android only: the share sheet with the message as text and the url as link. False elsewhere.
    static bool androidNativeShare(const std::string& message, const std::optional<std::string>& url,
                                   const Picture* image = nullptr);
    // Percent escapes of the UTF-8 bytes of every character but ASCII letters, digits and @ * _ - . /
    // ("+" is escaped too: a query reads it as a blank).
    static std::string encode(std::string_view text);
    // The pages the desktop fallbacks open.
    static std::string twitterIntentUrl(const std::string& message, const std::optional<std::string>& url);
    static std::string facebookShareUrl(const std::string& message, const std::optional<std::string>& url);
    static std::string lineMessageUrl(const std::string& message, const std::optional<std::string>& url);

    // Game center (nothing on a device without the service; report and show need authentication).
    static void gameCenterAuthenticateLocalPlayer();
    static bool gameCenterIsAvailable();
    static void gameCenterReportScore(const std::string& id, std::int64_t value);
    static void gameCenterShowLeaderboard(const std::string& id);

    // The object drawn as placed on its stage into a picture 320 units wide by its bottom edge, at the
    // screen's pixel density (the display stage gives the app area as shown). None, with a reason, when no
    // renderer is installed or it cannot draw off-screen.
    using ScreenShotRenderer = std::function<std::optional<Picture>(DisplayObject&, std::string& error)>;
    static void setScreenShotRenderer(ScreenShotRenderer renderer);
    static std::optional<Picture> createScreenShot(DisplayObject& displayObject,
                                                   std::string* error = nullptr);
    // A picture as PNG file bytes (stored, uncompressed); empty for an empty picture.
    static std::vector<std::uint8_t> encodePng(const Picture& picture);

    // A text field that sizes itself to its text, bold, in the colour and font; with `isOutline` it carries
    // `outlineFilter`, or the standard outline (a hard black glow) when none is given.
    static std::shared_ptr<TextField> createTextField(float size = 25.0f, uint32_t color = 0xFFFFFF,
                                                      const std::string& font = FONT_BOLD,
                                                      bool isOutline = true,
                                                      std::optional<Filter> outlineFilter = std::nullopt);
    static Filter standardOutline();
    // Sets the pivot to fractions of the object's unrotated, unscaled size; rotation and scale are kept.
    static void setPivot(DisplayObject* displayObject, float anchorX = 0.5f, float anchorY = 0.5f);
    static void setPivot(const std::shared_ptr<DisplayObject>& displayObject, float anchorX = 0.5f,
                         float anchorY = 0.5f) {
        setPivot(displayObject.get(), anchorX, anchorY);
    }

    // Creation by name. A factory answers null when construction fails.
    using Factory = std::function<std::shared_ptr<DisplayObject>(const std::optional<std::string>& param)>;
    static void registerClass(const std::string& className, Factory factory);
    static bool isRegistered(const std::string& className);
    // The object made by the factory of `className`, with `param` when it is a non-empty text; null when the
    // name is not registered or construction fails.
    static std::shared_ptr<DisplayObject> getInstance(const std::string& className,
                                                      const std::optional<std::string>& param = std::nullopt);
    static void clearRegistry();

    // The application's activation (true) and deactivation (false), announced by start-up.
    using ActivationListener = std::function<void(bool active)>;
    static int addActivationListener(ActivationListener listener);
    static void removeActivationListener(int id);
    static void notifyActivation(bool active);

    // True when `state` equals any of the names.
    template <class... Names>
    static bool checkValidState(std::string_view state, const Names&... names) {
        return ((state == std::string_view(names)) || ...);
    }
    // `number` in `radix` (2..36, else 10; letters lower case), `padding` prepended until the text is at
    // least `size` characters long; a minus sign stays in front. Empty padding pads nothing.
    static std::string zeroPadding(long long number, int size, int radix = 10,
                                   const std::string& padding = "0");
    static double toRadians(double degrees);

    template <class T>
    static std::vector<T> toArray(const std::vector<T>& list) {
        return list;
    }
    // Fill a typed list from a JSON array (emptied first unless `append`). Texts only for the text version
    // (other elements skipped); every element for the integer version, 0 for anything not a whole number
    // that fits an int. A value that is not an array adds nothing.
    static void arrayToVectorString(std::vector<std::string>& target, const nlohmann::json& array,
                                    bool append = false);
    static void arrayToVectorInt(std::vector<int>& target, const nlohmann::json& array, bool append = false);

    // Back to the start state: no stage, stores, registry or renderer (tests). Activation listeners stay:
    // their owners remove them.
    static void reset();

    // Opens the address in the system browser. When the browser cannot be opened, a short message
    // (a popup with OK over the display stage) says so and shows the address; false then.
    static bool openInBrowser(const std::string& url);
    // That message's text: a line, then the address (cut to BROWSER_ADDRESS_MAX characters with "…").
    static std::string browserFailedMessage(const std::string& url);
    static constexpr std::size_t BROWSER_ADDRESS_MAX = 120;
};

}  // namespace talvane
