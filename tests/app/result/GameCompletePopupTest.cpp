// The results popup: its five stacked areas, the score with its notes, the rank rows, the buttons, the
// share texts and where they go on each platform.
//
//   stage 320 x 430
//   ├── table   Quad 320 x 430
//   └── popup   GameCompletePopup, centred at (160, 0.45 x 430), panel black at 0.7
//       ├── title area    title TextField (18, bold)
//       ├── ranks area    rank | name TextFields per row (13); "You" in yellow
//       ├── score area    score (18), unit "点" (12), record note, streak note (12, yellow)
//       ├── share area    twitter, facebook, line ButtonCustom 32 x 32 at x 0, 64, 128
//       └── button area   OK "成績" at x 0, Cancel "次のゲーム" after a tenth of their joint width
#include <gtest/gtest.h>

#include <cmath>

#include "Config.hpp"
#include "app/framework/ShellFixture.hpp"
#include "common/gettext/GetText.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "platform/display/Quad.hpp"
#include "platform/services/RecordingShareSheet.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {
namespace {

// Gives every test here a stage with a plain quad and the three share textures, then lets it pick
// a platform and build a popup with make(). A popup from make() is not on the stage yet, so a test
// calls show() before it reads stage bounds or taps a button. Browser and share sheet objects stay
// the same when a test switches platform, so what they recorded carries over unless it is cleared.
class ResultPopup : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        GetText::reset();
        // The popup leaves out a share button whose texture is missing, so these names must be
        // registered before make(). A 64 x 64 texture is expected to give a button of 32 x 32
        // units.
        for (const char* n : {"twitter_button", "facebook_button", "line_button"})
            Common::mainAssets->addTexture(n, sizedTexture(64, 64));
        stage->addChild(std::make_shared<Quad>(APP_W, APP_H, 0x0B5A2A));
    }
    void TearDown() override {
        // The ads test installs a callback that refers to one of its local variables. That
        // variable is gone by now, so the callback must go too before another popup is shown.
        Popup::setNativeAds({});
        ShellFixture::TearDown();
    }
    // Desktop, iOS or Android with a share sheet that records what it is given.
    void usePlatform(const std::string& os, const std::string& version) {
        // Android is told from the desktop by the version string: both tests pass "Linux" as the
        // system, with "AND 12,0" or "LNX 12,0" beside it.
        PlatformServices services;
        services.browser = browser;
        services.shareSheet = sheet;
        services.systemInfo = std::make_shared<FixedSystemInfo>(os, version, "", 160.0);
        PlatformServices::install(services);
        // Reset after the install, so that the next question about the device is answered from the
        // new system info.
        DeviceInfo::reset();
    }
    static std::shared_ptr<GameCompletePopup> make(double score, int streak, bool newBest = false,
                                                   std::vector<std::string> names = {"You", "たろう",
                                                                                     "めぐみ", "つよし"}) {
        // The ranks are built from the names, so both lists have the same length. The four titles
        // repeat from the fifth player on: index 4 gives "5位 大富豪".
        std::vector<std::string> ranks;
        const char* const texts[] = {"大富豪", "富豪", "平民", "貧民"};
        for (std::size_t i = 0; i < names.size(); ++i)
            ranks.push_back(std::to_string(i + 1) + "位 " + texts[i % 4]);
        return std::make_shared<GameCompletePopup>("ゲーム結果", ranks, names, score, newBest, streak,
                                                   Popup::MODE_OKCANCEL, std::string("成績"),
                                                   std::string("次のゲーム"));
    }
    void tapCentre(const DisplayObject& o) {
        // Bounds are taken in stage coordinates, the space the panel's position is checked in, so
        // the popup has to be shown first.
        const Rectangle b = o.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // The expected end of a share text, with the score unseparated and a trailing space: 1200
    // gives "1200点 #", the app name and a space. It leans on plainScore, which ResultScore checks
    // against literals.
    static std::string tail(double score) {
        return GameCompletePopup::plainScore(score) + "点 #" + Config::APP_DISP_NAME() + " ";
    }

    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
};

TEST(ResultScore, WholePointsWithThousandsSeparators) {
    struct Case {
        double score;
        const char* shown;
        const char* plain;
    };
    // Fractions round to the nearest whole point, so 12.6 gives 13. The minus sign is not counted
    // as a digit when grouping, and NaN or infinity falls back to 0 instead of reaching the screen
    // as text.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1000"},
        {1200, "1,200", "1200"},
        {1234567, "1,234,567", "1234567"},
        {-3000, "-3,000", "-3000"},
        {12.6, "13", "13"},
        {std::nan(""), "0", "0"},
        {INFINITY, "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameCompletePopup::formatScore(c.score), c.shown) << c.score;
        EXPECT_EQ(GameCompletePopup::plainScore(c.score), c.plain) << c.score;
    }
}

TEST_F(ResultPopup, StacksTheFiveAreasCentredWithTheirOffsets) {
    auto p = make(1200, 0);
    p->show(0.45f);
    const std::shared_ptr<Sprite> areas[] = {p->titleArea(), p->ranksArea(), p->scoreArea(), p->shareArea(),
                                             p->buttonArea()};
    const float offsets[] = {0, 5, 5, 15, 25};
    // The minimum width is 0.78 x 320 = 249.6 units. The short names used here stay below it, so
    // the centring checks run against a known width.
    const float w = p->background()->rectWidth();
    EXPECT_FLOAT_EQ(w, 0.78f * APP_W) << "every area is narrower than the minimum width";
    // y walks down the panel from a top margin of 10: the area's offset is added before its
    // position is compared, its height after. The offsets sum to 50, so the panel is 70 units
    // higher than the five areas together, counting the bottom margin.
    float y = 10;
    for (int i = 0; i < 5; ++i) {
        // Bounds relative to the popup, so the checks do not depend on where show() put it.
        const Rectangle b = areas[i]->getBounds(p.get());
        y += offsets[i];
        EXPECT_NEAR(b.y, y, 1e-3) << "area " << i;
        EXPECT_NEAR(b.x + b.width / 2, w / 2, 1e-3) << "area " << i;
        y += b.height;
    }
    EXPECT_NEAR(p->background()->rectHeight(), y + 10, 1e-3);
    EXPECT_FALSE(p->messageField()->parent()) << "the base message is dropped";
    EXPECT_EQ(p->titleField()->parent(), p->titleArea().get());
    EXPECT_TRUE(p->titleField()->bold());
    EXPECT_FLOAT_EQ(p->titleField()->fontSize(), 18);

    // Share buttons 32 x 32 on a 64-unit step; the buttons a tenth of their joint width apart.
    for (int i = 0; i < 3; ++i) {
        const auto b = p->shareButton(std::vector<std::string>{"twitter", "facebook", "line"}[i]);
        ASSERT_TRUE(b);
        EXPECT_FLOAT_EQ(b->x(), 64.0f * i);
        EXPECT_FLOAT_EQ(b->width(), 32);
        EXPECT_FLOAT_EQ(b->height(), 32);
        EXPECT_TRUE(b->isDownDark());
    }
    const Rectangle ok = p->okButton()->getBounds(p->buttonArea().get());
    const Rectangle cancel = p->cancelButton()->getBounds(p->buttonArea().get());
    EXPECT_NEAR(ok.x, 0, 1e-3);
    // The gap depends on both widths: buttons of 80 and 120 units would stand 20 apart, with
    // Cancel starting at 100.
    EXPECT_NEAR(cancel.x - (ok.x + ok.width), 0.1f * (ok.width + cancel.width), 1e-3);
    EXPECT_NEAR(ok.y, cancel.y, 1e-3);
    // Centred on the table at 0.45 of its height.
    const Rectangle panel = p->background()->getBounds(nullptr);
    EXPECT_NEAR(panel.x + panel.width / 2, APP_W / 2, 1e-3);
    // The centre is expected at 193.5, which leaves room for a panel up to 387 high. A higher one
    // would reach over the top and be moved down, as ResultFit shows.
    EXPECT_NEAR(panel.y + panel.height / 2, 0.45f * APP_H, 1e-3);
}

TEST_F(ResultPopup, EightPlayersGiveEightRowsAndAWideNameWidensThePanel) {
    auto p = make(50, 0, false,
                  {"たろう", "めぐみ", "You", "つよし", "ひとみ", "けんじ", "さくら",
                   "とても長い名前のプレイヤーさんです"});
    p->show(0.45f);
    ASSERT_EQ(p->rankFields().size(), 8u);
    ASSERT_EQ(p->nameFields().size(), 8u);
    // Rows are spaced by 1.05 times the height of a rank field: with fields 16 high, the row at
    // index 3 starts at 50.4.
    const float rowH = 1.05f * p->rankFields()[0]->height();
    float widestRank = 0;
    for (const auto& r : p->rankFields())
        widestRank = std::max(widestRank, r->width());
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(p->rankFields()[i]->y(), i * rowH, 1e-3) << i;
        EXPECT_NEAR(p->nameFields()[i]->y(), i * rowH, 1e-3) << i;
        EXPECT_FLOAT_EQ(p->rankFields()[i]->x(), 0);
        // The name column starts at one x for all rows, taken from the widest rank, so a long rank
        // text cannot run into the names.
        EXPECT_FLOAT_EQ(p->nameFields()[i]->x(), 1.5f * widestRank);
        EXPECT_EQ(p->nameFields()[i]->color(), i == 2 ? 0xFFFF00u : 0xFFFFFFu) << "only You is highlighted";
        EXPECT_EQ(p->rankFields()[i]->color(), 0xFFFFFFu);
    }
    const float ranksW = p->ranksArea()->width();
    // Guards the next check: unless the ranks area plus its two margins of 10 exceeds 249.6, the
    // minimum width would decide and the widening would go untested.
    ASSERT_GT(ranksW + 20, 0.78f * APP_W);
    EXPECT_NEAR(p->background()->rectWidth(), ranksW + 20, 1e-3);
    EXPECT_NEAR(p->ranksArea()->getBounds(p.get()).x, 10, 1e-3) << "the widest area sits on the margins";
}

TEST_F(ResultPopup, ScoreUnitAndNotesFollowTheStreakAndRecord) {
    struct Case {
        int streak;
        bool newBest;
        const char* streakNote;
        bool recordShown;
        const char* shareHead;
    };
    // A streak note needs at least two wins in a row. When a streak and a record come together,
    // the popup shows both notes, but the share text opens with the streak alone.
    const Case cases[] = {
        {0, false, "", false, ""},
        {1, false, "", false, ""},
        {1, true, "", true, "自己ベスト更新！ "},
        {2, false, "2連勝中！！", false, "只今、2連勝中！！"},
        {5, true, "5連勝中！！", true, "只今、5連勝中！！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.streak) + (c.newBest ? " with a record" : ""));
        auto p = make(1200, c.streak, c.newBest);
        EXPECT_EQ(p->scoreField()->text(), "1,200");
        EXPECT_EQ(p->unitField()->text(), "点");
        EXPECT_EQ(p->streakField()->text(), c.streakNote);
        EXPECT_EQ(p->streakField()->color(), 0xFFFF00u);
        EXPECT_EQ(p->recordField()->visible(), c.recordShown);
        EXPECT_EQ(p->recordField()->text(), c.recordShown ? "スコア記録更新！！" : "");
        EXPECT_EQ(p->shareMessage(), c.shareHead + tail(1200));

        // The points are the running total: "累計", the score and the unit make one line, centred in W (the
        // widest of that line and the notes); the unit near the baseline, the notes centred below.
        const auto& s = p->scoreField();
        const auto& u = p->unitField();
        const auto& label = p->totalLabelField();
        EXPECT_EQ(label->text(), "累計");
        // There is a gap of 4 after the label and none before the unit. With widths 30, 50 and 15
        // the line is 99; under a note 120 wide, the label starts at 10.5, the score at 44.5 and
        // the unit at 94.5.
        const float line = label->width() + 4 + s->width() + u->width();
        const float w = std::max({line, p->streakField()->width(), p->recordField()->width()});
        EXPECT_NEAR(label->x(), (w - line) / 2, 1e-3);
        EXPECT_NEAR(s->x(), label->x() + label->width() + 4, 1e-3);
        EXPECT_NEAR(u->x(), s->x() + s->width(), 1e-3);
        // A factor of 1 would align the bottoms of the two fields and 0 their tops. Heights of 20
        // and 14 put the unit at 5.4.
        EXPECT_NEAR(u->y(), 0.9f * (s->height() - u->height()), 1e-3);
        EXPECT_NEAR(p->recordField()->y(), s->height(), 1e-3);
        // The streak note sits below the record field even when that field is hidden and empty, so
        // its height is read from the field and not assumed to be zero.
        EXPECT_NEAR(p->streakField()->y(), s->height() + p->recordField()->height(), 1e-3);
        EXPECT_NEAR(p->streakField()->x() + p->streakField()->width() / 2, w / 2, 1e-3);
        EXPECT_NEAR(p->recordField()->x() + p->recordField()->width() / 2, w / 2, 1e-3);
    }
    auto zero = make(0, 0);
    EXPECT_EQ(zero->scoreField()->text(), "0");
    EXPECT_EQ(zero->shareMessage(), "0点 #" + Config::APP_DISP_NAME() + " ");
}

TEST_F(ResultPopup, TheTablesPopupComesFromTheSnapshotAndNeverShowsTheRecordNote) {
    RecvDataSubGameInfo info;
    info.isGameComplete = true;
    // Seat ids in finishing order: 2, 0 and 1 become rows, while -1 and 7 match no seat. The rank
    // text comes from the seat, not from the position in this list, so id 1 at index 3 still reads
    // "最下位".
    info.nextPlayerRankIds = std::vector<int32_t>{2, 0, -1, 1, 7};
    info.totalScore = 2500;
    // The best score equals the total and the updating flag is set, so the snapshot itself reports
    // a record; the popup must still not announce one.
    info.totalScoreBest = 2500;
    info.isTotalScoreUpdating = true;
    info.currentFirstRenzokuNum = 3;
    const std::vector<GameCompletePopup::Seat> seats = {
        {0, "２位", "You"}, {1, "最下位", "たろう"}, {2, "１位", "めぐみ"}};
    int scores = 0, nextGames = 0;
    auto p = GameCompletePopup::forGame(
        info, seats, [&](Popup&) { ++scores; },
        [&](Popup& popup) {
            ++nextGames;
            // Closing is left to the callback. The score callback does not hide the popup, which
            // is why it is still shown after the OK tap.
            popup.hide();
        });
    EXPECT_FALSE(p->isNewBest());
    EXPECT_FALSE(p->recordField()->visible());
    EXPECT_EQ(p->shareMessage(), "只今、3連勝中！！" + tail(2500));
    EXPECT_EQ(p->titleField()->text(), "ゲーム結果");
    EXPECT_EQ(p->mode(), Popup::MODE_OKCANCEL);
    EXPECT_FALSE(p->isModal()) << "no backdrop over the table";
    ASSERT_EQ(p->rankFields().size(), 3u) << "ids that are free places or unknown seats are left out";
    const char* const ranks[] = {"１位", "２位", "最下位"};
    const char* const names[] = {"めぐみ", "You", "たろう"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->rankFields()[i]->text(), ranks[i]);
        EXPECT_EQ(p->nameFields()[i]->text(), names[i]);
    }
    EXPECT_EQ(p->nameFields()[1]->color(), 0xFFFF00u);

    p->show(GameCompletePopup::SHOW_OFFSET_Y);
    EXPECT_NE(stage->getChildIndex(p.get()), -1);
    EXPECT_EQ(Popup::backdrop()->parent(), nullptr);
    EXPECT_EQ(p->okButton()->text(), "成績");
    EXPECT_EQ(p->cancelButton()->text(), "次のゲーム");
    // OK has to be tapped before Cancel, because the Cancel callback takes the popup off the
    // stage.
    tapCentre(*p->okButton());
    EXPECT_EQ(scores, 1);
    EXPECT_TRUE(p->isShown()) << "the score screen opens over the table and the popup stays";
    tapCentre(*p->cancelButton());
    EXPECT_EQ(nextGames, 1);
    EXPECT_FALSE(p->isShown());
    EXPECT_EQ(clicks(), 2);
}

TEST(ResultFit, ThePanelIsMovedOnlyAsFarAsItMustToStayOnTheArea) {
    struct Case {
        float offsetY, panelH, expected;
    };
    // The centre lies at offset x 430 and half the panel must fit on either side. A panel of 400
    // at 0.45 would start at 193.5 - 200 = -6.5, so its centre moves to 200. One of 200 at 0.9
    // would end at 487, so its centre moves up to 330.
    const Case cases[] = {
        {0.45f, 200, 0.45f},         // fits: stays where it was put
        {0.45f, 400, 200.0f / 430},  // reaches over the top: its top edge at 0
        {0.9f, 200, 330.0f / 430},   // reaches below the bottom: its bottom edge on it
        {0.45f, 500, 250.0f / 430},  // taller than the area: the top (the title) shows
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameCompletePopup::fittedOffsetY(c.offsetY, c.panelH, 430), c.expected, 1e-5) << c.panelH;
}

TEST_F(ResultPopup, ASnapshotWithoutPlacesOrScoreGivesAnEmptyResult) {
    RecvDataSubGameInfo info;
    // No seats and null callbacks: the popup must still build, lay out and accept taps.
    auto p = GameCompletePopup::forGame(info, {}, nullptr, nullptr);
    EXPECT_TRUE(p->rankFields().empty());
    EXPECT_EQ(p->scoreField()->text(), "0");
    EXPECT_EQ(p->streak(), 0);
    p->show(0.45f);
    EXPECT_GE(p->background()->rectWidth(), 0.78f * APP_W);
    tapCentre(*p->okButton());  // no callbacks: nothing happens
    EXPECT_TRUE(p->isShown());
}

TEST_F(ResultPopup, OnTheDesktopEachShareButtonOpensItsNetworksPage) {
    usePlatform("Linux", "LNX 12,0");
    auto p = make(1200, 2);
    p->show(0.45f);
    for (const char* n : {"twitter", "facebook", "line"})
        tapCentre(*p->shareButton(n));
    const std::string message = "只今、2連勝中！！1200点 #Talvane ";
    const std::string link = Config::APP_BITLY_URL;
    // Twitter and LINE get text and link encoded as one string, Facebook as two parameters. The
    // message already ends in a space, so two spaces stand before the link.
    const std::string encoded = Common::encode(message + " " + link);
    ASSERT_EQ(browser->opened.size(), 3u);
    EXPECT_EQ(browser->opened[0], "https://twitter.com/intent/tweet?text=" + encoded);
    EXPECT_EQ(browser->opened[1], "https://www.facebook.com/share.php?u=" + Common::encode(link) +
                                      "&t=" + Common::encode(message));
    EXPECT_EQ(browser->opened[2], "https://line.me/R/msg/text/?" + encoded);
    // A bare # would start the URL's fragment, and the rest of the text would be lost from the
    // query.
    EXPECT_NE(encoded.find("%23Talvane"), std::string::npos) << "the hash tag is escaped";
    EXPECT_TRUE(sheet->requests.empty());
    EXPECT_EQ(clicks(), 3);
}

TEST_F(ResultPopup, PhonesShareThroughTheirSheetsWithAPicture) {
    int shots = 0;
    // Stands in for the real screenshot and counts the calls, so the test can tell when a picture
    // was taken.
    Common::setScreenShotRenderer([&](DisplayObject&, std::string&) {
        ++shots;
        Picture pic(2, 2);
        return std::optional<Picture>(pic);
    });

    usePlatform("iPhone OS 16.1", "IOS 16,1");
    auto p = make(300, 0);
    p->share(GameCompletePopup::TWITTER);
    p->share(GameCompletePopup::LINE);
    // An unknown service is ignored: it adds no sheet request, no browser page and no picture to
    // the counts below.
    p->share("mail");
    ASSERT_EQ(sheet->requests.size(), 1u) << "LINE on iOS goes to the browser";
    EXPECT_EQ(sheet->requests[0].service, "twitter");
    EXPECT_EQ(sheet->requests[0].content.text, "300点 #Talvane！ ") << "iOS adds the exclamation mark";
    EXPECT_EQ(sheet->requests[0].content.link, Config::APP_BITLY_URL);
    EXPECT_FALSE(sheet->requests[0].content.image.empty());
    ASSERT_EQ(browser->opened.size(), 1u);
    // rfind with position 0 matches at the start only, so this is a prefix check.
    EXPECT_EQ(browser->opened[0].rfind("https://line.me/R/msg/text/?", 0), 0u);
    EXPECT_EQ(shots, 1) << "no picture is taken for LINE on iOS";

    // The same popup is used after the switch, so the platform must be looked up when sharing, not
    // when the popup is built. The sheet is cleared, but pages and shots count on: two more shots
    // make three.
    usePlatform("Linux", "AND 12,0");
    sheet->requests.clear();
    p->share(GameCompletePopup::FACEBOOK);
    p->share(GameCompletePopup::LINE);
    ASSERT_EQ(sheet->requests.size(), 2u);
    for (const auto& r : sheet->requests) {
        // On Android the request names no service, for Facebook and LINE alike.
        EXPECT_EQ(r.service, "");
        EXPECT_EQ(r.content.text, "300点 #Talvane ");
        EXPECT_FALSE(r.content.image.empty());
    }
    EXPECT_EQ(shots, 3);
    EXPECT_EQ(browser->opened.size(), 1u);
}

TEST_F(ResultPopup, PhonesShowTheGameEndAdBelowTheUnmodalPopup) {
    std::vector<std::string> shown;
    Popup::NativeAds ads;
    ads.popupModalUnit = "modal-unit";
    ads.gameEndUnit = "game-end-unit";
    ads.show = [&](const std::string& unit, double, double, double, double, double, const std::string&) {
        shown.push_back(unit);
    };
    Popup::setNativeAds(ads);
    usePlatform("iPhone OS 16.1", "IOS 16,1");
    auto p = make(10, 0);
    // Must come before show(), where the ad is requested: the popup is not modal, so the game end
    // unit is expected and the modal unit is not.
    p->setIsModal(false);
    p->show(0.45f);
    // Comparing the whole list also proves that one ad was requested, not two.
    EXPECT_EQ(shown, std::vector<std::string>{"game-end-unit"});
}

TEST_F(ResultPopup, MissingShareArtLeavesTheButtonsOut) {
    // The empty store has to be in place before make(), because the share buttons are looked up
    // while the popup is being built. The layout must then cope with a share area that has no
    // children.
    Common::mainAssets = std::make_shared<AssetStore>(2.0f, nullptr);
    auto p = make(10, 0);
    EXPECT_FALSE(p->shareButton("twitter"));
    EXPECT_EQ(p->shareArea()->numChildren(), 0);
    p->show(0.45f);
    EXPECT_GT(p->background()->rectHeight(), 0);
}

}  // namespace
}  // namespace talvane
