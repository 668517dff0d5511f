// SettingScreen: the rows of the user settings with their help, the name-style notice and the volume sample.
#include "game/ui/screens/SettingScreen.hpp"

#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {

SettingScreen::SettingScreen(const Theme& theme) : OptionScreen(theme, OptionEngine::Store::Setting) {
    setName(NAME);
    header().setTitle(_("設定"));
    header().setLeftItems({headerButton(_("閉じる"), Button::Style::Header, [this] { close(); })});
    header().setRightItems(
        {headerButton(_("ルール"), Button::Style::ForwardArrow, [this] { dispatchScreenEvent(SHOW_RULE); })});
}

std::vector<OptionSection> SettingScreen::sections() {
    // The slider ends are shown as they are, in every language.
    std::vector<OptionRow> rows = {
        OptionRow::slider(_("ゲーム速度"), Setting::GAME_SPEED, Setting::GAME_SPEED_MIN,
                          Setting::GAME_SPEED_MAX, "遅", "速"),
        OptionRow::slider(_("効果音"), Setting::SOUND_EFFECTS_VOLUME, Setting::SOUND_EFFECTS_VOLUME_MIN,
                          Setting::SOUND_EFFECTS_VOLUME_MAX, "小", "大"),
        OptionRow::toggle(_("自動パス"), Setting::AUTO_PASS)
            .withHelp(_("ONにすると、出せるカードが1枚もない時、\n自動でパスします。")),
        OptionRow::toggle(_("あがり後のスキップ"), Setting::GAME_SKIP)
            .withHelp(
                _("ONにすると、あなたがあがった後の\n残りのゲームをすぐに終わらせて\n結果を出します。")),
        OptionRow::picker(_("カードの並び順"), Setting::SORT_CARD_TYPE, {_("マーク順"), _("数字順")}),
        OptionRow::picker(_("名前のタイプ"), Setting::NAME_TYPE, {_("戦国風"), _("ノーマル"), _("CPU")})
            .withHelp(_("対戦相手(CPU)の名前のタイプを\n変更することができます。\n\n戦国風: "
                        "戦国武将のような名前\nノーマル: "
                        "ふつうの人の名前\nCPU: CPU1、CPU2…と番号で\n\n次のゲームから有効")),
        OptionRow::picker(_("CPUの強さ"), Setting::CPU_LEVEL, {_("ふつう"), _("強い")}, {1, 2})
            .withHelp(_("対戦相手(CPU)の強さを\n変更することができます。\n\nふつう: "
                        "出せるカードから気軽に選びます。\n強い: "
                        "先を読んで、止めるカードや\nパスを上手に使います。")),
        OptionRow::toggle(_("4色のカード"), Setting::FOUR_COLOR_DECK)
            .withHelp(_("クラブを緑、ダイヤを青で表示して、\n4つのマークを見分けやすくします。")),
        OptionRow::picker(_("手札の大きさ"), Setting::HAND_CARD_SIZE, {_("ふつう"), _("大きい")}),
    };
    for (OptionRow& row : closingRows(_("設定の初期化"), RESET_KEY))
        rows.push_back(std::move(row));
    return {{"", std::move(rows)}};
}

// The new value is ignored because the notice is the same for every name style; changes of other
// rows pass without a message.
void SettingScreen::onValueChanged(const OptionRow& row, int /*value*/) {
    if (row.key == Setting::NAME_TYPE) showAlert(_("次回のゲームから有効になります"), {ALERT_OK});
}

void SettingScreen::onSliderEnd(const OptionRow& row, int /*value*/) {
    // The game speed slider ends its drags here too and must not trigger the sample.
    if (row.key != Setting::SOUND_EFFECTS_VOLUME) return;
    // The volume is reloaded before the sample plays, otherwise the sample would sound at the old
    // level. The call takes no argument, so it depends on the slider's new value having been
    // stored by now.
    SoundManager::loadSoundEffectVolume();
    SoundManager::play(VOLUME_SAMPLE);
}

}  // namespace talvane
