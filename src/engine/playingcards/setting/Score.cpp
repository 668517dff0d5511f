// Score keys; all default to 0 and hold whole numbers from 0 to 2^53 - 1 (exact in a 64-bit real).
#include "playingcards/setting/Score.hpp"

#include <memory>

#include "common/gettext/GetText.hpp"

namespace talvane {

namespace {
// Every score key holds a whole number from 0 to 2^53 - 1.
constexpr double SCORE_MIN = 0.0;
constexpr double SCORE_MAX = 9007199254740991.0;

std::unique_ptr<Score>& instance() {
    static std::unique_ptr<Score> s;
    return s;
}
}  // namespace

Score& Score::i() {
    auto& s = instance();
    if (!s) {
        // The constructor is private, so std::make_unique could not call it.
        s.reset(new Score());
        s->load();
    } else {
        s->syncWithStore();
    }
    return *s;
}

void Score::resetInstance() {
    instance().reset();
}

Score::Score()
    : DicStore("Score",
               {
                   {TOTAL_SCORE, 0, SCORE_MIN, SCORE_MAX},
                   {TOTAL_SCORE_BEST, 0, SCORE_MIN, SCORE_MAX},
                   {IS_TOTAL_SCORE_UPDATING, 0, SCORE_MIN, SCORE_MAX},
                   {GAME_COMPLETE_NUM, 0, SCORE_MIN, SCORE_MAX},
                   {WINNING_RATE, 0, SCORE_MIN, SCORE_MAX},
                   {WINNING_RATE_CONTAIN_SECOND, 0, SCORE_MIN, SCORE_MAX},
                   {MAX_FIRST_RENZOKU_NUM, 0, SCORE_MIN, SCORE_MAX},
                   {CURRENT_FIRST_RENZOKU_NUM, 0, SCORE_MIN, SCORE_MAX},
                   {FIRST_NUM, 0, SCORE_MIN, SCORE_MAX},
                   {SECOND_NUM, 0, SCORE_MIN, SCORE_MAX},
                   {NORMAL_NUM, 0, SCORE_MIN, SCORE_MAX},
                   {LAST2_NUM, 0, SCORE_MIN, SCORE_MAX},
                   {LAST1_NUM, 0, SCORE_MIN, SCORE_MAX},
               },
               false) {}

bool Score::resetScore() {
    resetToDefaults();
    return true;
}

std::string Score::missingKeyText() const {
    return _("読み込みミス。項目がありません:");
}

}  // namespace talvane
