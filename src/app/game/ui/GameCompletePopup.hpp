// The results popup shown when a game ends: the title, every player's rank and name in finishing order, the
// human's total score with a streak or record note, three share buttons (Twitter, Facebook, LINE) and the
// two popup buttons (the score screen and the next game). Five areas stacked top to bottom on the panel;
// sizes are logical units.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/ButtonCustom.hpp"
#include "common/ui/Popup.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

class RecvDataSubGameInfo;

class GameCompletePopup : public Popup {
  public:
    // Margins of the panel around the areas.
    static constexpr float MARGIN_X = 10.0f;
    static constexpr float MARGIN_Y = 10.0f;
    // Space above each area, in the order title, ranks, score, share buttons, buttons.
    static constexpr float OFFSET_TITLE = 0.0f;
    static constexpr float OFFSET_RANKS = 5.0f;
    static constexpr float OFFSET_SCORE = 5.0f;
    static constexpr float OFFSET_SHARE = 15.0f;
    static constexpr float OFFSET_BUTTONS = 25.0f;
    static constexpr float SHARE_BUTTON_SIZE = 32.0f;
    static constexpr float SHARE_BUTTON_STEP = 64.0f;
    static constexpr uint32_t NOTE_COLOR = 0xFFFF00;
    // The panel is darker than other popups' so its rows read over a busy table, and a shade over the
    // rest of the app area keeps the grid and the seats' labels behind the result.
    static constexpr float PANEL_ALPHA = 0.88f;
    static constexpr float SHADE_ALPHA = 0.6f;
    // Where the table shows the popup: this fraction of the app area's height.
    static constexpr float SHOW_OFFSET_Y = 0.45f;
    // The share buttons, by name; each uses the texture "<name>_button" of the main assets.
    static inline const std::string TWITTER = "twitter";
    static inline const std::string FACEBOOK = "facebook";
    static inline const std::string LINE = "line";

    // One seat as the table knows it: its id, the rank text shown on the table and the seat's name;
    // what this game's place is worth (none: not shown) and why the seat placed where it did when its
    // place is a special one (out by passes, a forbidden finish; empty otherwise).
    struct Seat {
        int id = -1;
        std::string rank;
        std::string name;
        std::optional<int> points = std::nullopt;
        std::string reason = {};
    };
    static constexpr uint32_t REASON_COLOR = 0xFFB060;

    // ranks[i] and names[i] belong to the player in place i (a missing entry shows as an empty text).
    // `currentFirstRenzokuNum` counts as a streak only from 2. The popup's buttons follow `mode` as in
    // Popup; callbacks may be empty.
    GameCompletePopup(const std::string& title, std::vector<std::string> ranks,
                      std::vector<std::string> names, double score, bool isNewBest,
                      int currentFirstRenzokuNum, const std::string& mode = MODE_OKCANCEL,
                      std::optional<std::string> okLabel = std::nullopt,
                      std::optional<std::string> cancelLabel = std::nullopt, Callback okCallback = nullptr,
                      Callback cancelCallback = nullptr);

    // The table's popup for a finished game: title "ゲーム結果", one row per placed seat id of the snapshot's
    // `nextPlayerRankIds` (ids that are -1 or not among `seats` are left out) with this game's points and
    // the reason for a special place, the human's points this game (`humanGameLine`, none: no line) above
    // the snapshot's total score labelled as the running total, the streak, no record note, "成績"
    // running `onScore` and "次のゲーム" running `onNextGame`, not modal. Show it with
    // show(SHOW_OFFSET_Y, table).
    static std::shared_ptr<GameCompletePopup> forGame(const RecvDataSubGameInfo& info,
                                                      const std::vector<Seat>& seats, Callback onScore,
                                                      Callback onNextGame,
                                                      const std::string& humanGameLine = {});

    // Adds to each rank row its points this game (points[i], "" for none) under a "今回" heading, and
    // below a row its reason (reasons[i], "" for none); `gameLine` (when not empty) goes above the total.
    void setStory(const std::vector<std::string>& points, const std::vector<std::string>& reasons,
                  const std::string& gameLine);

    // Popup::show with the centre moved, when needed, so the whole panel stays on the app area (a table
    // of eight seats would otherwise reach over its top edge); the title wins when the panel is taller
    // than the area. Call it on this class, not through a Popup reference.
    void show(float offsetY, std::shared_ptr<DisplayObjectContainer> parent = nullptr);
    // The centre height, as a fraction of the app area's height, that show(offsetY) uses for a panel of
    // `panelHeight` on an area of `appHeight`.
    static float fittedOffsetY(float offsetY, float panelHeight, float appHeight);

    // Sizes the panel to the widest area and stacks the five areas on it.
    void recalcLayout() override;

    // The text the share buttons post: the streak note, else the record note, then the score and the
    // app's hash tag.
    std::string shareMessage() const;
    // Posts the result through `network` (TWITTER, FACEBOOK or LINE) with the app's short link, and a
    // screenshot where the platform's share path carries one. Any other name does nothing.
    void share(const std::string& network);

    // A whole number of points with en-US thousands separators ("1,200", "-3,000"); no decimals.
    static std::string formatScore(double score);
    // The same number without separators ("1200").
    static std::string plainScore(double score);

    double score() const { return mScore; }
    bool isNewBest() const { return mIsNewBest; }
    // The streak shown and shared: the run of first places when it is 2 or more, else 0.
    int streak() const { return mStreak; }

    // The five areas, top to bottom.
    const std::shared_ptr<Sprite>& titleArea() const { return mTitleArea; }
    const std::shared_ptr<Sprite>& ranksArea() const { return mRanksArea; }
    const std::shared_ptr<Sprite>& scoreArea() const { return mScoreArea; }
    const std::shared_ptr<Sprite>& shareArea() const { return mShareArea; }
    const std::shared_ptr<Sprite>& buttonArea() const { return mButtonArea; }
    const std::vector<std::shared_ptr<TextField>>& rankFields() const { return mRankFields; }
    const std::vector<std::shared_ptr<TextField>>& nameFields() const { return mNameFields; }
    const std::shared_ptr<TextField>& scoreField() const { return mScoreField; }
    const std::shared_ptr<TextField>& unitField() const { return mUnitField; }
    // "累計" before the score: the points are the running total.
    const std::shared_ptr<TextField>& totalLabelField() const { return mTotalLabelField; }
    // The shade over the app area, below the panel; placed by show().
    const std::shared_ptr<Quad>& shade() const { return mShade; }
    const std::shared_ptr<TextField>& streakField() const { return mStreakField; }
    // The story's fields: points per row ("" rows included), reasons per row, the human's line this game.
    const std::vector<std::shared_ptr<TextField>>& pointFields() const { return mPointFields; }
    const std::vector<std::shared_ptr<TextField>>& reasonFields() const { return mReasonFields; }
    const std::shared_ptr<TextField>& gameLineField() const { return mGameLineField; }
    const std::shared_ptr<TextField>& recordField() const { return mRecordField; }
    // The share button of that name; null when its texture was missing.
    std::shared_ptr<ButtonCustom> shareButton(const std::string& network) const;

  protected:
    // The game-end native ad unit, whether or not the popup is modal.
    std::string nativeAdUnit() const override;

  private:
    void buildTitle();
    void buildRanks(const std::vector<std::string>& ranks, const std::vector<std::string>& names);
    void buildScore();
    void buildShareButtons();
    void buildButtons();

    double mScore = 0.0;
    bool mIsNewBest = false;
    int mStreak = 0;
    std::shared_ptr<Sprite> mTitleArea, mRanksArea, mScoreArea, mShareArea, mButtonArea;
    std::vector<std::shared_ptr<TextField>> mRankFields, mNameFields, mPointFields, mReasonFields;
    std::shared_ptr<TextField> mGameLineField, mPointsHeading;
    std::shared_ptr<TextField> mScoreField, mUnitField, mStreakField, mRecordField, mTotalLabelField;
    std::shared_ptr<Quad> mShade;
    std::vector<std::pair<std::string, std::shared_ptr<ButtonCustom>>> mShareButtons;
};

}  // namespace talvane
