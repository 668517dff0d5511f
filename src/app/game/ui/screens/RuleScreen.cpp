// RuleScreen: the rows of the rules, with their help.
#include "game/ui/screens/RuleScreen.hpp"

#include "common/gettext/GetText.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {

namespace {

// "1. オプショナル": sections are numbered from 1.
std::string numbered(int number, const std::string& header) {
    // With number 1 and the header "オプショナル" the result is "1. オプショナル"; the caller passes the
    // number, so a section put in between means renumbering those after it.
    return std::to_string(number) + ". " + header;
}

}  // namespace

RuleScreen::RuleScreen(const Theme& theme) : OptionScreen(theme, OptionEngine::Store::Rule) {
    setName(NAME);
    header().setTitle(_("ルール"));
    header().setLeftItems(
        {headerButton(_("設定"), Button::Style::BackArrow, [this] { dispatchScreenEvent(SHOW_SETTING); })});
    header().setRightItems({headerButton(_("閉じる"), Button::Style::Header, [this] { close(); })});
}

std::vector<OptionSection> RuleScreen::sections() {
    const std::string nextGame = _("→ 次のゲームから有効");
    return {
        {numbered(1, _("オプショナル")),
         {OptionRow::picker(_("パス回数"), "nPass",
                            {_("0回"), _("1回"), _("2回"), _("3回"), _("4回"), _("制限なし")},
                            {0, 1, 2, 3, 4, -1})
              .withTakesEffect(_("→ 次のパスから有効"))
              .withHelp(_(
                  "パスできる回数です。\nそれ以上パスすると失格となります。\n制限なし: 何回でもパスできます。"
                  "\n\nゲーム中の変更は次のパスから有効")),
          OptionRow::picker(_("トンネル"), "tType", {_("OFF"), _("ON"), _("ON(通常出しも可能)")})
              .withTakesEffect(_("→ 次に出す時から有効"))
              .withHelp(
                  _("7から1までつながると\n13,12と出せるようになります。\nまた7から13まで出されると\n1,"
                    "2と出せるようになります。\n\nOFF: トンネルはできません。\nON: トンネルができた後は\n"
                    "トンネルの側からだけ出せます。\nON(通常出しも可能): 反対側(8や6)からも\n出せます。\n\n"
                    "ゲーム中の変更は次に出す時から有効\n※ゲーム中にOFFにしても、\nできているトンネルは残りま"
                    "す。"))}},
        {numbered(2, _("ジョーカー")),
         {OptionRow::picker(_("枚数"), "nJoker", {_("0枚"), _("1枚"), _("2枚")})
              .withTakesEffect(nextGame)
              .withHelp(_("ジョーカーの枚数\n0,1,"
                          "2枚から選べます。\nジョーカーはどのカードの代わりにも\n出せます。\n\n次の"
                          "ゲームから有効")),
          OptionRow::picker(_("JOKERの受け取り"), "JkReType",
                            {_("受け取らない"), _("受け取る"), _("その都度聞く")})
              .withTakesEffect(_("→ 次のジョーカー交換から有効"))
              .withHelp(_("ジョーカーが使われた場合、代わりのカードを出した\nプレイヤーがジョーカーを受け取る"
                          "か選択できます。"
                          "\n\n受け取らない: ジョーカーは場から外れます。\n受け取る: "
                          "いつも手札に加わります。\nその都度聞く: "
                          "そのたびにあなたに聞きます。\n\nゲーム中の変更は次の交換から有効"))}},
        {numbered(3, _("スタート")),
         {OptionRow::picker(_("最初の順番"), "start",
                            {_("スペードの７"), _("クラブの７"), _("ハートの７"), _("ダイヤの７"),
                             _("最下位から"), _("自分から")})
              .withTakesEffect(nextGame)
              .withHelp(
                  _("誰からはじめるかの\n基準を決めることができます。\n\n○○の７: "
                    "そのカードを持つ人から。\n最下位から: "
                    "前のゲームの最下位の人から。\n自分から: いつもあなたから。\n\n次のゲームから有効")),
          OptionRow::picker(_("人数"), Setting::PLAYER_NUM,
                            {_("2人"), _("3人"), _("4人"), _("5人"), _("6人"), _("7人"), _("8人")},
                            {2, 3, 4, 5, 6, 7, 8})
              .inStore(OptionEngine::Store::Setting)
              .withTakesEffect(nextGame)
              .withHelp(
                  _("テーブルの人数です(あなたを含む)。\n2人から8人まで選べます。\n\n次のゲームから有効"))}},
        {numbered(4, _("その他")), closingRows(_("ルールの初期化"), RESET_KEY)},
    };
}

}  // namespace talvane
