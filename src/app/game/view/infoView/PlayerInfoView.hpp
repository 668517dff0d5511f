// A seat's label: the player's name, pass count and the Joker mark in white bold text with a black outline,
// over a hidden background. The name turns yellow and larger while it is the seat's turn.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

class PlayerInfoView : public Sprite {
  public:
    static constexpr float FONT_SIZE_CREATED = 10.0f;
    static constexpr float FONT_SIZE_NORMAL = 11.0f;
    static constexpr float FONT_SIZE_TURN = 12.0f;
    // The Joker mark is smaller than the pass count: no wider than the label above it.
    static constexpr float FONT_SIZE_MARK = 8.5f;
    static constexpr uint32_t COLOR_NORMAL = 0xFFFFFF;
    static constexpr uint32_t COLOR_TURN = 0xFFFF00;
    static constexpr uint32_t BG_COLOR = 0x666666;

    PlayerInfoView();

    // The pass field reads "パス:{0}回"; against a known limit "パス:{0}/{1}回", or with "制限なし" when the
    // rules set none (limit -1).
    void setPassCountText(int passCount);
    // The limit the pass count is shown against; none: the count alone. Applies from the next text.
    void setPassLimit(std::optional<int> limit) { mPassLimit = limit; }
    // Turn style off, scale 1, rotation 0, name at (0, 0), pass count under it, background fitted and hidden.
    void updateInfo(const std::string& name, int passCount);
    // On: name yellow at size 12; off: white at size 11. The label stays centred on its pivot.
    void setTurn(bool val);
    bool isTurn() const { return mTurn; }
    // Puts the pivot at the centre of the label's current size.
    void centrePivot();

    const std::shared_ptr<TextField>& nameField() const { return mNameTF; }
    const std::shared_ptr<TextField>& passField() const { return mPassTF; }
    // The Joker mark under the pass count: "ジョーカー×{n}" in yellow while the seat is known to hold n
    // Jokers (0 hides it). Kept through updateInfo.
    void setJokerCount(int count);
    int jokerCount() const { return mJokerCount; }
    const std::shared_ptr<TextField>& jokerField() const { return mJokerTF; }

  private:
    void fitBackground();

    std::optional<int> mPassLimit;

    std::shared_ptr<Quad> mBg;
    std::shared_ptr<TextField> mNameTF, mPassTF, mJokerTF;
    int mJokerCount = 0;
    bool mTurn = false;
};

}  // namespace talvane
