// A status event of the ad extension: the status code as its type, the ad or placement name, and an optional
// info message.
#pragma once

#include <optional>
#include <string>

namespace talvane {

class AdANEEvent {
  public:
    static inline const std::string RECEIVE_AD = "onReceiveAd";
    static inline const std::string RECEIVE_AD_FIRST = "onAdRecivedFirst";
    static inline const std::string RECEIVE_AD_FAILED = "onFailedToReceiveAd";
    static inline const std::string SHOW_AD_TIMEOUT = "onShowAdTimeout";
    static inline const std::string APP_STORE_OPEN = "onAppStoreOpen";
    static inline const std::string APP_STORE_CLOSE = "onAppStoreClose";
    static inline const std::string WEB_VIEW_OPEN = "onWebViewOpen";
    static inline const std::string WEB_VIEW_CLOSE = "onWebViewClose";
    static inline const std::string ETC = "onEtc";

    AdANEEvent(std::string type, std::string adName, std::optional<std::string> infoMessage = std::nullopt)
        : type(std::move(type)), adName(std::move(adName)), infoMessage(std::move(infoMessage)) {}

    std::string type;
    std::string adName;
    std::optional<std::string> infoMessage;
};

}  // namespace talvane
