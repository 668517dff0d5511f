// Config: the translated constants and the addresses built from the maker's site.
#include "Config.hpp"

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"

namespace talvane {

std::string Config::APP_DISP_NAME() {
    return _("Talvane");
}

std::string Config::APP_RECOMMEND_MSG() {
    return _("この「Talvane」アプリおすすめ！\n暇つぶしに最適！");
}

std::string Config::HELP_PAGE_URL() {
    return MAKER_SITE_URL + TextFormat::format("/{0}/", {APP_NAME});
}

std::string Config::PRIVACY_PAGE_URL() {
    return MAKER_SITE_URL + "/privacy.html";
}

}  // namespace talvane
