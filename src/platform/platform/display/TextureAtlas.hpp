// Named regions of one texture, read from a JSON description:
//   {"image": "cards.png", "frames": {"S01MC": {"x": 0, "y": 0, "w": 120, "h": 180}, ...}}
// Frame rectangles are in pixels of the image.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Texture.hpp"

namespace talvane {

class TextureAtlas {
  public:
    // Null with a readable reason in `error` when the text is not such a description, a frame is malformed,
    // or the texture is missing. Frames outside the image are clipped to it.
    static std::shared_ptr<TextureAtlas> fromJson(std::shared_ptr<Texture> texture, const std::string& json,
                                                  std::string& error);
    // The file name the description names as its image ("" when it names none).
    static std::string imageNameOf(const std::string& json);

    TextureAtlas(std::shared_ptr<Texture> texture, std::map<std::string, std::shared_ptr<Texture>> frames)
        : mTexture(std::move(texture)), mFrames(std::move(frames)) {}

    // Null for an unknown name.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Every frame whose name starts with `prefix`, in name order.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    const std::shared_ptr<Texture>& texture() const { return mTexture; }

  private:
    std::shared_ptr<Texture> mTexture;
    std::map<std::string, std::shared_ptr<Texture>> mFrames;
};

}  // namespace talvane
