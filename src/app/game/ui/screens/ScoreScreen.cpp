// ScoreScreen: the record rows, the leaderboard row and the score screen's support post.
#include "game/ui/screens/ScoreScreen.hpp"

#include "Config.hpp"
#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/gettext/GetText.hpp"

namespace talvane {

ScoreScreen::ScoreScreen(const Theme& theme) : OptionScreen(theme, OptionEngine::Store::Score) {
    setName(NAME);
    header().setTitle(_("成績"));
    header().setRightItems({headerButton(_("閉じる"), Button::Style::Header, [this] { close(); })});
}

std::vector<OptionSection> ScoreScreen::sections() {
    OptionSection first{
        "",
        {OptionRow::value(_("得点"), "tScore", _("点"))
             .withHelp(_("１位    30点\n２位       20点\nラスト２位         5点\n最下位      0点\n"
                         "その他  10点\n１位継続ボーナス 10点"))}};
    // Asked each time the list is built: the player may have signed in since.
    if (Common::gameCenterIsAvailable())
        first.rows.push_back(OptionRow::button("Game Center", GAME_CENTER_KEY, _("開\u3000く")));
    return {
        std::move(first),
        {_("総合"),
         {OptionRow::value(_("総対戦数"), "compNum", _("回")),
          OptionRow::value(_("勝率(１位)"), "winRate", _("％"), 100.0),
          OptionRow::value(_("勝率(２位含む)"), "winRateC2", _("％"), 100.0),
          OptionRow::value(_("１位連続回数(最高)"), "mdrNum", _("回")),
          OptionRow::value(_("１位連続回数(現在)"), "cmdrNum", _("回"))}},
        {_("順位"),
         {OptionRow::value(_("１位になった回数"), "fstNum", _("回")),
          OptionRow::value(_("２位になった回数"), "sndNum", _("回")),
          OptionRow::value(_("３位になった回数"), "la2Num", _("回")),
          OptionRow::value(_("４位になった回数"), "la1Num", _("回"))}},
        {_("その他"), closingRows(_("成績のリセット"), RESET_KEY)},
    };
}

void ScoreScreen::onAction(const std::string& key) {
    if (key == GAME_CENTER_KEY) Common::gameCenterShowLeaderboard(Common::LEADERBOARD_ID);
}

std::string ScoreScreen::supportMessage() const {
    // Unlike the other screens, the tag mark goes through the catalogue and the exclamation does not.
    return "@" + Config::TWITTER_ACCOUNT + " " + _("#") + Config::APP_DISP_NAME() +
           (DeviceInfo::i().isIOS() ? "!" : "") + " ";
}

}  // namespace talvane
