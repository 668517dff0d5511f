// OptionScreen: the list, its controls and the rows every option screen shares.
#include "game/ui/screens/OptionScreen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Config.hpp"
#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/SoundManager.hpp"
#include "common/admediation/Config/MyAdConfig.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "framework/SceneBase.hpp"
#include "framework/SceneManager.hpp"
#include "platform/controls/Alert.hpp"
#include "platform/controls/Callout.hpp"
#include "platform/controls/ControlGroup.hpp"
#include "platform/controls/GroupedList.hpp"
#include "platform/controls/GroupedListRow.hpp"
#include "platform/controls/PickerList.hpp"
#include "platform/controls/PickerListPopup.hpp"
#include "platform/controls/Slider.hpp"
#include "platform/controls/ToggleSwitch.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/services/PlatformServices.hpp"

namespace talvane {

namespace {

// Size of the slider texts and of a record's value and unit.
constexpr float SLIDER_TEXT_SIZE = 10.0f;
constexpr float VALUE_TEXT_SIZE = 15.0f;
constexpr float UNIT_TEXT_SIZE = 12.0f;
constexpr float HELP_ICON_SCALE = 0.5f;

// Black text that takes no touches, used for the slider ends and for records.
std::shared_ptr<TextField> plainText(const std::string& text, float size) {
    auto field = Common::createTextField(size, 0x000000, Common::FONT_REGULAR, false);
    field->setText(text);
    field->setTouchable(false);
    return field;
}

}  // namespace

Theme OptionScreen::appTheme() {
    return Common::themeAssets ? Theme(*Common::themeAssets) : Theme();
}

OptionScreen::OptionScreen(const Theme& theme, OptionEngine::Store store)
    : PanelScreen(theme), mEngine(store) {}

OptionScreen::~OptionScreen() {
    // Popups live on the stage; they must not call back into a screen that is gone.
    mAlive.reset();
    // This runs after mAlive is reset, so if closing reports an index, the wrapper made in
    // showAlert drops it instead of running a handler that may use this screen.
    if (auto alert = mAlert.lock()) alert->close();
    if (auto callout = mCallout.lock()) callout->closeCallout();
}

void OptionScreen::initialize() {
    PanelScreen::initialize();
    mGameInProgress = OptionEngine::hasGameInProgress();
    mFocus.ring()->setColor(Theme::FOCUS);
    mFocus.setOnFocus([this](DisplayObjectContainer& object) {
        if (mList) mList->scrollToShow(object);
    });
    mList = std::make_shared<GroupedList>(theme());
    mList->setName("list");
    setContent(mList);
    buildList();
}

void OptionScreen::buildList() {
    mControls.clear();
    mHelpIcons.clear();
    mPickers.clear();
    mRows.clear();
    mSections = sections();
    for (const OptionSection& section : mSections) {
        const int index = mList->addSection(section.header);
        for (const OptionRow& row : section.rows) {
            auto accessory = buildAccessory(row);
            std::shared_ptr<ButtonCustom> icon;
            if (!row.help.empty()) icon = buildHelpIcon(row.key, row.help);
            auto shown = mList->addRow(index, row.label, accessory, icon);
            if (!shown) continue;
            mRows[row.key] = shown;
            if (std::find(mChangedKeys.begin(), mChangedKeys.end(), row.key) != mChangedKeys.end())
                shown->setNote(row.takesEffect);
        }
    }
}

void OptionScreen::rebuild() {
    if (!mList) return;
    closePopups();
    const std::string focusKey = focusedKey();
    const float position = mList->scrollPosition();
    mList->clear();
    buildList();
    mList->setScrollPosition(position);
    if (!focusKey.empty())
        if (auto again = std::dynamic_pointer_cast<DisplayObjectContainer>(control(focusKey)))
            mFocus.focus(again);
}

OptionEngine& OptionScreen::engineOf(const OptionRow& row) {
    if (!row.store || *row.store == mEngine.store()) return mEngine;
    auto& engine = mOtherEngines[*row.store];
    if (!engine) engine = std::make_unique<OptionEngine>(*row.store);
    return *engine;
}

void OptionScreen::noteChange(const OptionRow& row) {
    if (!mGameInProgress || row.takesEffect.empty()) return;
    if (std::find(mChangedKeys.begin(), mChangedKeys.end(), row.key) == mChangedKeys.end())
        mChangedKeys.push_back(row.key);
    if (auto shown = this->row(row.key)) shown->setNote(row.takesEffect);
}

std::shared_ptr<GroupedListRow> OptionScreen::row(const std::string& key) const {
    const auto it = mRows.find(key);
    return it == mRows.end() ? nullptr : it->second;
}

std::string OptionScreen::focusedKey() const {
    const DisplayObjectContainer* at = mFocus.focused();
    if (!at) return {};
    for (const auto& [key, object] : mControls)
        if (object.get() == at) return key;
    return {};
}

KeyFocus::Targets OptionScreen::keyTargets() const {
    KeyFocus::Targets targets;
    auto addButton = [&targets](const std::shared_ptr<DisplayObject>& item) {
        auto button = std::dynamic_pointer_cast<Button>(item);
        if (button && button->isEnabled() && button->visible()) {
            Button* raw = button.get();
            targets.push_back({button, [raw] { raw->press(); }, nullptr});
        }
    };
    for (const auto& item : const_cast<OptionScreen*>(this)->header().leftItems())
        addButton(item);
    for (const auto& item : const_cast<OptionScreen*>(this)->header().rightItems())
        addButton(item);
    for (const OptionSection& section : mSections) {
        for (const OptionRow& row : section.rows) {
            // Rows out of view are not drawn; the focus scrolls them in.
            if (auto icon = helpIcon(row.key)) {
                ButtonCustom* raw = icon.get();
                targets.push_back(
                    {icon, [raw] { raw->dispatchEventWith(ButtonCustom::TRIGGERED); }, nullptr});
            }
            for (const std::string& key : {row.key, row.secondKey}) {
                if (key.empty()) continue;
                auto object = control(key);
                if (auto picker = std::dynamic_pointer_cast<PickerList>(object)) {
                    PickerList* raw = picker.get();
                    targets.push_back({picker,
                                       [raw] {
                                           if (raw->openList() && raw->popup()) raw->popup()->highlight(-1);
                                       },
                                       nullptr});
                } else if (auto toggle = std::dynamic_pointer_cast<ToggleSwitch>(object)) {
                    ToggleSwitch* raw = toggle.get();
                    targets.push_back({toggle, [raw] { raw->toggle(); }, nullptr});
                } else if (auto slider = std::dynamic_pointer_cast<Slider>(object)) {
                    Slider* raw = slider.get();
                    // The ends keep the arrows: they never jump to the next control.
                    targets.push_back({slider, nullptr, [raw](int step) {
                                           raw->nudge(step);
                                           return true;
                                       }});
                } else if (object) {
                    addButton(object);
                }
            }
        }
    }
    return targets;
}

void OptionScreen::restoreFocus() {
    if (mReturnFocusKey.empty()) return;
    if (auto again = std::dynamic_pointer_cast<DisplayObjectContainer>(control(mReturnFocusKey)))
        mFocus.focus(again);
    mReturnFocusKey.clear();
}

bool OptionScreen::onKey(int code) {
    if (auto alert = openAlert()) {
        const bool used = alert->onKey(code);
        if (!openAlert()) restoreFocus();
        return used;
    }
    for (const auto& picker : mPickers)
        if (picker->isListOpen() && picker->popup()) return picker->popup()->onKey(code);
    if (auto callout = openCallout()) {
        callout->closeCallout();
        if (KeyFocus::isPressKey(code)) return true;
    }
    const bool handled = mFocus.onKey(code, keyTargets());
    // An alert the key opened has the only focus shown; the control's comes back when it closes.
    if (auto alert = openAlert(); alert && !alert->keyFocus().focused()) {
        mReturnFocusKey = focusedKey();
        mFocus.clear();
        alert->showFocus();
    }
    return handled;
}

std::shared_ptr<DisplayObject> OptionScreen::buildAccessory(const OptionRow& row) {
    switch (row.kind) {
        case OptionRow::Kind::Picker: {
            auto picker = std::make_shared<PickerList>(theme());
            picker->setName(row.key);
            picker->setAccessibleLabel(row.label);
            picker->setItems(row.items);
            picker->setSelectedIndex(row.indexOf(static_cast<int>(engineOf(row).get(row.key))));
            PickerList* shown = picker.get();
            picker->setOnChange([this, row, shown](int index) {
                const int value = row.valueAt(index);
                // A refused value is not stored: show what is.
                if (!engineOf(row).set(row.key, value)) {
                    shown->setSelectedIndex(row.indexOf(static_cast<int>(engineOf(row).get(row.key))));
                    return;
                }
                noteChange(row);
                onValueChanged(row, value);
            });
            mControls[row.key] = picker;
            mPickers.push_back(picker);
            return picker;
        }
        case OptionRow::Kind::Toggle: {
            auto toggle = std::make_shared<ToggleSwitch>(theme());
            toggle->setName(row.key);
            toggle->setAccessibleLabel(row.label);
            toggle->setOn(engineOf(row).get(row.key) != 0);
            toggle->setScale(CONTROL_SCALE);
            ToggleSwitch* shown = toggle.get();
            toggle->setOnChange([this, row, shown](bool on) {
                const int value = on ? 1 : 0;
                if (!engineOf(row).set(row.key, value)) {
                    shown->setOn(engineOf(row).get(row.key) != 0, true);
                    return;
                }
                noteChange(row);
                onValueChanged(row, value);
            });
            mControls[row.key] = toggle;
            return toggle;
        }
        case OptionRow::Kind::Slider: {
            auto slider = std::make_shared<Slider>(theme());
            slider->setName(row.key);
            slider->setAccessibleLabel(row.label);
            slider->setRange(row.minimum, row.maximum);
            slider->setStep(1);
            slider->setPage(10);
            slider->setValue(static_cast<int>(engineOf(row).get(row.key)));
            slider->setScale(CONTROL_SCALE);
            slider->setOnChange([this, row](int value) {
                if (engineOf(row).set(row.key, value)) noteChange(row);
                onValueChanged(row, value);
            });
            slider->setOnChangeEnd([this, row](int value) { onSliderEnd(row, value); });
            mControls[row.key] = slider;
            auto group = std::make_shared<ControlGroup>(theme(), GROUP_GAP);
            group->setName(row.key + "Group");
            group->add(plainText(row.minText, SLIDER_TEXT_SIZE));
            group->add(slider);
            group->add(plainText(row.maxText, SLIDER_TEXT_SIZE));
            return group;
        }
        case OptionRow::Kind::Button:
            return buildButton(row.key, row.items.empty() ? std::string() : row.items.front());
        case OptionRow::Kind::ButtonPair: {
            auto group = std::make_shared<ControlGroup>(theme(), GROUP_GAP);
            group->setName(row.key + "Group");
            group->add(buildButton(row.key, row.items.size() > 0 ? row.items[0] : std::string()));
            group->add(buildButton(row.secondKey, row.items.size() > 1 ? row.items[1] : std::string()));
            return group;
        }
        case OptionRow::Kind::Value:
            return buildValue(row);
    }
    return nullptr;
}

std::shared_ptr<DisplayObject> OptionScreen::buildValue(const OptionRow& row) {
    auto box = std::make_shared<Sprite>();
    box->setName(row.key);
    box->setTouchable(false);
    auto value = plainText(formatRecord(engineOf(row).get(row.key), row.divisor), VALUE_TEXT_SIZE);
    value->setName("value");
    auto unit = plainText(row.unit, UNIT_TEXT_SIZE);
    unit->setName("unit");
    box->addChild(value);
    box->addChild(unit);
    // Side by side, bottoms on one line.
    const float height = std::max(value->height(), unit->height());
    value->setY(height - value->height());
    unit->setX(value->width() + GROUP_GAP);
    unit->setY(height - unit->height());
    mControls[row.key] = box;
    return box;
}

// The key serves as the button's name, its entry in mControls and the action that runAction
// chooses from, so both buttons of a pair can be found separately.
std::shared_ptr<Button> OptionScreen::buildButton(const std::string& key, const std::string& label) {
    auto button = std::make_shared<Button>(theme(), label);
    button->setName(key);
    button->setOnPress([this, key] { runAction(key); });
    mControls[key] = button;
    return button;
}

std::shared_ptr<ButtonCustom> OptionScreen::buildHelpIcon(const std::string& key, const std::string& text) {
    auto texture = Common::mainAssets ? Common::mainAssets->getTexture("question") : nullptr;
    auto icon = ButtonCustom::create(texture);
    // Without an icon the row is still added, just with no help.
    if (!icon) return nullptr;
    icon->setName(key + "Help");
    icon->setScale(HELP_ICON_SCALE);
    icon->setIsDownDark(true);
    // A raw pointer, because the listener belongs to the icon and a shared_ptr in it would form a
    // cycle. The help text is copied into the listener.
    ButtonCustom* raw = icon.get();
    icon->addEventListener(ButtonCustom::TRIGGERED, [this, raw, text](Event&) {
        // A drag that scrolled the list is not a press.
        if (mList && mList->isScrolling()) return;
        openHelp(*raw, text);
    });
    mHelpIcons[key] = icon;
    return icon;
}

void OptionScreen::openHelp(ButtonCustom& icon, const std::string& text) {
    // mCallout remembers a single callout, so the previous one is closed before its handle is
    // overwritten.
    if (auto open = mCallout.lock()) open->closeCallout();
    // A text that ends with a line break would leave an empty last line in the bubble.
    std::string shown = text;
    while (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    mCallout = Callout::showText(theme(), shown, icon);
}

std::shared_ptr<DisplayObject> OptionScreen::control(const std::string& key) const {
    const auto it = mControls.find(key);
    return it == mControls.end() ? nullptr : it->second;
}

std::shared_ptr<ButtonCustom> OptionScreen::helpIcon(const std::string& key) const {
    const auto it = mHelpIcons.find(key);
    return it == mHelpIcons.end() ? nullptr : it->second;
}

// The handle is weak, so an alert that has been destroyed gives null, and so does one that still
// exists but is already closed.
std::shared_ptr<Alert> OptionScreen::openAlert() const {
    auto alert = mAlert.lock();
    return alert && alert->isOpen() ? alert : nullptr;
}

std::shared_ptr<Callout> OptionScreen::openCallout() const {
    auto callout = mCallout.lock();
    return callout && callout->isOpen() ? callout : nullptr;
}

bool OptionScreen::closePopups() {
    bool closed = false;
    if (auto alert = openAlert()) {
        alert->closeWith(static_cast<int>(alert->buttonLabels().size()) - 1);
        closed = true;
    }
    if (auto callout = openCallout()) {
        callout->closeCallout();
        closed = true;
    }
    for (const auto& picker : mPickers) {
        if (picker->isListOpen()) {
            picker->closeList();
            closed = true;
        }
    }
    restoreFocus();
    return closed;
}

// Not entered in mControls, so control() does not find header buttons and a rebuild leaves them
// alone.
std::shared_ptr<Button> OptionScreen::headerButton(const std::string& label, Button::Style style,
                                                   std::function<void()> onPress) {
    auto button = std::make_shared<Button>(theme(), label, style);
    button->setOnPress(std::move(onPress));
    return button;
}

void OptionScreen::showAlert(const std::string& message, std::vector<std::string> buttons,
                             std::function<void(int)> onClose) {
    Stage* stage = this->stage();
    // A screen that is not on a stage shows nothing, and onClose is never called.
    if (!stage) return;
    // An alert being replaced is closed with -1, which matches no button. Handlers must therefore
    // compare with the index they want, as confirmReset does with 0, and not treat every index as
    // a choice.
    if (auto open = openAlert()) open->closeWith(-1);
    // The alert may outlive the screen, and onClose may hold its this pointer. The wrapper keeps
    // only a weak handle and calls onClose only while mAlive still exists.
    std::weak_ptr<int> alive = mAlive;
    mAlert = Alert::show(theme(), *stage, _("アラート"), message, std::move(buttons),
                         [alive, onClose = std::move(onClose)](int index) {
                             if (!alive.expired() && onClose) onClose(index);
                         });
}

void OptionScreen::close() {
    SceneBase* scene = nullptr;
    for (DisplayObjectContainer* p = parent(); p && !scene; p = p->parent())
        scene = dynamic_cast<SceneBase*>(p);
    if (!scene) return;
    SoundManager::playClick();
    // A second press while the scene slides away would pop the scene below as well.
    if (!scene->isCurrentScene() || SceneManager::instance().isTransitioning()) return;
    closePopups();
    scene->popScene();
}

void OptionScreen::runAction(const std::string& key) {
    if (key == resetKey()) {
        confirmReset();
    } else if (key == KEY_FRIEND) {
        recommend();
    } else if (key == KEY_FOLLOW) {
        Common::openInBrowser(Config::TWITTER_FOLLOW_URL);
    } else if (key == KEY_REVIEW) {
        Common::openInBrowser(MyAdConfig::getReviewUrl(Config::APP_NAME));
    } else if (key == KEY_SUPPORT) {
        Common::twitter(supportMessage(), std::nullopt);
    } else {
        onAction(key);
    }
}

void OptionScreen::confirmReset() {
    showAlert(_("初期状態に戻しますか？"), {ALERT_OK, ALERT_CANCEL}, [this](int index) {
        // Only OK, index 0, goes on; Cancel is 1 and a replaced alert reports -1.
        if (index != 0) return;
        mEngine.reset();
        // Controls read the engine only when built, so without this they would go on showing the
        // values from before the reset.
        rebuild();
    });
}

// The message and the link fall back separately: an empty share setting is replaced by the
// constant from Config while the other one is kept.
void OptionScreen::recommend() {
    const Common::ShareSettings& s = Common::shareSettings();
    const std::string message = s.recommendMessage.empty() ? Config::APP_RECOMMEND_MSG() : s.recommendMessage;
    const std::string link = s.appShortLink.empty() ? Config::APP_BITLY_URL : s.appShortLink;
    // Where the platform has no share sheet (the desktop), the post goes through the browser instead.
    if (!Common::nativeShare(message, link)) Common::twitter(message, link);
}

// The resetKey passed in must equal what the screen's resetKey() returns; otherwise runAction does
// not recognise the press as a reset and no question is asked. The other keys are the ones
// runAction handles itself.
std::vector<OptionRow> OptionScreen::closingRows(const std::string& resetLabel, const std::string& resetKey) {
    return {
        OptionRow::button(resetLabel, resetKey, _("リセット")),
        OptionRow::buttonPair(_("シェア"), KEY_FRIEND, _("友人に勧める"), KEY_FOLLOW, _("フォローする")),
        OptionRow::button(_("レビューを書く"), KEY_REVIEW, _("書\u3000く")),
        OptionRow::button(_("追加希望、バグ報告"), KEY_SUPPORT, _("Twitterで")),
    };
}

// Only a divisor of exactly 100 scales the value; with any other the number is printed as a
// rounded whole. NaN and infinity give "0".
std::string OptionScreen::formatRecord(double value, double divisor) {
    if (!std::isfinite(value)) return "0";
    const bool hundredths = divisor == 100.0;
    char buffer[64];
    // llround has no defined result for values beyond long long, so very large ones are printed
    // directly, without decimals even for hundredths.
    if (std::fabs(value) >= 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", hundredths ? value / 100.0 : value);
        return buffer;
    }
    const long long whole = std::llround(value);
    if (!hundredths) return std::to_string(whole);
    // The sign is taken off before dividing, because -5 / 100 is 0 and would lose the minus. With
    // the magnitude, -5 becomes "-", "0" and ".05", so "-0.05".
    const long long magnitude = whole < 0 ? -whole : whole;
    // Appended, not "-" + string: GCC 12 at -O3 reports a false -Wrestrict for that.
    std::string text;
    if (whole < 0) text.push_back('-');
    text += std::to_string(magnitude / 100);
    const long long cents = magnitude % 100;
    if (cents != 0) {
        std::snprintf(buffer, sizeof buffer, ".%02lld", cents);
        std::string decimals = buffer;
        // One removal is enough, since cents is not 0 here: 1250 gives ".50" and then "12.5",
        // while 1205 gives ".05" and stays "12.05".
        if (decimals.back() == '0') decimals.pop_back();
        text += decimals;
    }
    return text;
}

// The closing blank ends the hashtag, so text typed after it does not become part of the tag.
std::string OptionScreen::supportMessage() const {
    return "@" + Config::TWITTER_ACCOUNT + " #" + Config::APP_DISP_NAME() +
           (DeviceInfo::i().isIOS() ? _("！") : std::string()) + " ";
}

}  // namespace talvane
