// GameCompletePopup: building the five areas, stacking them on the panel, and sharing the result.
#include "game/ui/GameCompletePopup.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Config.hpp"
#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "playingcards/Const/PlayerNames.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

namespace {

constexpr float TITLE_SIZE = 18.0f;
constexpr float ROW_SIZE = 13.0f;
constexpr float SCORE_SIZE = 18.0f;
constexpr float NOTE_SIZE = 12.0f;
constexpr float ROW_HEIGHT_RATIO = 1.05f;
constexpr float NAME_COLUMN_RATIO = 1.5f;
constexpr float TOTAL_LABEL_GAP = 4.0f;
constexpr float UNIT_Y_RATIO = 0.9f;
constexpr float BUTTON_GAP_RATIO = 1.1f;
constexpr float POINTS_GAP = 14.0f;
constexpr float REASON_SIZE = 11.0f;

// The human's seat carries this name in every name table.
const char* const HUMAN_NAME = "You";

std::shared_ptr<TextField> makeResultText(const std::string& text, float size, uint32_t color = 0xFFFFFF) {
    auto field = Common::createTextField(size, color, Common::FONT_BOLD);
    // Labels take no touches, so none of them can catch a tap meant for something else.
    field->setText(text);
    field->setTouchable(false);
    return field;
}

// A finite score rounded to a whole number; anything else counts as 0.
long long wholePoints(double score) {
    if (!std::isfinite(score)) return 0;
    // The limit lies inside the range of a 64-bit long long, about 9.22e18, so llround cannot
    // overflow and formatScore can negate the result. A score of 1e20 becomes 9000000000000000000.
    constexpr double LIMIT = 9.0e18;
    return std::llround(std::clamp(score, -LIMIT, LIMIT));
}

bool isHumanName(const std::string& name) {
    // Accepts the fixed name as well as entry 0 of the name table in use; the match only decides
    // the row's colour.
    return name == HUMAN_NAME || name == PlayerNames::i().getName(0);
}

void playClick() {
    SoundManager::playClick();
}

}  // namespace

GameCompletePopup::GameCompletePopup(const std::string& title, std::vector<std::string> ranks,
                                     std::vector<std::string> names, double score, bool isNewBest,
                                     int currentFirstRenzokuNum, const std::string& mode,
                                     std::optional<std::string> okLabel,
                                     std::optional<std::string> cancelLabel, Callback okCallback,
                                     Callback cancelCallback)
    : Popup(title, "", mode, std::move(okLabel), std::move(cancelLabel), std::move(okCallback),
            std::move(cancelCallback)),
      mScore(score),
      mIsNewBest(isNewBest),
      mStreak(currentFirstRenzokuNum >= 2 ? currentFirstRenzokuNum : 0) {
    if (messageField()) removeChild(messageField().get());
    mTitleArea = std::make_shared<Sprite>();
    mRanksArea = std::make_shared<Sprite>();
    mScoreArea = std::make_shared<Sprite>();
    mShareArea = std::make_shared<Sprite>();
    mButtonArea = std::make_shared<Sprite>();
    buildTitle();
    buildRanks(ranks, names);
    buildScore();
    buildShareButtons();
    buildButtons();
    for (const auto& area : {mTitleArea, mRanksArea, mScoreArea, mShareArea, mButtonArea})
        addChild(area);
    // The board under the result must not compete with it: a shade over the table, and a darker panel.
    background()->setAlpha(PANEL_ALPHA);
    mShade = std::make_shared<Quad>(MultipleScreenSizeHelper::appWidth(),
                                    MultipleScreenSizeHelper::appHeight(), 0x000000);
    mShade->setAlpha(SHADE_ALPHA);
    mShade->setTouchable(false);
    addChildAt(mShade, 0);
}

std::shared_ptr<GameCompletePopup> GameCompletePopup::forGame(const RecvDataSubGameInfo& info,
                                                              const std::vector<Seat>& seats,
                                                              Callback onScore, Callback onNextGame,
                                                              const std::string& humanGameLine) {
    std::vector<std::string> ranks, names, points, reasons;
    if (info.nextPlayerRankIds) {
        for (int id : *info.nextPlayerRankIds) {
            if (id < 0) continue;
            const auto seat =
                std::find_if(seats.begin(), seats.end(), [id](const Seat& s) { return s.id == id; });
            if (seat == seats.end()) continue;
            ranks.push_back(seat->rank);
            names.push_back(seat->name);
            points.push_back(seat->points ? TextFormat::format(_("{0}点"), {std::to_string(*seat->points)})
                                          : std::string());
            reasons.push_back(seat->reason);
        }
    }
    // The table's popup never carries the record note, whatever the snapshot says.
    auto popup = std::make_shared<GameCompletePopup>(
        _("ゲーム結果"), std::move(ranks), std::move(names), info.totalScore.value_or(0.0), false,
        info.currentFirstRenzokuNum.value_or(0), MODE_OKCANCEL, _("成績"), _("次のゲーム"),
        std::move(onScore), std::move(onNextGame));
    popup->setIsModal(false);
    // Enter goes on to the next game.
    popup->setEnterButton(popup->cancelButton());
    popup->setStory(points, reasons, humanGameLine);
    return popup;
}

void GameCompletePopup::setStory(const std::vector<std::string>& points,
                                 const std::vector<std::string>& reasons, const std::string& gameLine) {
    for (auto* list : {&mPointFields, &mReasonFields}) {
        for (auto& f : *list)
            f->removeFromParent();
        list->clear();
    }
    if (mPointsHeading) mPointsHeading->removeFromParent();
    mPointsHeading = nullptr;
    if (mRankFields.empty()) return;
    const float rowHeight = ROW_HEIGHT_RATIO * mRankFields.front()->height();
    float namesRight = 0.0f;
    for (const auto& n : mNameFields)
        namesRight = std::max(namesRight, n->x() + n->width());
    const bool anyPoints =
        std::any_of(points.begin(), points.end(), [](const std::string& p) { return !p.empty(); });
    // The heading says whose points these are: this game's, not the running total below.
    float top = 0.0f;
    if (anyPoints) {
        mPointsHeading = makeResultText(_("今回"), NOTE_SIZE, NOTE_COLOR);
        mRanksArea->addChild(mPointsHeading);
        top = mPointsHeading->height();
    }
    const float pointsX = namesRight + POINTS_GAP;
    float y = top;
    for (std::size_t i = 0; i < mRankFields.size(); ++i) {
        mRankFields[i]->setY(y);
        mNameFields[i]->setY(y);
        auto p = makeResultText(i < points.size() ? points[i] : std::string(), ROW_SIZE);
        p->setX(pointsX);
        p->setY(y);
        mRanksArea->addChild(p);
        mPointFields.push_back(p);
        y += rowHeight;
        const std::string why = i < reasons.size() ? reasons[i] : std::string();
        auto r = makeResultText(why, REASON_SIZE, REASON_COLOR);
        r->setX(mNameFields[i]->x());
        r->setY(y);
        r->setVisible(!why.empty());
        mRanksArea->addChild(r);
        mReasonFields.push_back(r);
        if (!why.empty()) y += r->height();
    }
    if (mPointsHeading) {
        float widest = 0.0f;
        for (const auto& p : mPointFields)
            widest = std::max(widest, p->width());
        mPointsHeading->setX(pointsX + (widest - mPointsHeading->width()) / 2.0f);
        mPointsHeading->setY(0.0f);
    }
    if (mGameLineField) mGameLineField->removeFromParent();
    mGameLineField = nullptr;
    if (!gameLine.empty()) {
        mGameLineField = makeResultText(gameLine, NOTE_SIZE, NOTE_COLOR);
        const float h = mGameLineField->height();
        for (const auto& f : {mTotalLabelField, mScoreField, mUnitField, mStreakField, mRecordField})
            f->setY(f->y() + h);
        float w = 0.0f;
        for (const auto& f : {mTotalLabelField, mScoreField, mUnitField, mStreakField, mRecordField})
            w = std::max(w, f->x() + f->width());
        mGameLineField->setX((w - mGameLineField->width()) / 2.0f);
        mGameLineField->setY(0.0f);
        mScoreArea->addChild(mGameLineField);
        // The line may be the widest of the area: centre the rest on it.
        const float areaW = std::max(w, mGameLineField->width());
        if (areaW > w) {
            for (const auto& f : {mTotalLabelField, mScoreField, mUnitField, mStreakField, mRecordField})
                f->setX(f->x() + (areaW - w) / 2.0f);
            mGameLineField->setX(0.0f);
        }
    }
}

void GameCompletePopup::buildTitle() {
    // The text is copied out before setTitleField puts a new field in the old one's place.
    const std::string text = titleField() ? titleField()->text() : std::string();
    auto field = makeResultText(text, TITLE_SIZE);
    setTitleField(field);
    // The base keeps the field as its title; it lives in the title area.
    removeChild(field.get());
    mTitleArea->addChild(field);
}

void GameCompletePopup::buildRanks(const std::vector<std::string>& ranks,
                                   const std::vector<std::string>& names) {
    // The longer list decides the number of rows, and the shorter one is filled up with empty
    // texts: three ranks and two names make three rows, the last without a name.
    const std::size_t rows = std::max(ranks.size(), names.size());
    float widestRank = 0.0f;
    for (std::size_t i = 0; i < rows; ++i) {
        auto rank = makeResultText(i < ranks.size() ? ranks[i] : std::string(), ROW_SIZE);
        const std::string name = i < names.size() ? names[i] : std::string();
        auto nameField = makeResultText(name, ROW_SIZE, isHumanName(name) ? NOTE_COLOR : 0xFFFFFF);
        widestRank = std::max(widestRank, rank->width());
        mRankFields.push_back(rank);
        mNameFields.push_back(nameField);
        mRanksArea->addChild(rank);
        mRanksArea->addChild(nameField);
    }
    // Without rows there is no first field to measure, and front() on an empty vector is
    // undefined.
    if (mRankFields.empty()) return;
    // Placing needs a second pass because the widest rank is known only after all fields exist.
    // With a first field 20 high and a widest rank of 30, rows stand 21 apart and names start at x
    // 45.
    const float rowHeight = ROW_HEIGHT_RATIO * mRankFields.front()->height();
    for (std::size_t i = 0; i < rows; ++i) {
        const float y = static_cast<float>(i) * rowHeight;
        mRankFields[i]->setX(0.0f);
        mRankFields[i]->setY(y);
        mNameFields[i]->setX(NAME_COLUMN_RATIO * widestRank);
        mNameFields[i]->setY(y);
    }
}

void GameCompletePopup::buildScore() {
    mScoreField = makeResultText(formatScore(mScore), SCORE_SIZE);
    mUnitField = makeResultText(_("点"), NOTE_SIZE);
    // The points are the running total of every game, not this game's.
    mTotalLabelField = makeResultText(_("累計"), NOTE_SIZE);
    // Without a streak the field still exists with an empty text, so the layout below and the
    // accessors need no null case.
    mStreakField =
        makeResultText(mStreak > 0 ? TextFormat::format(_("{0}連勝中！！"), {std::to_string(mStreak)}) : "",
                       NOTE_SIZE, NOTE_COLOR);
    mRecordField = makeResultText(mIsNewBest ? _("スコア記録更新！！") : "", NOTE_SIZE, NOTE_COLOR);
    mRecordField->setVisible(mIsNewBest);
    for (const auto& f : {mTotalLabelField, mScoreField, mUnitField, mStreakField, mRecordField})
        mScoreArea->addChild(f);

    const float scoreW = mScoreField->width(), scoreH = mScoreField->height();
    const float labelW = mTotalLabelField->width() + TOTAL_LABEL_GAP;
    const float lineW = labelW + scoreW + mUnitField->width();
    // The widest line sets the width and the others are centred in it. With a label of 20, a score
    // of 50 and a unit of 12, the line is 20 + 4 + 50 + 12 = 86; in a width of 100 the label
    // starts at 7, the score at 31 and the unit at 81.
    const float w = std::max({lineW, mStreakField->width(), mRecordField->width()});
    mTotalLabelField->setX((w - lineW) / 2.0f);
    // A ratio of 0 would align the tops and 1 the bottoms. At 0.9, a label 10 lower in height than
    // the score sits 9 down, close to the score's lower edge.
    mTotalLabelField->setY(UNIT_Y_RATIO * (scoreH - mTotalLabelField->height()));
    mScoreField->setX(mTotalLabelField->x() + labelW);
    mScoreField->setY(0.0f);
    mUnitField->setX(mScoreField->x() + scoreW);
    mUnitField->setY(UNIT_Y_RATIO * (scoreH - mUnitField->height()));
    mRecordField->setX((w - mRecordField->width()) / 2.0f);
    mRecordField->setY(scoreH);
    mStreakField->setX((w - mStreakField->width()) / 2.0f);
    mStreakField->setY(scoreH + mRecordField->height());
}

void GameCompletePopup::buildShareButtons() {
    float x = 0.0f;
    for (const std::string& network : {TWITTER, FACEBOOK, LINE}) {
        const auto texture =
            Common::mainAssets ? Common::mainAssets->getTexture(network + "_button") : nullptr;
        auto button = ButtonCustom::create(texture);
        if (button) {
            button->setName(network);
            button->setAccessible(ButtonCustom::ROLE, network == TWITTER    ? "Twitter"
                                                      : network == FACEBOOK ? "Facebook"
                                                                            : "LINE");
            button->setWidth(SHARE_BUTTON_SIZE);
            button->setHeight(SHARE_BUTTON_SIZE);
            button->setIsDownDark(true);
            button->setX(x);
            // The popup owns its buttons, so the listener may refer to it without holding it.
            button->addEventListener(ButtonCustom::CLICK, [this, network](Event&) {
                playClick();
                share(network);
            });
            mShareArea->addChild(button);
        }
        // A missing button is stored as null under its name, and x still moves on, so the slots
        // stay at 0, 64 and 128 whichever textures were found.
        mShareButtons.emplace_back(network, button);
        x += SHARE_BUTTON_STEP;
    }
}

void GameCompletePopup::buildButtons() {
    const auto& ok = okButton();
    const auto& cancel = cancelButton();
    for (const auto& button : {ok, cancel}) {
        if (!button) continue;
        // The button moves from the popup into the area, while the base still refers to it through
        // okButton or cancelButton. The listener added here only plays the sound.
        removeChild(button.get());
        button->addEventListener(ButtonCustom::CLICK, [](Event&) { playClick(); });
        mButtonArea->addChild(button);
    }
    if (ok) {
        ok->setX(0.0f);
        ok->setY(0.0f);
    }
    if (cancel) {
        const float okW = ok ? ok->width() : 0.0f;
        // The gap is a tenth of both widths together: two buttons of 100 put the second at 1.1 *
        // 200 - 100 = 120, which leaves 20 between them.
        cancel->setX(BUTTON_GAP_RATIO * (okW + cancel->width()) - cancel->width());
        cancel->setY(0.0f);
    }
}

void GameCompletePopup::recalcLayout() {
    // The base layout centres its buttons about their pivots; here they hang from their top-left corners.
    for (const auto& button : {okButton(), cancelButton()}) {
        if (!button) continue;
        button->setPivotX(0.0f);
        button->setPivotY(0.0f);
    }
    const std::shared_ptr<Sprite> areas[] = {mTitleArea, mRanksArea, mScoreArea, mShareArea, mButtonArea};
    const float offsets[] = {OFFSET_TITLE, OFFSET_RANKS, OFFSET_SCORE, OFFSET_SHARE, OFFSET_BUTTONS};
    // Starts from the base's minimum. With a minimum of 200 and a widest area of 240, the panel
    // becomes 240 + 2 * 10 = 260 wide.
    float width = minWidth();
    for (const auto& area : areas)
        width = std::max(width, area->width() + 2.0f * MARGIN_X);

    float y = MARGIN_Y;
    for (std::size_t i = 0; i < std::size(areas); ++i) {
        const auto& area = areas[i];
        // Bounds in the area's own space: an outline may reach a little left of or above its origin.
        const Rectangle own = area->getBounds(area.get());
        y += offsets[i];
        // Subtracting the bounds' origin centres what is drawn, not the sprite's zero point. On a
        // panel of 260, bounds 200 wide starting at -2 give x = 30 + 2 = 32, so the drawing begins
        // at 30.
        area->setX((width - own.width) / 2.0f - own.x);
        area->setY(y - own.y);
        y += own.height;
    }
    background()->setRectSize(width, y + MARGIN_Y);
    background()->setX(0.0f);
    background()->setY(0.0f);
}

float GameCompletePopup::fittedOffsetY(float offsetY, float panelHeight, float appHeight) {
    // Written as a negation so that NaN is caught as well as zero and negative heights, before the
    // division below.
    if (!(appHeight > 0.0f)) return offsetY;
    float centre = offsetY * appHeight;
    // The lower edge is limited first and the upper edge last, so the upper one decides when both
    // cannot hold. A panel of 460 on an area of 480 at 0.45 moves from 216 to 230, just touching
    // the top. A panel of 600 gets the centre 300 and runs over at the bottom only.
    centre = std::min(centre, appHeight - panelHeight / 2.0f);
    centre = std::max(centre, panelHeight / 2.0f);
    return centre / appHeight;
}

void GameCompletePopup::show(float offsetY, std::shared_ptr<DisplayObjectContainer> parent) {
    recalcLayout();
    Popup::show(fittedOffsetY(offsetY, background()->rectHeight(), MultipleScreenSizeHelper::appHeight()),
                std::move(parent));
    // The shade covers the whole app area from the popup's own top-left corner.
    mShade->setRectSize(MultipleScreenSizeHelper::appWidth(), MultipleScreenSizeHelper::appHeight());
    mShade->setX(pivotX() - x());
    mShade->setY(pivotY() - y());
}

std::string GameCompletePopup::shareMessage() const {
    std::string text;
    // A streak hides the record note when both apply.
    if (mStreak > 0)
        text = TextFormat::format(_("只今、{0}連勝中！！"), {std::to_string(mStreak)});
    else if (mIsNewBest)
        text = _("自己ベスト更新！ ");
    text += plainScore(mScore) + _("点 ");
    text += '#';
    text += Config::APP_DISP_NAME();
    if (DeviceInfo::i().isIOS()) text += _("！");
    text += ' ';
    return text;
}

void GameCompletePopup::share(const std::string& network) {
    // Unknown names leave before a screenshot is taken.
    if (network != TWITTER && network != FACEBOOK && network != LINE) return;
    const DeviceInfo& device = DeviceInfo::i();
    // LINE gets a picture on Android only, the other two on any smartphone.
    const bool withPicture = network == LINE ? device.isAndroid() : device.isSmartPhone();
    std::optional<Picture> picture;
    if (withPicture && Common::stage) picture = Common::createScreenShot(*Common::stage);
    // Points into the local optional, so it is valid only until this method returns; it stays null
    // when no picture was taken.
    const Picture* image = picture ? &*picture : nullptr;
    const std::string message = shareMessage();
    const std::optional<std::string> link = Config::APP_BITLY_URL;
    if (network == TWITTER)
        Common::twitter(message, link, image);
    else if (network == FACEBOOK)
        Common::facebook(message, link, image);
    else
        Common::line(message, link, image);
}

std::string GameCompletePopup::plainScore(double score) {
    return std::to_string(wholePoints(score));
}

std::string GameCompletePopup::formatScore(double score) {
    const long long points = wholePoints(score);
    // The sign is kept apart from the digits, so it does not count in the grouping and -123 cannot
    // turn into "-,123".
    const std::string digits = std::to_string(points < 0 ? -points : points);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (points < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left, giving 1,234,567. Testing i > 0 keeps 123456 from starting
        // with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// An unknown name and a button that could not be made both give null.
std::shared_ptr<ButtonCustom> GameCompletePopup::shareButton(const std::string& network) const {
    for (const auto& [name, button] : mShareButtons)
        if (name == network) return button;
    return nullptr;
}

std::string GameCompletePopup::nativeAdUnit() const {
    return nativeAds().gameEndUnit;
}

}  // namespace talvane
