// The human's persisted score records (store "Score"), updated when a game completes.
#pragma once

#include "playingcards/setting/DicStore.hpp"

namespace talvane {

class Score : public DicStore {
  public:
    // The keys. Arrays, so that each has one address in every translation unit (DicStore finds its own
    // constants by address).
    static constexpr char TOTAL_SCORE[] = "tScore";
    static constexpr char TOTAL_SCORE_BEST[] = "tScoreB";
    static constexpr char IS_TOTAL_SCORE_UPDATING[] = "tScoreBU";
    static constexpr char GAME_COMPLETE_NUM[] = "compNum";
    static constexpr char WINNING_RATE[] = "winRate";
    static constexpr char WINNING_RATE_CONTAIN_SECOND[] = "winRateC2";
    static constexpr char MAX_FIRST_RENZOKU_NUM[] = "mdrNum";
    static constexpr char CURRENT_FIRST_RENZOKU_NUM[] = "cmdrNum";
    static constexpr char FIRST_NUM[] = "fstNum";
    static constexpr char SECOND_NUM[] = "sndNum";
    static constexpr char NORMAL_NUM[] = "norNum";
    static constexpr char LAST2_NUM[] = "la2Num";
    static constexpr char LAST1_NUM[] = "la1Num";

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
