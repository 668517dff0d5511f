// Score keys; all default to 0 and hold whole numbers from 0 to 2^53 - 1 (exact in a 64-bit real).
#include "playingcards/setting/Score.hpp"

#include <memory>

#include "common/gettext/GetText.hpp"

namespace talvane {

namespace {
// Sets up the shared score store on top of DicStore, with one range for its whole table of keys.
// i() creates and loads it once and later calls take in a newer record, so go through i() again
// rather than keep a reference if fresh values matter.
constexpr std::pair<double, double> RANGE{0.0, 9007199254740991.0};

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

void Score::resetInstance() { instance().reset(); }

// The closing false turns off the ON and OFF wording, so a count of 1 prints as 1.
Score::Score()
    : DicStore("Score",
               {
                   {TOTAL_SCORE, 0, RANGE},
                   {TOTAL_SCORE_BEST, 0, RANGE},
                   {IS_TOTAL_SCORE_UPDATING, 0, RANGE},
                   {GAME_COMPLETE_NUM, 0, RANGE},
                   {WINNING_RATE, 0, RANGE},
                   {WINNING_RATE_CONTAIN_SECOND, 0, RANGE},
                   {MAX_FIRST_RENZOKU_NUM, 0, RANGE},
                   {CURRENT_FIRST_RENZOKU_NUM, 0, RANGE},
                   {FIRST_NUM, 0, RANGE},
                   {SECOND_NUM, 0, RANGE},
                   {NORMAL_NUM, 0, RANGE},
                   {LAST2_NUM, 0, RANGE},
                   {LAST1_NUM, 0, RANGE},
               },
               false) {}

bool Score::resetScore() {
    resetToDefaults();
    return true;
}

std::string Score::missingKeyText() const { return _("読み込みミス。項目がありません:"); }

}  // namespace talvane
