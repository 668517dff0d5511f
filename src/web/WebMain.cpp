// talvane.html's program: the game in a web page. Reads the page address (?demo=1 as --demo, on stores of
// its own in memory; ?lang=CODE as --lang), fills the player's stores' folder from the browser's IndexedDB
// once this tab owns them, installs the catalogue of the browser's language, opens the canvas and runs the
// frame loop for as long as the page lives. The console hook (talvane.ask) answers questions about the
// running game, for people and for the end-to-end test.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "Config.hpp"
#include "Main.hpp"
#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "common/ui/StorageNotice.hpp"
#include "framework/SceneManager.hpp"
#include "game/GameScene.hpp"
#include "game/MenuScene.hpp"
#include "game/TableEngine.hpp"
#include "game/view/CardView.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/DeviceLanguage.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/web/StbImageDecoder.hpp"
#include "platform/web/WebPageHook.hpp"
#include "platform/web/WebStorage.hpp"
#include "platform/web/WebWindow.hpp"
#include "platform/web/audio/WebAudioOutput.hpp"
#include "platform/web/services/WebServices.hpp"
#include "storage/SharedObject.hpp"
#include "storage/StorageStatus.hpp"
#include "storage/StoreFolder.hpp"

using namespace talvane;

namespace {

const std::string ASSET_DIR = "/assets";
const std::string DATA_DIR = "/data";
const std::string STORE_DIR = DATA_DIR + "/stores";
// The demo's stores: in memory only, fresh at each visit, so a demo never reads or writes the player's.
const std::string DEMO_STORE_DIR = "/demo/stores";
// The page around the game and the band below it: the dark green of the table's edge.
constexpr uint32_t TABLE_EDGE_COLOR = 0x0B2E1B;
// The canvas's density at most, in pixels per CSS pixel: a phone of three is drawn at two and scaled up,
// which keeps the frame rate where filling three times as many pixels as CSS pixels would not.
constexpr double MAX_PIXEL_RATIO = 2.0;

// Everything the page runs on. Made once and kept for the page's life: the browser's frame loop calls in
// after main has returned.
struct Page {
    Clock clock;
    GameSceneContext tableContext;
    std::shared_ptr<WebAudioOutput> audio;
    std::unique_ptr<WebWindow> window;
    std::unique_ptr<Main> app;
    bool persistent = false;
    bool menuReported = false;
    double menuAtMs = -1;
};
Page* gPage = nullptr;

std::string json(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool shownOnStage(const DisplayObject& o) {
    const DisplayObject* top = &o;
    for (const DisplayObject* p = &o; p; p = p->parent()) {
        if (!p->visible() || p->alpha() <= 0.0f) return false;
        top = p;
    }
    return dynamic_cast<const Stage*>(top) != nullptr;
}

nlohmann::json pagePoint(float stageX, float stageY) {
    const Point p = gPage->window->toPage(stageX, stageY);
    return {{"x", p.x}, {"y", p.y}};
}

nlohmann::json centreOf(DisplayObject& o) {
    const Rectangle b = o.getBounds(o.stage());
    return pagePoint(b.x + b.width / 2, b.y + b.height / 2);
}

std::shared_ptr<GameScene> table() {
    return std::dynamic_pointer_cast<GameScene>(SceneManager::instance().currentScene());
}

// The first shown, enabled button with this label anywhere on the stage.
ButtonCustom* findButton(DisplayObject& o, const std::string& text) {
    if (auto* b = dynamic_cast<ButtonCustom*>(&o); b && b->text() == text && b->enabled() && shownOnStage(*b))
        return b;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            if (ButtonCustom* found = findButton(*child, text)) return found;
    return nullptr;
}

// The human's hand: each card's text, whether it shows its gray face, and a page point that touches it
// (the middle of the part of the card that the next one leaves uncovered).
nlohmann::json hand(GameScene& scene) {
    nlohmann::json out = nlohmann::json::array();
    PlayerViewManager* players = scene.getPlayerViewManager();
    auto human = players ? players->getHumanPlayer() : nullptr;
    if (!human) return out;
    auto& cards = human->getCards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Rectangle b = cards[i]->getBounds(cards[i]->stage());
        float right = b.right();
        if (i + 1 < cards.size()) right = std::min(right, cards[i + 1]->getBounds(cards[i + 1]->stage()).x);
        const Point at{(b.x + std::max(b.x + 1.0f, right)) / 2, b.y + b.height / 2};
        const bool reachable = players->getMouseDownCard(at) == cards[i];
        nlohmann::json card = {
            {"card", cards[i]->mCardStr}, {"gray", cards[i]->isGray()}, {"reachable", reachable}};
        card["at"] = pagePoint(at.x, at.y);
        out.push_back(std::move(card));
    }
    return out;
}

// The console hook's answers, one JSON text each:
//   state               what shows (menu, table), frames, the stores' copies to IndexedDB
//   store NAME          the stored record of that store
//   item NAME           the page point of the current scene's item (the menu's "startButtonMC")
//   button TEXT         the page point of a shown button with that label ("出  す")
//   setting KEY VALUE   changes a setting (as the settings screen does) and answers its value
//   hand                the human's cards on the table
//   frames [reset]      the frame report (steps, drawn frames, milliseconds of work), and a fresh start
std::string answer(const std::string& question) {
    std::istringstream words(question);
    std::string verb;
    words >> verb;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (!gPage || !gPage->window) return json({{"error", "the game is not running yet"}});
    if (verb == "state") {
        auto current = SceneManager::instance().currentScene();
        std::string scene = !current                                        ? ""
                            : std::dynamic_pointer_cast<GameScene>(current) ? "table"
                            : std::dynamic_pointer_cast<MenuScene>(current) ? "menu"
                                                                            : "other";
        nlohmann::json s = {{"menu", gPage->app->isMenuShown()},
                            {"menuAtMs", gPage->menuAtMs},
                            {"scene", scene},
                            {"framesDrawn", gPage->window->framesDrawn()},
                            {"persistent", gPage->persistent},
                            {"syncsDone", WebStorage::syncsDone()},
                            {"syncsPending", WebStorage::syncsPending()},
                            {"syncsFailed", WebStorage::syncsFailed()},
                            {"handedOver", WebStorage::handedOver()},
                            {"demo", gPage->tableContext.demo},
                            {"storageNote", StorageNotice::currentText()},
                            {"lang", Common::lang}};
        if (auto t = table()) {
            s["input"] = std::string(humanInputTypeName(t->humanInputType()));
            s["engineState"] = t->engine().state();
        }
        return json(s);
    }
    if (verb == "store") return json(SharedObject::getLocal(rest)->data());
    if (verb == "item") {
        auto current = SceneManager::instance().currentScene();
        auto item = current ? current->sceneItem(rest) : nullptr;
        return item && item->stage() ? json(centreOf(*item)) : json(nlohmann::json::object());
    }
    if (verb == "button") {
        ButtonCustom* b = findButton(gPage->window->stage(), rest);
        return b ? json(centreOf(*b)) : json(nlohmann::json::object());
    }
    if (verb == "setting") {
        // "setting KEY VALUE": a setting changed as the settings screen changes it, through an engine client
        // without a table (gSpeed for quick tests); a value the store holds already is answered as set.
        std::istringstream args(rest);
        std::string key;
        double value = 0;
        const auto store = TableEngine::Store::Setting;
        auto engine = TableEngine::withoutTable();
        if (!(args >> key >> value) || value != std::floor(value) || !TableEngine::isKnownKey(store, key) ||
            (engine->setting(key) != value && !engine->set(store, key, static_cast<int>(value))))
            return json({{"error", "refused: " + rest}});
        return json({{key, engine->setting(key)}});
    }
    if (verb == "hand") {
        auto t = table();
        return t ? json(hand(*t)) : json(nlohmann::json::array());
    }
    if (verb == "frames") {
        const WebWindow::FrameStats& f = gPage->window->frameStats();
        nlohmann::json out = {{"frames", f.frames},
                              {"drawn", f.drawn},
                              {"workMs", f.workMs},
                              {"worstMs", f.worstMs},
                              {"drawCalls", f.lastDrawCalls},
                              {"quads", f.lastQuads},
                              {"canvas", {gPage->window->pixelWidth(), gPage->window->pixelHeight()}},
                              {"dpr", gPage->window->devicePixelRatio()}};
        if (rest == "reset") gPage->window->resetFrameStats();
        return json(out);
    }
    return json({{"error", "unknown question: " + verb}});
}

// The address's ?lang when it names a language the game has texts for (Japanese, or one with a catalogue
// in the asset folder) in a plausible form ("en", "en-GB"); otherwise none, and the browser's languages
// decide.
std::optional<std::string> askedLanguage() {
    const auto asked = WebServices::queryParameter("lang");
    if (!asked || asked->empty() || asked->size() > 35) return std::nullopt;
    for (char c : *asked)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return std::nullopt;
    const std::string code = DeviceLanguage::languageOf(*asked);
    if (code.size() < 2 || code.size() > 3) return std::nullopt;
    std::error_code ec;
    if (code != "ja" && !std::filesystem::exists(ASSET_DIR + "/" + code + ".mo", ec)) return std::nullopt;
    return asked;
}

void frame(double dt) {
    Page& p = *gPage;
    p.clock.advance(dt);
    Juggler::shared().advance(dt);
    SoundManager::update();
    p.app->update();
    if (!p.menuReported && p.app->isMenuShown()) {
        // The menu's first frame is drawn now, so the report measures what the player sees.
        p.window->renderNow();
        p.menuReported = true;
        p.menuAtMs = WebPageHook::pageMilliseconds();
        WebPageHook::ready();
        if (Common::mainAssets)
            for (const std::string& problem : Common::mainAssets->errors())
                WebPageHook::log("talvane: " + problem);
        char line[96];
        std::snprintf(line, sizeof line, "talvane: first menu frame %.0f ms after the page began to load",
                      p.menuAtMs);
        WebPageHook::log(line);
    }
}

// Leaving or hiding the page keeps the game in progress (also under a pushed screen), like closing the
// desktop window: the next visit puts it back on the table.
void saveTables() {
    for (const auto& scene : SceneManager::instance().scenes())
        if (auto t = std::dynamic_pointer_cast<GameScene>(scene)) t->engine().save();
}

// The player's stores, in the folder IndexedDB fills: every change is copied back; a failing copy is the
// storage note's "not saving" until a copy succeeds again; another tab taking them over saves first.
void usePlayerStores() {
    SharedObject::setLocation(STORE_DIR);
    StoreFolder::setChangeHook([] { WebStorage::sync(); });
    WebStorage::setHandOverHandler([] {
        saveTables();
        // The game goes on in the other tab only: this one falls silent and still.
        if (gPage->audio) gPage->audio->setPageVisible(false);
        if (gPage->window) gPage->window->stop();
    });
    // The folder's own writes (in memory) succeed and put the status back to OK; while the copies to
    // IndexedDB fail, the status says so again.
    static std::string copyFailure;
    WebStorage::setStatusHandler([](bool ok, const std::string& why) {
        copyFailure = ok ? "" : "IndexedDB: " + why;
        StorageStatus::setSaving(ok ? StorageStatus::Saving::OK : StorageStatus::Saving::WRITE_FAILED,
                                 copyFailure);
    });
    StorageStatus::addListener([] {
        if (!copyFailure.empty() && StorageStatus::saving() == StorageStatus::Saving::OK)
            StorageStatus::setSaving(StorageStatus::Saving::WRITE_FAILED, copyFailure);
    });
}

void useDemoStores() {
    std::error_code ec;
    std::filesystem::create_directories(DEMO_STORE_DIR, ec);
    SharedObject::setLocation(DEMO_STORE_DIR);
}

void start(bool persistent) {
    Page& p = *gPage;
    p.persistent = persistent;
    if (p.tableContext.demo) {
        useDemoStores();
    } else {
        usePlayerStores();
        // Without IndexedDB (some private modes) the stores last for this visit only: the player is told.
        if (!persistent)
            StorageStatus::setSaving(StorageStatus::Saving::UNUSABLE,
                                     "IndexedDB: not available in this browser");
    }

    WebServices::install();
    std::string reason;
    p.audio = WebAudioOutput::open(ASSET_DIR, &reason);
    if (!p.audio) WebPageHook::log("talvane: no sound: " + reason);
    if (p.audio) p.audio->preload("sounds");
    SoundManager::setOutput(p.audio);

    WebWindow::Options options;
    options.fontDir = ASSET_DIR + "/fonts";
    options.maxPixelRatio = MAX_PIXEL_RATIO;
    std::string error;
    p.window = WebWindow::open(options, error);
    if (!p.window) {
        WebPageHook::log("talvane: " + error);
        return;
    }
    p.app = std::make_unique<Main>(
        p.clock, DisplayMain::Sources{ASSET_DIR, std::make_shared<StbImageDecoder>()}, p.tableContext);
    p.window->setFrameRate(Config::FRAME_RATE);
    p.window->setSurroundColor(TABLE_EDGE_COLOR);
    p.app->addedToStage(p.window->stagePointer());
    p.window->setLayout([](int pw, int ph) { return gPage->app->applyScreenSize(pw, ph); });
    p.window->setActivationHandler([](bool active) {
        if (gPage->audio) gPage->audio->setPageVisible(active);
        gPage->app->onActivation(active);
    });
    p.window->setPageHideHandler([] { saveTables(); });
    Common::setScreenShotRenderer(
        [](DisplayObject& object, std::string& why) { return gPage->window->screenshot(object, why); });
    p.window->run(frame);
}

}  // namespace

int main() {
    gPage = new Page();
    const auto demo = WebServices::queryParameter("demo");
    gPage->tableContext.clock = &gPage->clock;
    gPage->tableContext.demo = demo && (*demo == "1" || *demo == "true");
    // The language and its catalogue come before any translated text is made.
    Common::lang = DeviceLanguage::resolve(WebServices::preferredLocales(), askedLanguage());
    for (const std::string& problem : GetText::init(Common::lang, ASSET_DIR))
        std::fprintf(stderr, "talvane: %s\n", problem.c_str());
    WebPageHook::setLanguage(Common::lang);
    WebPageHook::install(answer);
    if (gPage->tableContext.demo) {
        start(false);
    } else {
        WebStorage::mount(DATA_DIR, start);
    }
    return 0;
}
