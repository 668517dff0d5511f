// The human's persisted score records (store "Score"), updated when a game completes.
#pragma once

#include "playingcards/setting/DicStore.hpp"

namespace talvane {

// Names the score keys and gives typed access to a DicStore that holds them. The constructor is
// private, so the instance is reached through i(), which also loads the record or brings it up to
// date.
class Score : public DicStore {
  public:
    static constexpr const char* TOTAL_SCORE = "tScore";
    static constexpr const char* TOTAL_SCORE_BEST = "tScoreB";
    static constexpr const char* IS_TOTAL_SCORE_UPDATING = "tScoreBU";
    static constexpr const char* GAME_COMPLETE_NUM = "compNum";
    static constexpr const char* WINNING_RATE = "winRate";
    static constexpr const char* WINNING_RATE_CONTAIN_SECOND = "winRateC2";
    static constexpr const char* MAX_FIRST_RENZOKU_NUM = "mdrNum";
    static constexpr const char* CURRENT_FIRST_RENZOKU_NUM = "cmdrNum";
    static constexpr const char* FIRST_NUM = "fstNum";
    static constexpr const char* SECOND_NUM = "sndNum";
    static constexpr const char* NORMAL_NUM = "norNum";
    static constexpr const char* LAST2_NUM = "la2Num";
    static constexpr const char* LAST1_NUM = "la1Num";

    static Score& i();
    static void resetInstance();

    // Stays a double, unlike the int32_t getters of the rules and settings, because scores may go
    // up to 2^53 - 1 and a cast to 32 bits could not hold them.
    double get(std::string_view key) const { return getValue(key); }
    bool resetScore();

  private:
    Score();
    std::string missingKeyText() const override;
};

}  // namespace talvane
