// App-wide constants of the build: the product's names, web addresses, card sizes, the frame rate and the
// font names. Texts that the player sees are translated when asked for, so they follow the catalogue that
// start-up installed.
#pragma once

#include <string>

namespace talvane {

class Config {
  public:
    // The product's short name in the maker's web addresses and ids.
    static inline const std::string APP_NAME = "talvane";
    // The display title, translated (menu title, share texts, window title).
    static std::string APP_DISP_NAME();
    // Text of the recommend-to-friends share, translated.
    static std::string APP_RECOMMEND_MSG();
    // Short link to the app's store page, added to share texts.
    static inline const std::string APP_BITLY_URL = "https://bit.ly/talvane-app";
    // The maker's Twitter account (without the at-sign), mentioned by the support posts.
    static inline const std::string TWITTER_ACCOUNT = "veskaro_games";
    // The maker's profile page, opened by the "follow" buttons.
    static inline const std::string TWITTER_FOLLOW_URL = "https://twitter.com/veskaro_games";
    // The maker's web site; the help and privacy pages live under it.
    static inline const std::string MAKER_SITE_URL = "https://veskaro.com";
    // The app's store id (nine digits), for the rating prompt.
    static inline const std::string APP_STORE_ID = "918273645";

    // The product's help page: the maker's site with the path "/<APP_NAME>/".
    static std::string HELP_PAGE_URL();
    // The maker's privacy policy page.
    static std::string PRIVACY_PAGE_URL();

    // Name of the card back, and the suffix naming a card's grayed-out variant.
    static inline const std::string CARD_FACE_DOWN_NAME = "B02";
    static inline const std::string CARD_GRAY_NAME = "GRAY";
    // Card sizes in logical units; the overlap is a fraction of a card's width.
    static constexpr double CARD_WIDTH = 60.0;
    static constexpr double CARD_HEIGHT = 90.0;
    static constexpr double CARD_WIDTH_OVERLAP = 0.3;
    static constexpr double CARD_SMALL_WIDTH = 40.0;
    static constexpr double CARD_SMALL_HEIGHT = 60.0;

    // Frames per second of the display loop.
    static constexpr int FRAME_RATE = 30;

    static inline const std::string FONT = "MiguMix1PR";
    static inline const std::string FONT_UI = "MiguMix1PR";
    static inline const std::string FONT_BOLD = "MiguMix1PB";
};

}  // namespace talvane
