// The shared utilities: share addresses and paths per platform, game center, conversions, creation by name,
// text fields, anchoring and screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/framework/ShellFixture.hpp"
#include "common/Common.hpp"
#include "platform/display/Quad.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "platform/services/RecordingGameCenter.hpp"
#include "platform/services/RecordingShareSheet.hpp"

namespace talvane {
namespace {

// Checks the Common helpers against services that record what they are asked to do, so a test can
// read back the opened addresses, share requests and reported scores. Sharing tests call use() to
// choose a platform, then share, then look at the browser and the sheet; without use() they run as
// on the desktop. Both recorders keep collecting across platforms within a test, so a test clears
// the sheet's requests where it wants to count afresh. The other tests cover number padding, array
// conversion, creation by name, text fields, pivots and the path of a screenshot from the stage
// through PNG and back.
class Sharing : public ShellFixture {
  protected:
    // Installs a whole new set of services: the browser and sheet stay the same objects, while the
    // system info reports the given system. Services not named here are left unset.
    void use(const std::string& os, const std::string& version) {
        PlatformServices services;
        services.browser = browser;
        services.shareSheet = sheet;
        services.systemInfo = std::make_shared<FixedSystemInfo>(os, version, "", 160.0);
        PlatformServices::install(services);
        // Must follow the install, so that device facts worked out from the earlier system info
        // are not used again.
        DeviceInfo::reset();
    }
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
};

// Escaping works on UTF-8 bytes, so one character can give several escapes: "位" is three bytes and
// becomes %E4%BD%8D. A slash stays as it is but a colon does not, which gives "https%3A//".
TEST(ShareEncoding, EscapesAllButLettersDigitsAndAFewMarks) {
    // A "+" left as it is reads as a blank in a query.
    const std::pair<const char*, const char*> cases[] = {
        {"AZaz09@*_-./", "AZaz09@*_-./"},
        {"a b#c", "a%20b%23c"},
        {"1+1=2", "1%2B1%3D2"},
        {"1位!", "1%E4%BD%8D%21"},
        {"https://x.io/?a=1&b", "https%3A//x.io/%3Fa%3D1%26b"},
        {"line\nbreak", "line%0Abreak"},
    };
    for (auto [text, encoded] : cases)
        EXPECT_EQ(Common::encode(text), encoded) << text;
}

TEST_F(Sharing, TheDesktopOpensEachNetworksPageInTheBrowser) {
    const Picture picture(4, 4);
    // The picture has no place in a page address, so on the desktop only the text arrives.
    Common::twitter("1位 #talvane", std::nullopt, &picture);
    Common::twitter("Win", std::string("https://bit.ly/x"));
    Common::facebook("Win big", std::string("https://bit.ly/x"));
    Common::line("Win", std::string("https://bit.ly/x"), &picture);
    // Each network takes the link in its own way: Twitter and LINE get it behind the text after a
    // blank (%20), Facebook gets it in "u" with the text in "t".
    EXPECT_EQ(browser->opened, (std::vector<std::string>{
                                   "https://twitter.com/intent/tweet?text=1%E4%BD%8D%20%23talvane",
                                   "https://twitter.com/intent/tweet?text=Win%20https%3A//bit.ly/x",
                                   "https://www.facebook.com/share.php?u=https%3A//bit.ly/x&t=Win%20big",
                                   "https://line.me/R/msg/text/?Win%20https%3A//bit.ly/x",
                               }));
    // False tells the caller that no sheet was shown; in that case no request may be recorded and
    // no page opened.
    EXPECT_FALSE(Common::nativeShare("Win", std::string("u")));
    EXPECT_FALSE(Common::androidNativeShare("Win", std::string("u")));
    EXPECT_TRUE(sheet->requests.empty());

    // The settings are shared and changeable, and the host is read at the time of the call, so the
    // next tweet already goes to the new one.
    Common::shareSettings().twitterHost = "https://x.example";
    Common::twitter("a", std::nullopt);
    EXPECT_EQ(browser->opened.back(), "https://x.example/intent/tweet?text=a");
}

TEST_F(Sharing, PhonesUseTheirSheets) {
    Picture picture(2, 2);
    picture.setPixel(0, 0, 0xFFFF0000);
    use("iPhone OS 16.1", "IOS 16,1");
    Common::twitter("Win", std::string("https://bit.ly/x"), &picture);
    Common::line("Win", std::string("https://bit.ly/x"), &picture);
    EXPECT_TRUE(Common::nativeShare("Win", std::string("https://bit.ly/x")));
    // Three calls but two requests, because the LINE message went to the browser.
    ASSERT_EQ(sheet->requests.size(), 2u);
    EXPECT_EQ(sheet->requests[0].service, "twitter");
    EXPECT_EQ(sheet->requests[0].content.link, "https://bit.ly/x");
    EXPECT_FALSE(sheet->requests[0].content.image.empty());
    EXPECT_EQ(browser->opened,
              std::vector<std::string>{"https://line.me/R/msg/text/?Win%20https%3A//bit.ly/x"})
        << "LINE on iOS never uses the share sheet";
    // An empty service name means the general sheet, with no network chosen beforehand.
    EXPECT_EQ(sheet->requests[1].service, "");
    EXPECT_EQ(sheet->requests[1].content.text, "Win\nhttps://bit.ly/x") << "joined with a line break on iOS";
    // The link is already part of the text, so it is left out here; otherwise it would be shared
    // twice.
    EXPECT_EQ(sheet->requests[1].content.link, "");

    sheet->requests.clear();
    use("Linux", "AND 13,0");
    Common::facebook("Win", std::string("https://bit.ly/x"));
    Common::line("Win", std::nullopt);
    EXPECT_TRUE(Common::nativeShare("Win", std::string("https://bit.ly/x")));
    ASSERT_EQ(sheet->requests.size(), 3u);
    // On Android no call names a network, not even the Facebook one: all three open the general
    // sheet.
    for (const auto& r : sheet->requests)
        EXPECT_EQ(r.service, "");
    EXPECT_EQ(sheet->requests[2].content.text, "Win") << "separate text and link on Android";
    EXPECT_EQ(sheet->requests[2].content.link, "https://bit.ly/x");

    // A phone whose sheet is missing falls back to the page.
    sheet->supported = false;
    Common::twitter("Win", std::nullopt);
    EXPECT_EQ(browser->opened.back(), "https://twitter.com/intent/tweet?text=Win");
}

// A browser page shows the browser's share sheet for every network where the browser has one, else the
// networks' pages as on the desktop.
TEST_F(Sharing, ABrowserPageUsesItsShareSheetWhereItHasOne) {
    const Picture picture(2, 2);
    use("Web", "Web");
    Common::twitter("Win", std::string("https://bit.ly/x"), &picture);
    Common::facebook("Win", std::string("https://bit.ly/x"));
    Common::line("Win", std::nullopt);
    EXPECT_TRUE(Common::nativeShare("Win", std::string("https://bit.ly/x")));
    // All four calls reach the sheet, LINE included, which on iOS goes to its page instead.
    ASSERT_EQ(sheet->requests.size(), 4u);
    EXPECT_EQ(sheet->requests[0].service, "twitter");
    EXPECT_FALSE(sheet->requests[0].content.image.empty());
    EXPECT_EQ(sheet->requests[1].service, "facebook");
    // The LINE request carries no service name, while the Twitter and Facebook ones do.
    EXPECT_EQ(sheet->requests[2].service, "");
    EXPECT_EQ(sheet->requests[3].content.text, "Win");
    EXPECT_EQ(sheet->requests[3].content.link, "https://bit.ly/x");
    EXPECT_TRUE(browser->opened.empty());

    sheet->supported = false;
    sheet->requests.clear();
    Common::twitter("Win", std::nullopt);
    Common::line("Win", std::nullopt);
    // Without a sheet the general share has no page to fall back to, so it reports false, while
    // the two networks open theirs.
    EXPECT_FALSE(Common::nativeShare("Win", std::string("u")));
    EXPECT_TRUE(sheet->requests.empty());
    EXPECT_EQ(browser->opened, (std::vector<std::string>{"https://twitter.com/intent/tweet?text=Win",
                                                         "https://line.me/R/msg/text/?Win"}));
}

TEST_F(Sharing, GameCenterCallsNeedTheServiceAndAnAuthenticatedPlayer) {
    Common::gameCenterAuthenticateLocalPlayer();  // the desktop has none: nothing happens
    EXPECT_FALSE(Common::gameCenterIsAvailable());

    auto gc = std::make_shared<RecordingGameCenter>();
    PlatformServices services;
    // Only the game center is set, as these calls need nothing else.
    services.gameCenter = gc;
    PlatformServices::install(services);
    // A score reported too early is dropped, not kept for later: after authentication the list
    // holds 42 alone and never this 10.
    Common::gameCenterReportScore(Common::LEADERBOARD_ID, 10);
    Common::gameCenterShowLeaderboard(Common::LEADERBOARD_ID);
    EXPECT_TRUE(gc->scores.empty()) << "nothing before authentication";
    Common::gameCenterAuthenticateLocalPlayer();
    ASSERT_TRUE(Common::gameCenterIsAvailable());
    Common::gameCenterReportScore(Common::LEADERBOARD_ID, 42);
    Common::gameCenterShowLeaderboard(Common::LEADERBOARD_ID);
    EXPECT_EQ(gc->scores, (std::vector<std::pair<std::string, std::int64_t>>{
                              {"com.veskaro.talvane.leaderboard.best_score", 42}}));
    // One and not two, since the call made before authentication showed nothing.
    EXPECT_EQ(gc->shownLeaderboards.size(), 1u);

    // Support is looked at on every call, so even an authenticated player's score of 43 is dropped
    // once the service is gone.
    gc->supported = false;
    Common::gameCenterReportScore(Common::LEADERBOARD_ID, 43);
    EXPECT_EQ(gc->scores.size(), 1u);
}

TEST(CommonConversions, ZeroPadding) {
    struct Case {
        long long n;
        int size, radix;
        const char* padding;
        const char* expected;
    };
    // The padding is put in front as a whole until the size is reached, so it may overshoot: "5"
    // grows to "ab5" and then "abab5" for size 4. A minus sign counts towards the size and stays
    // in front (-5 at size 3 gives "-05"). Longer numbers are never cut, radix 99 is treated as
    // 10, and an empty padding adds nothing.
    const Case cases[] = {
        {7, 2, 10, "0", "07"},     {12, 2, 10, "0", "12"},    {5, 3, 10, "0", "005"},
        {123, 2, 10, "0", "123"},  {255, 4, 16, "0", "00ff"}, {5, 4, 2, "0", "0101"},
        {5, 4, 10, "ab", "abab5"}, {-5, 3, 10, "0", "-05"},   {0, 0, 10, "0", "0"},
        {7, 3, 99, "0", "007"},    {7, 5, 10, "", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::zeroPadding(c.n, c.size, c.radix, c.padding), c.expected) << c.n << " " << c.size;
    // The smallest value has no positive counterpart in long long, so code that simply negates it
    // would overflow.
    EXPECT_EQ(Common::zeroPadding(std::numeric_limits<long long>::min(), 2), "-9223372036854775808");
}

TEST(CommonConversions, StatesArraysAndAngles) {
    // The first argument is the state, the others are the ones allowed; letter case counts.
    EXPECT_TRUE(Common::checkValidState("end", "wait_discard", "end"));
    EXPECT_FALSE(Common::checkValidState("End", "wait_discard", "end"));

    std::vector<std::string> texts{"old"};
    // The old content is replaced, and entries that are not strings are skipped, so the result can
    // be shorter than the array.
    Common::arrayToVectorString(texts, nlohmann::json::array({"S01", 3, nullptr, "J01(S09)"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"S01", "J01(S09)"}));
    // With true the new entries are added to the two already there.
    Common::arrayToVectorString(texts, nlohmann::json::array({"pass"}), true);
    EXPECT_EQ(texts.size(), 3u);

    std::vector<int> ints{9};
    // Unlike the string version this keeps every position and puts 0 where no int fits: 3.0 counts
    // as 3, but 2.5, "4", true, null and 1e12, which is too large for an int, all give 0.
    Common::arrayToVectorInt(ints, nlohmann::json::array({1, -2, 3.0, 2.5, "4", true, 1e12, nullptr}));
    EXPECT_EQ(ints, (std::vector<int>{1, -2, 3, 0, 0, 0, 0, 0}));
    // Something other than an array still empties the target, so no old values survive.
    Common::arrayToVectorInt(ints, nlohmann::json("not an array"));
    EXPECT_TRUE(ints.empty());

    EXPECT_DOUBLE_EQ(Common::toRadians(180), std::numbers::pi);
    EXPECT_EQ(Common::toArray(std::vector<int>{1, 2}), (std::vector<int>{1, 2}));
}

TEST_F(Sharing, CreatesRegisteredObjectsByName) {
    std::vector<std::optional<std::string>> params;
    Common::registerClass("Thing",
                          [&](const std::optional<std::string>& p) -> std::shared_ptr<DisplayObject> {
                              // Noted before the outcome is decided, so the refused "fail" call is
                              // recorded too.
                              params.push_back(p);
                              if (p == "fail") return nullptr;
                              return std::make_shared<Quad>(1, 1);
                          });
    EXPECT_TRUE(Common::getInstance("Thing"));
    EXPECT_TRUE(Common::getInstance("Thing", std::string("")));
    EXPECT_TRUE(Common::getInstance("Thing", std::string("Rule")));
    // A creator that returns null passes its null on to the caller, the same result as for a name
    // nobody registered.
    EXPECT_FALSE(Common::getInstance("Thing", std::string("fail")));
    EXPECT_FALSE(Common::getInstance("Nothing"));
    // Four entries for five calls: the unknown name reached no creator.
    EXPECT_EQ(params, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "Rule", "fail"}))
        << "an empty parameter counts as none";
}

TEST_F(Sharing, TextFieldsAndPivots) {
    auto field = Common::createTextField();
    field->setText("Talvane");
    EXPECT_EQ(field->fontName(), "MiguMix1PB");
    EXPECT_EQ(field->fontSize(), 25.0f);
    EXPECT_TRUE(field->bold());
    EXPECT_EQ(field->autoSize(), TextAutoSize::BothDirections);
    ASSERT_EQ(field->filters().size(), 1u);
    // The default field gets a dark outline made with a glow; passing false as the last argument,
    // as below, leaves it out.
    EXPECT_EQ(field->filters()[0], Filter::makeGlow(0x000000, 1, 2, 2, 128));
    EXPECT_TRUE(Common::createTextField(12, 0xFF0000, "MiguMix1PR", false)->filters().empty());

    auto quad = std::make_shared<Quad>(40, 20);
    quad->setScale(3);
    quad->setRotation(1.0f);
    // The fractions apply to the unscaled size: 0.25 of 40 is 10 and 1.0 of 20 is 20. Using the
    // size on the stage, scaled by 3 and turned, would give a wrong pivot.
    Common::setPivot(quad, 0.25f, 1.0f);
    EXPECT_FLOAT_EQ(quad->pivotX(), 10.0f);
    EXPECT_FLOAT_EQ(quad->pivotY(), 20.0f);
    EXPECT_FLOAT_EQ(quad->scaleX(), 3.0f) << "scale and rotation stay";
    EXPECT_FLOAT_EQ(quad->rotation(), 1.0f);
    Common::setPivot(nullptr);  // ignored
}

TEST_F(Sharing, AScreenshotOfTheStageIsThePictureOfTheAppAreaAndEncodesAsPng) {
    std::string error;
    EXPECT_FALSE(Common::createScreenShot(*stage, &error));
    EXPECT_FALSE(error.empty()) << "no renderer installed";

    // 640 pixels for a width of 320 make two pixels per stage unit, which is why the pixel check
    // doubles its coordinates.
    OffscreenCanvas canvas(640, 860, 320.0f, TALVANE_ASSET_DIR "/fonts");
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    Common::setScreenShotRenderer(
        [&canvas](DisplayObject& o, std::string& e) { return canvas.screenshot(o, e); });
    auto red = std::make_shared<Quad>(100, 50, 0xFF0000);
    red->setX(20);
    red->setY(30);
    stage->addChild(red);
    auto shot = Common::createScreenShot(*stage, &error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), 640);
    EXPECT_EQ(shot->height(), 860);
    // The quad covers x 20 to 120 and y 30 to 80, so its centre (70, 55) is pixel (140, 110). The
    // mask drops the alpha byte.
    EXPECT_EQ(shot->pixel(2 * 70, 2 * 55) & 0xFFFFFF, 0xFF0000u);

    const auto png = Common::encodePng(*shot);
    const std::string path = (std::filesystem::temp_directory_path() / "talvane-common-shot.png").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(png.data(), 1, png.size(), f);
        // The file has to be closed before it is loaded, or buffered bytes could still be missing
        // from it.
        std::fclose(f);
    }
    auto back = PictureFile::load(path, error);
    // Removed ahead of the assertions, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width(), 640);
    EXPECT_EQ(back->bytes(), shot->bytes()) << "the PNG holds the same pixels";
    // A picture without pixels gives no bytes at all instead of a PNG of size 0.
    EXPECT_TRUE(Common::encodePng(Picture()).empty());
}

}  // namespace
}  // namespace talvane
