// Packs named images into one sheet and writes it as <name>.png with the description <name>.json:
// {"image": "<name>.png", "frames": {"NAME": {"x":..,"y":..,"w":..,"h":..}}} in pixels of the sheet.
#pragma once

#include <string>
#include <vector>

#include "CairoPtr.hpp"

namespace talvane {

class AtlasBuilder {
  public:
    static constexpr int MAX_SIDE = 4096;
    static constexpr int PADDING = 2;  // transparent pixels between frames, so filtering never bleeds

    // `rowWidth` is the widest a row of frames may grow, in pixels (at most MAX_SIDE).
    AtlasBuilder(std::string name, int rowWidth);

    // Takes the image; frames are laid out in rows in the order added.
    void add(std::string frameName, SurfacePtr image);

    // Writes both files into `dir`. False, with the reason in `why`, when the sheet would exceed MAX_SIDE,
    // a frame name repeats, or a file cannot be written.
    bool write(const std::string& dir, std::string* why) const;

    const std::string& name() const { return mName; }

  private:
    struct Frame {
        std::string name;
        SurfacePtr image;
        int x = 0, y = 0;
    };

    std::string mName;
    int mRowWidth;
    std::vector<Frame> mFrames;
};

}  // namespace talvane
