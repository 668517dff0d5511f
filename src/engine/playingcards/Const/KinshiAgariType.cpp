// Forbidden-finish reason texts, translated once on first use.
#include "playingcards/Const/KinshiAgariType.hpp"

#include "common/gettext/GetText.hpp"

namespace talvane {

const std::string& KinshiAgariType::JOKER() {
    static const std::string s = _("ジョーカーあまり");
    return s;
}

const std::string& KinshiAgariType::PASS_OVER() {
    static const std::string s = _("パス回数オーバー");
    return s;
}

}  // namespace talvane
