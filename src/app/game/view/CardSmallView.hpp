// One card of the table grid (40 x 60 units at its base scale). Ordinary cards use the small textures; the
// Jokers use the large Joker textures scaled down. Gray darkens the whole card with a brightness filter.
#pragma once

#include <string>

#include "game/view/CardView.hpp"

namespace talvane {

class CardSmallView : public CardView {
  public:
    static constexpr float GRAY_BRIGHTNESS = -0.15f;

    CardSmallView() = default;

    void createView(const std::string& cardStr, const TextureLookup& textures);
    void retexture(const TextureLookup& textures) override;
    // As setGray, and the brightness filter is on while gray.
    void setGray(bool val);
    // Face down, gray off (filter removed), rotation 0, base scale.
    void reset() override;
};

}  // namespace talvane
