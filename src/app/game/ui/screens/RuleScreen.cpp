// RuleScreen: the rows of the rules, with their help.
#include "game/ui/screens/RuleScreen.hpp"

#include "common/gettext/GetText.hpp"

namespace talvane {

namespace {

// "1. オプショナル": sections are numbered from 1.
std::string numbered(int number, const std::string& header) {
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
    return {
        {numbered(1, _("オプショナル")),
         {OptionRow::picker(_("パス回数"), "nPass",
                            {_("0回"), _("1回"), _("2回"), _("3回"), _("4回"), _("制限なし")},
                            {0, 1, 2, 3, 4, -1})
              .withHelp(_("パスできる回数です。\nそれ以上パスすると失格となります。")),
          OptionRow::picker(_("トンネル"), "tType", {_("OFF"), _("ON"), _("ON(通常出しも可能)")})
              .withHelp(_("7から1までつながると\n13,12と出せるようになります。\nまた7から13まで出されると\n1,"
                          "2と出せるようになります。\n"
                          "※ゲーム中に変更しても成立しているものに対して\nOFFにすることはできません。\n"))}},
        {numbered(2, _("ジョーカー")),
         {OptionRow::picker(_("枚数"), "nJoker", {_("0枚"), _("1枚"), _("2枚")})
              .withHelp(_("ジョーカーの枚数\n0,1,2枚から選べます。\n\n次のゲームから有効")),
          OptionRow::picker(_("JOKERの受け取り"), "JkReType",
                            {_("受け取らない"), _("受け取る"), _("その都度聞く")})
              .withHelp(_("ジョーカーの使われた場合、代わりのカードを出した\nプレイヤーがジョーカーを受け取"
                          "るか選択できます。"))}},
        {numbered(3, _("スタート")),
         {OptionRow::picker(_("最初の順番"), "start",
                            {_("スペードの７"), _("クラブの７"), _("ハートの７"), _("ダイヤの７"),
                             _("最下位から"), _("自分から")})
              .withHelp(_("誰からはじめるかの\n基準を決めることができます。"))}},
        {numbered(4, _("その他")), closingRows(_("ルールの初期化"), RESET_KEY)},
    };
}

}  // namespace talvane
