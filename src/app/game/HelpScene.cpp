// HelpScene: the page of sections, its scrolling and its two buttons.
#include "game/HelpScene.hpp"

#include <algorithm>

#include "Config.hpp"
#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "common/ui/SpriteButtonCustom.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/display/WheelEvent.hpp"

namespace talvane {

namespace {

// A text button in the header or at the page's foot.
std::shared_ptr<SpriteButtonCustom> textButton(const std::string& text, float size, uint32_t color,
                                               std::shared_ptr<TextField>* field = nullptr) {
    auto button = std::make_shared<SpriteButtonCustom>();
    auto label = Common::createTextField(size, color);
    label->setText(text);
    button->addChild(label);
    button->setIsStopPropagation(true);
    button->setAccessible(ButtonCustom::ROLE, text);
    // The caller may need the label too: buildPage reads its text for the link's accessible name
    // and its height to find where the page ends.
    if (field) *field = label;
    return button;
}

}  // namespace

// The background is the one item that comes from a record; onSceneBuilt makes the rest by hand.
// Its name must match the lookups there and in visibleHeight, which takes the screen height from
// it.
std::vector<SceneItemRecord> HelpScene::newSceneMCParams() const {
    return {SceneItemRecord::image("bgMC", 0, 0, 0, 0)};
}

bool HelpScene::onSceneBuilt() {
    // The page scrolls inside a window that starts below the header, so the header never lies over it.
    mViewport = std::make_shared<Sprite>();
    sceneMC()->addChild(mViewport);
    mPage = std::make_shared<Sprite>();
    mViewport->addChild(mPage);
    buildPage();
    clipBelowHeader();
    mHeader = std::make_shared<Quad>(Common::LOGICAL_WIDTH, HEADER_HEIGHT, HEADER_COLOR);
    sceneMC()->addChild(mHeader);
    mTitle = Common::createTextField(18.0f, 0xFFFFFF);
    mTitle->setText(_("遊び方"));
    Common::setPivot(mTitle, 0.5f, 0.5f);
    mTitle->setX(Common::LOGICAL_WIDTH / 2);
    mTitle->setY(HEADER_HEIGHT / 2);
    mTitle->setTouchable(false);
    sceneMC()->addChild(mTitle);
    auto close = textButton(_("閉じる"), 14.0f, 0xFFFF00);
    close->setName("closeButtonMC");
    Common::setPivot(close, 1.0f, 0.5f);
    close->setX(Common::LOGICAL_WIDTH - SIDE_MARGIN / 2);
    close->setY(HEADER_HEIGHT / 2);
    close->addEventListener(SpriteButtonCustom::TRIGGERED, [this](Event&) {
        SoundManager::playClick();
        popScene();
    });
    sceneMC()->addChild(close);
    mCloseButton = close;
    // Dragging anywhere on the page scrolls it: the background takes the touches (and keeps them from the
    // scene under this one).
    if (auto bg = sceneItem("bgMC")) bg->setTouchable(true);
    addEventListener(TouchEvent::TOUCH, [this](Event& e) { onDrag(static_cast<TouchEvent&>(e)); });
    addEventListener(WheelEvent::WHEEL, [this](Event& e) {
        auto& wheel = static_cast<WheelEvent&>(e);
        wheel.stopPropagation();
        if (!mDragging) scrollTo(scrollY() + wheel.deltaY() * WHEEL_SCROLL);
    });
    return true;
}

// Returns the y at which the next item starts: this heading's top, plus its measured height, plus
// a gap of 4. The height is read after setText, so a translation with more lines pushes the rest
// of the page down.
float HelpScene::addHeading(const std::string& text, float y) {
    auto field = Common::createTextField(HEADING_SIZE, HEADING_COLOR);
    field->setText(text);
    field->setX(SIDE_MARGIN);
    field->setY(y);
    field->setTouchable(false);
    mPage->addChild(field);
    mHeadings.push_back(field);
    return y + field->height() + 4.0f;
}

// Works like addHeading, with a gap of 10 below the text. The line breaks come from the message
// itself, so a translation has to bring its own.
float HelpScene::addBody(const std::string& text, float y) {
    auto field = Common::createTextField(BODY_SIZE, 0xFFFFFF, Common::FONT_REGULAR);
    field->setText(text);
    field->setHAlign(HAlign::Left);
    field->setX(SIDE_MARGIN);
    field->setY(y);
    field->setTouchable(false);
    mPage->addChild(field);
    return y + field->height() + 10.0f;
}

// Returns the y below the row, ready for the next item. The row is as wide as the steps between
// the cards plus one full card: four cards take 26 * 3 + 40 * 0.6 = 102 units, and half of what is
// left of LOGICAL_WIDTH becomes the left margin.
float HelpScene::addCards(const std::vector<std::string>& cards, float y) {
    const auto& assets = Common::mainAssets;
    const float width = PICTURE_STEP * static_cast<float>(cards.size() - 1) + 40.0f * PICTURE_SCALE;
    float x = (Common::LOGICAL_WIDTH - width) / 2;
    float tallest = 0;
    for (const std::string& name : cards) {
        auto texture = assets ? assets->getTexture(name) : nullptr;
        if (texture) {
            auto image = std::make_shared<Image>(texture);
            // The grid card's design size is 40 x 60 units, whatever its pixels.
            image->setScaleX(40.0f * PICTURE_SCALE / image->width());
            // Each axis has its own factor, so the picture comes out 24 x 36 units even if the
            // texture has other proportions.
            image->setScaleY(60.0f * PICTURE_SCALE / image->height());
            image->setX(x);
            image->setY(y);
            image->setTouchable(false);
            mPage->addChild(image);
            tallest = std::max(tallest, image->height());
        }
        // The step is taken even when the texture is missing, so the other cards keep their places
        // and a gap shows. With no texture at all the row shrinks to its 10-unit gap.
        x += PICTURE_STEP;
    }
    return y + tallest + 10.0f;
}

void HelpScene::buildPage() {
    float y = HEADER_HEIGHT + 12.0f;
    y = addHeading(_("ゲームの目的"), y);
    y = addBody(_("手札を一番早くなくした人が勝ちです。\n"
                  "最後の一人になるまで続け、上がった順に\n"
                  "順位が決まります。"),
                y);
    y = addHeading(_("まず7を並べます"), y);
    y = addBody(_("配り終えると、4枚の7が場に出ます。\n"
                  "ここから各スートを並べていきます。"),
                y);
    y = addCards({"s07s", "h07s", "d07s", "c07s"}, y);
    y = addHeading(_("7から外側へ"), y);
    y = addBody(_("自分の番には、場のカードの隣になる\n"
                  "カードを1枚出します（7の下は6、5…\n"
                  "7の上は8、9…）。出せるカードは明るく、\n"
                  "出せないカードは暗く表示されます。"),
                y);
    y = addCards({"s05s", "s06s", "s07s", "s08s", "s09s"}, y);
    y = addHeading(_("パスと上限"), y);
    y = addBody(_("出せない時や出したくない時はパスします。\n"
                  "パスには回数の上限があり（ルールで変更可）、\n"
                  "上限を超えてパスすると、そのゲームは\n"
                  "失格（パス回数オーバー）になります。"),
                y);
    y = addHeading(_("禁止上がり"), y);
    y = addBody(_("ジョーカーだけが残った手札では上がれません\n"
                  "（ジョーカーあまり）。禁止上がりの人は\n"
                  "順位が下になり、手札は場に並べられます。"),
                y);
    y = addHeading(_("ジョーカー"), y);
    y = addBody(_("ジョーカーは足りないカードの代わりになり、\n"
                  "そのカードと一緒に出せます。後で本物の\n"
                  "カードを持つ人はそれを出さなければならず、\n"
                  "ジョーカーを受け取るかどうか聞かれます\n"
                  "（ルールで、いつも受け取る・受け取らない\n"
                  "にもできます）。"),
                y);
    y = addCards({"s07s", "J01MC", "s09s"}, y);
    y = addHeading(_("トンネル"), y);
    y = addBody(_("あるスートのAから7（または7からK）が\n"
                  "そろうと、反対の端からも続けられます。\n"
                  "ルールの設定は三つ：\n"
                  "・なし：トンネルはできません\n"
                  "・あり：トンネルができたスートは\n"
                  "　反対の端からだけ続けます\n"
                  "・あり（通常もOK）：両方から続けられます"),
                y);
    y = addCards({"s01s", "s02s", "s03s", "s04s", "s05s", "s06s", "s07s", "s13s"}, y);
    y = addHeading(_("得点"), y);
    y = addBody(_("１位    30点\n"
                  "２位       20点\n"
                  "ラスト２位         5点\n"
                  "最下位      0点\n"
                  "その他  10点\n"
                  "１位継続ボーナス 10点"),
                y);
    y = addBody(_("点数はゲームごとに合計され、結果画面には\n"
                  "これまでの累計が表示されます。"),
                y);
    y = addHeading(_("操作"), y);
    y = addBody(_("カードをタップすると持ち上がり、「出す」で\n"
                  "出します。キーボードでは ←→ で選び、\n"
                  "スペースで持ち上げ、Enter で出す、P でパス、\n"
                  "Esc で戻ります。"),
                y);
    y = addBody(_("H: ヒント（おすすめのカードを上げます）"), y);
    y = addBody(_("Tab・矢印: ボタンや項目を順に選び、\nEnter で押します"), y);
    std::shared_ptr<TextField> linkField;
    auto link = textButton(_("作者のWebページを開く"), 13.0f, 0x9FD8FF, &linkField);
    link->setName("linkButtonMC");
    link->setAccessible("link", linkField->text());
    link->setX(SIDE_MARGIN);
    link->setY(y + 4.0f);
    link->addEventListener(SpriteButtonCustom::TRIGGERED, [this](Event&) {
        SoundManager::playClick();
        openWebView(Config::HELP_PAGE_URL(), _("ヘルプ"));
    });
    mPage->addChild(link);
    mLinkButton = link;
    // The link is at the page's foot: the focus scrolls down to it.
    mutableKeyFocus().setOnFocus([this](DisplayObjectContainer& object) {
        if (&object == mLinkButton.get()) scrollTo(-maxScroll());
    });
    mPageHeight = y + 4.0f + linkField->height() + 24.0f;
}

// The members are checked because a layout pass may come before onSceneBuilt has made them.
void HelpScene::recalcLayout() {
    SceneBase::recalcLayout();
    // The base moved the page and the header with the screen's height; both stay where they belong.
    if (mHeader) mHeader->setY(0);
    if (mTitle) mTitle->setY(HEADER_HEIGHT / 2);
    if (mCloseButton) mCloseButton->setY(HEADER_HEIGHT / 2);
    if (mViewport) mViewport->setY(0);
    clipBelowHeader();
    // Setting the same position again clamps it to the new height. With a page of 900 units
    // scrolled to -420 on a 480-unit screen, a change to 600 units leaves a limit of 300, so the
    // page moves to -300.
    if (mPage) scrollTo(scrollY());
}

float HelpScene::visibleHeight() const {
    auto bg = sceneItem("bgMC");
    return bg ? bg->height() : 480.0f;
}

// The rectangle is in the viewport's own coordinates and fits the screen because the viewport
// stays at y 0. A screen lower than the header gives a height of 0 instead of a negative one.
void HelpScene::clipBelowHeader() {
    if (mViewport)
        mViewport->setClipRect(Rectangle{0, HEADER_HEIGHT, Common::LOGICAL_WIDTH,
                                         std::max(0.0f, visibleHeight() - HEADER_HEIGHT)});
}

// The page's own y is the scroll position; no second copy has to be kept in step.
float HelpScene::scrollY() const {
    return mPage ? mPage->y() : 0.0f;
}

// A page shorter than the screen gives 0, which also keeps the lower bound in scrollTo from rising
// above the upper one, as std::clamp requires.
float HelpScene::maxScroll() const {
    return std::max(0.0f, mPageHeight - visibleHeight());
}

void HelpScene::scrollTo(float y) {
    if (mPage) mPage->setY(std::clamp(y, -maxScroll(), 0.0f));
}

std::vector<std::string> HelpScene::headings() const {
    std::vector<std::string> out;
    for (const auto& h : mHeadings)
        out.push_back(h->text());
    return out;
}

// Each move is measured from the touch-down point, not from the last move, so no error builds up:
// pressed at 300 with the page at -100, a finger at 250 puts the page at -150. A move without a
// recorded start is ignored.
void HelpScene::onDrag(TouchEvent& event) {
    const Touch* touch = event.getTouch(this);
    if (!touch) return;
    if (touch->phase == TouchPhase::Began) {
        mDragging = true;
        mDragStartY = touch->global().y;
        mDragStartScroll = scrollY();
    } else if (touch->phase == TouchPhase::Moved && mDragging) {
        scrollTo(mDragStartScroll + touch->global().y - mDragStartY);
    } else if (touch->phase == TouchPhase::Ended) {
        mDragging = false;
    }
}

void HelpScene::onKeyDown(KeyboardEvent& event) {
    if (!isCurrentScene()) return;
    // One line of the old view stays visible after a page step: on a 480-unit screen the step is
    // 480 - 40 - 40 = 400.
    const float page = visibleHeight() - HEADER_HEIGHT - KEY_SCROLL;
    switch (event.keyCode()) {
        case KeyboardEvent::UP:
            scrollTo(scrollY() + KEY_SCROLL);
            break;
        case KeyboardEvent::DOWN:
            scrollTo(scrollY() - KEY_SCROLL);
            break;
        case KeyboardEvent::PAGE_UP:
            scrollTo(scrollY() + page);
            break;
        case KeyboardEvent::PAGE_DOWN:
        case KeyboardEvent::SPACE:
            scrollTo(scrollY() - page);
            break;
        default:
            // Other keys, the back key among them, go to the base, and the return leaves
            // preventDefault to it.
            SceneBase::onKeyDown(event);
            return;
    }
    event.preventDefault();
}

KeyFocus::Targets HelpScene::extraKeyTargets() {
    KeyFocus::Targets targets;
    for (const auto& item : {mCloseButton, mLinkButton}) {
        auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(item);
        if (!button) continue;
        DisplayObjectContainer* raw = button.get();
        targets.push_back(
            {button, [raw] { raw->dispatchEventWith(SpriteButtonCustom::TRIGGERED, true); }, nullptr});
    }
    return targets;
}

// The close button and the link act through their own TRIGGERED listeners, so there is nothing to
// handle here.
bool HelpScene::onChildClickCustom(Event&) {
    return false;
}

}  // namespace talvane
