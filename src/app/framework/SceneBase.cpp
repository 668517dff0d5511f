// SceneBase: building items from records, layout, taps on items, scene changes, web pages and the back key.
#include "framework/SceneBase.hpp"

#include <cmath>
#include <numbers>

#include "ane/AdANE.hpp"
#include "common/DeviceInfo.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "common/ui/Popup.hpp"
#include "framework/SceneManager.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/services/PlatformServices.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Timeline.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

namespace {

constexpr float ITEM_SCALE_WHEN_DOWN = 1.2f;

// The app area's height in logical units; none before anything can tell it.
std::optional<float> appAreaHeight(const DisplayObject& scene) {
    // The sources are tried in order. A scene being built by create() is not on a stage yet, so
    // before the helper is sized its height comes from Common::stage.
    if (MultipleScreenSizeHelper::isSized())
        return static_cast<float>(MultipleScreenSizeHelper::appRect().height);
    if (const Stage* s = const_cast<DisplayObject&>(scene).stage()) return s->stageHeight();
    if (Common::stage) return Common::stage->stageHeight();
    return std::nullopt;
}

}  // namespace

SceneBase::SceneBase() {
    // The scene is a button too, but the pointer shows a hand only over its items that act.
    DisplayObject::setUseHandCursor(false);
    mSceneMC = std::make_shared<Sprite>();
    addChild(mSceneMC);
}

// Covers a scene that goes away without dispose(). After dispose() the id list is empty and
// nothing is removed twice.
SceneBase::~SceneBase() {
    if (Common::adANE)
        for (int id : mWebViewListeners)
            Common::adANE->removeEventListener(id);
}

// An empty parameter is passed on as no parameter. The cast gives null when the name belongs to a
// class that is not a scene.
std::shared_ptr<SceneBase> SceneBase::createByName(const std::string& name, const std::string& param) {
    return std::dynamic_pointer_cast<SceneBase>(
        Common::getInstance(name, param.empty() ? std::nullopt : std::optional<std::string>(param)));
}

std::vector<SceneItemRecord> SceneBase::newSceneMCParams() const {
    return {};
}

std::string SceneBase::languageSuffix() {
    return "_" + Common::lang;
}

// "starMC1" and "starMC2" both give "StarMC", so numbered items share one texture. A name without
// "MC" only has its first letter raised, and an empty name stays empty.
std::string SceneBase::textureNameOf(const std::string& itemName) {
    std::string name = itemName;
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    const auto at = name.rfind("MC");
    if (at != std::string::npos) name.resize(at + 2);
    return name;
}

std::shared_ptr<Texture> SceneBase::lookUpTexture(const std::string& itemName) const {
    if (!Common::mainAssets) return nullptr;
    const std::string name = textureNameOf(itemName);
    // The language's own picture wins over the common one: with language "ja", "HelpMC_ja" is
    // tried before "HelpMC".
    if (auto t = Common::mainAssets->getTexture(name + languageSuffix())) return t;
    return Common::mainAssets->getTexture(name);
}

// Returns null for an image item without a texture, before anything is stored in mParamDic, so a
// skipped item leaves no record behind.
std::shared_ptr<DisplayObject> SceneBase::buildItem(const SceneItemRecord& record) {
    std::shared_ptr<DisplayObject> item;
    std::shared_ptr<SpriteButtonCustom> textButton;
    std::shared_ptr<ButtonCustom> imageButton;
    if (record.text) {
        auto field = std::make_shared<TextField>(0.0f, 0.0f, *record.text, Common::FONT_BOLD, record.fontSize,
                                                 record.fontColor, true);
        field->setAutoSize(TextAutoSize::BothDirections);
        field->setFilter(
            Filter::makeDropShadow(0.7f, std::numbers::pi_v<float> / 4.0f, 0x000000, 1.0f, 3.0f, 3.0f, 2.0f));
        textButton = std::make_shared<SpriteButtonCustom>();
        textButton->addChild(field);
        item = textButton;
    } else {
        auto texture = lookUpTexture(record.name);
        if (!texture) return nullptr;
        imageButton = ButtonCustom::create(texture);
        if (!imageButton) return nullptr;
        item = imageButton;
    }

    if (record.action) {
        // A button for a screen reader: named by its text, or by its item name when it has none.
        item->setAccessible(ButtonCustom::ROLE, record.text ? *record.text : record.name);
        // The listener holds a plain this, so dispose() strips the items' listeners in case an
        // item outlives the scene.
        item->addEventListener(SpriteButtonCustom::TRIGGERED, [this](Event& e) { onChildClick(e); });
        // The key must equal the name set on the item below, since onChildClick() looks it up that
        // way. Names have to be unique within a scene: a repeated one overwrites the earlier
        // record, and both items would then act on the later one.
        mParamDic[record.name] = record;
        if (textButton) {
            textButton->setScaleWhenDown(ITEM_SCALE_WHEN_DOWN);
            if (record.isStopPropagation) textButton->setIsStopPropagation(true);
        } else {
            imageButton->setScaleWhenDown(ITEM_SCALE_WHEN_DOWN);
        }
    } else {
        // Without an action the item must not catch touches meant for what lies beneath it.
        item->setTouchable(false);
    }

    item->setName(record.name);
    item->setX(record.x);
    item->setY(record.y);
    // The text button is scaled through its own type, because a call through item would bypass its
    // setters and leave the stored outside scale at 1.
    if (textButton) {
        if (record.scaleX) textButton->setScaleX(*record.scaleX);
        if (record.scaleY) textButton->setScaleY(*record.scaleY);
    } else {
        if (record.scaleX) item->setScaleX(*record.scaleX);
        if (record.scaleY) item->setScaleY(*record.scaleY);
    }
    // Bounds in the item's own space leave its rotation and scale out.
    const Rectangle own = item->getBounds(item.get());
    // The record's pivot is a fraction of the unscaled size: a width of 80 with pivotX 0.5 puts
    // the pivot at 40.
    item->setPivotX(own.width * record.pivotX);
    item->setPivotY(own.height * record.pivotY);
    return item;
}

bool SceneBase::buildScene() {
    if (mBuilt) return true;
    mBuilt = true;
    for (const SceneItemRecord& record : newSceneMCParams()) {
        auto item = buildItem(record);
        if (!item) continue;
        mSceneDic[record.name] = item;
        if (record.action) mActionOrder.push_back(record.name);
        mSceneMC->addChild(item);
    }
    if (mSceneMC->parent() != this) addChildAt(mSceneMC, 0);
    recalcLayout();
    addEventListener(KeyboardEvent::KEY_DOWN, [this](Event& e) {
        auto* key = dynamic_cast<KeyboardEvent*>(&e);
        if (!key) return;
        // The back key answers a modal question first, as its cancel button would; the scene sees it only
        // when none is up.
        if (key->keyCode() == KeyboardEvent::BACK && isCurrentScene() && Popup::dismissTopModal()) {
            key->preventDefault();
            return;
        }
        onKeyDown(*key);
    });
    return onSceneBuilt();
}

std::shared_ptr<DisplayObject> SceneBase::sceneItem(const std::string& name) const {
    auto it = mSceneDic.find(name);
    return it == mSceneDic.end() ? nullptr : it->second;
}

bool SceneBase::isCurrentScene() const {
    return SceneManager::instance().currentScene().get() == this;
}

// Stretches the background to the app area and moves the other items in proportion without
// resizing them. With a background of 480 and an area of 568, an item at y 240 moves to 284. The
// next call finds a ratio of 1 and returns, so repeated calls do not shift the items further. A
// scene without "bgMC" keeps its recorded positions.
void SceneBase::recalcLayout() {
    auto bg = sceneItem("bgMC");
    if (!bg) return;
    const std::optional<float> h = appAreaHeight(*this);
    const float current = bg->height();
    if (!h || *h <= 0.0f || current <= 0.0f) return;
    const float ratio = *h / current;
    if (!std::isfinite(ratio) || ratio == 1.0f) return;
    bg->setHeight(*h);
    for (const auto& child : mSceneMC->children())
        if (child != bg) child->setY(child->y() * ratio);
}

bool SceneBase::onChildClickCustom(Event&) {
    return false;
}

void SceneBase::onChildClick(Event& event) {
    auto* item = dynamic_cast<DisplayObject*>(event.currentTarget());
    if (!item) return;
    auto it = mParamDic.find(item->name());
    if (it == mParamDic.end()) return;
    const SceneItemRecord record = it->second;  // the handlers below may rebuild the scene's maps
    if (record.sound != SceneItemRecord::SOUND_NONE)
        SoundManager::play(record.sound, record.volume, SoundManager::SYSTEM_TAG);
    if (onChildClickCustom(event)) return;
    const std::string& action = record.action.value_or("");
    if (action == SceneItemRecord::ACTION_REPLACE_SCENE) {
        replaceScene(record.nextScene, record.sceneParam);
    } else if (action == SceneItemRecord::ACTION_PUSH_SCENE) {
        pushScene(record.nextScene, record.sceneParam);
    } else if (action == SceneItemRecord::ACTION_HELP) {
        openWebView(record.helpUrl.value_or(DEFAULT_HELP_URL), _("ヘルプ"));
    }
}

bool SceneBase::activateItem(const std::string& itemName) {
    auto item = sceneItem(itemName);
    if (!item) return false;
    Stage* stage = item->stage();
    if (!stage) return false;
    const Rectangle b = item->getBounds(stage);
    const DisplayObject* hit = stage->hitTestStage(b.x + b.width / 2, b.y + b.height / 2);
    // The hit may be a child of the item, such as the text field inside a text button, so the
    // search climbs the parents until it meets the item or runs out.
    while (hit && hit != item.get())
        hit = hit->parent();
    if (!hit) return false;
    item->dispatchEventWith(Event::TRIGGERED, true);
    return true;
}

bool SceneBase::openHelp() {
    // The map is walked in name order, not record order. An item that cannot be reached is passed
    // over for the next one. The loop ends right after a success, which matters because the tap's
    // handlers may change this map.
    for (const auto& [name, record] : mParamDic) {
        if (record.action == SceneItemRecord::ACTION_HELP && activateItem(name)) return true;
    }
    return false;
}

bool SceneBase::replaceScene(const std::string& nextSceneName, const std::string& nextSceneParam) {
    SceneManager& manager = SceneManager::instance();
    if (!manager.rootSprite()) return false;
    auto scene = createByName(nextSceneName, nextSceneParam);
    if (!scene) return false;
    // Starts invisible so that the fade can bring it from 0 to 1.
    scene->setAlpha(0.0f);
    auto timeline = std::make_shared<Timeline>();
    auto fade = Tween::create(REPLACE_DURATION, TweenOptions{.ease = &Ease::quadOut});
    fade->to(DisplayProperty::alpha(scene), 1.0);
    timeline->append(fade);
    return manager.replaceScene(scene, timeline);
}

bool SceneBase::pushScene(const std::string& nextSceneName, const std::string& nextSceneParam) {
    SceneManager& manager = SceneManager::instance();
    if (!manager.rootSprite()) return false;
    auto scene = createByName(nextSceneName, nextSceneParam);
    if (!scene) return false;
    auto current = manager.currentScene();
    // The new scene starts one screen height down and slides to 0. An empty or absent current
    // scene has no height to offer, so the app area's height stands in, and 0 if that is unknown
    // too.
    float start = current ? current->height() : 0.0f;
    if (start <= 0.0f) start = appAreaHeight(*this).value_or(0.0f);
    scene->setY(start);
    scene->setAlpha(1.0f);
    auto timeline = std::make_shared<Timeline>();
    auto slide = Tween::create(PUSH_DURATION, TweenOptions{.ease = &Ease::quadOut});
    slide->to(DisplayProperty::y(scene), 0.0);
    timeline->append(slide);
    return manager.pushScene(scene, timeline);
}

bool SceneBase::popScene() {
    SceneManager& manager = SceneManager::instance();
    if (!manager.rootSprite()) return false;
    auto self = std::static_pointer_cast<SceneBase>(shared_from_this());
    auto timeline = std::make_shared<Timeline>();
    auto slide = Tween::create(POP_DURATION, TweenOptions{.ease = &Ease::quadOut});
    // Slides this scene down by its own height, the reverse of the movement in pushScene().
    slide->to(DisplayProperty::y(self), static_cast<double>(height()));
    timeline->append(slide);
    return manager.popScene(timeline);
}

void SceneBase::openWebView(const std::string& url, const std::string& title) {
    AdANE* bridge = Common::adANE;
    if (!bridge) {
        Common::openInBrowser(url);
        return;
    }
    if (DeviceInfo::i().isIOS() && mWebViewListeners.empty()) {
        // The in-app browser covers the scene while it is open.
        std::weak_ptr<SceneBase> weak = std::static_pointer_cast<SceneBase>(shared_from_this());
        mWebViewListeners.push_back(
            bridge->addEventListener(AdANEEvent::WEB_VIEW_OPEN, [weak](const AdANEEvent&) {
                if (auto s = weak.lock()) s->onHide();
            }));
        mWebViewListeners.push_back(
            bridge->addEventListener(AdANEEvent::WEB_VIEW_CLOSE, [weak](const AdANEEvent&) {
                if (auto s = weak.lock()) s->onShow();
            }));
    }
    bridge->openWebView(url, title);
}

KeyFocus::Targets SceneBase::keyTargets() {
    KeyFocus::Targets targets;
    for (const std::string& name : mActionOrder) {
        auto item = std::dynamic_pointer_cast<DisplayObjectContainer>(sceneItem(name));
        if (!item || !KeyFocus::isReachable(*item)) continue;
        targets.push_back({item, [this, name] { activateItem(name); }, nullptr});
    }
    for (auto& target : extraKeyTargets())
        if (target.object && KeyFocus::isReachable(*target.object)) targets.push_back(std::move(target));
    return targets;
}

bool SceneBase::onFocusKey(int code) {
    if (code == KeyboardEvent::BACK) return false;
    if (auto popup = Popup::keyPopup()) {
        KeyFocus::Targets targets;
        int enter = -1;
        for (const auto& button : popup->keyButtons()) {
            if (button == popup->enterButton()) enter = static_cast<int>(targets.size());
            ButtonCustom* raw = button.get();
            targets.push_back({button, [raw] { raw->dispatchEventWith(ButtonCustom::CLICK); }, nullptr});
        }
        return mKeyFocus.onKey(code, targets, enter);
    }
    return mKeyFocus.onKey(code, keyTargets(), defaultKeyTarget());
}

void SceneBase::onKeyDown(KeyboardEvent& event) {
    if (!isCurrentScene()) return;
    if (event.keyCode() != KeyboardEvent::BACK) {
        if (!SceneManager::instance().isTransitioning() && onFocusKey(event.keyCode()))
            event.preventDefault();
        return;
    }
    event.preventDefault();
    // A second back key while the pop slides would take the scene below along with it.
    if (!mCanPopScene || SceneManager::instance().isTransitioning()) return;
    SoundManager::playClick();
    popScene();
}

// Drops the scene's own listeners too, including touch and key-down. mBuilt stays true, so
// buildScene() will not fill the scene again and a disposed scene cannot be reused.
void SceneBase::dispose() {
    if (Common::adANE)
        for (int id : mWebViewListeners)
            Common::adANE->removeEventListener(id);
    // Cleared so that the destructor does not remove the same ids again.
    mWebViewListeners.clear();
    removeEventListeners();
    for (const auto& [name, item] : mSceneDic)
        item->removeEventListeners();
    mSceneDic.clear();
    mParamDic.clear();
    mSceneMC->removeChildren();
    removeChildren();
}

}  // namespace talvane
