// Score keys; all default to 0 and accept any number.
#include "playingcards/setting/Score.hpp"

#include <memory>

#include "common/gettext/GetText.hpp"

namespace talvane {

namespace {
std::unique_ptr<Score>& instance() {
    static std::unique_ptr<Score> s;
    return s;
}
}  // namespace

Score& Score::i() {
    auto& s = instance();
    if (!s) {
        s.reset(new Score());
        s->load();
    }
    return *s;
}

void Score::resetInstance() { instance().reset(); }

Score::Score()
    : DicStore("Score",
               {
                   {TOTAL_SCORE, 0, std::nullopt},
                   {TOTAL_SCORE_BEST, 0, std::nullopt},
                   {IS_TOTAL_SCORE_UPDATING, 0, std::nullopt},
                   {GAME_COMPLETE_NUM, 0, std::nullopt},
                   {WINNING_RATE, 0, std::nullopt},
                   {WINNING_RATE_CONTAIN_SECOND, 0, std::nullopt},
                   {MAX_FIRST_RENZOKU_NUM, 0, std::nullopt},
                   {CURRENT_FIRST_RENZOKU_NUM, 0, std::nullopt},
                   {FIRST_NUM, 0, std::nullopt},
                   {SECOND_NUM, 0, std::nullopt},
                   {NORMAL_NUM, 0, std::nullopt},
                   {LAST2_NUM, 0, std::nullopt},
                   {LAST1_NUM, 0, std::nullopt},
               },
               false) {}

bool Score::resetScore() {
    resetToDefaults();
    return true;
}

std::string Score::missingKeyText() const { return _("読み込みミス。項目がありません:"); }

}  // namespace talvane
