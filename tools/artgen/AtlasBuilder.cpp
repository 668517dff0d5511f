// Row packing in insertion order: generators add frames of one size together, so rows come out full and tidy.
#include "AtlasBuilder.hpp"

#include "FastPng.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace talvane {

// The cap makes rows wrap before they pass MAX_SIDE, whatever width the caller asks for.
AtlasBuilder::AtlasBuilder(std::string name, int rowWidth)
    : mName(std::move(name)), mRowWidth(std::min(rowWidth, MAX_SIDE)) {}

void AtlasBuilder::add(std::string frameName, SurfacePtr image) {
    mFrames.push_back(Frame{std::move(frameName), std::move(image)});
}

bool AtlasBuilder::write(const std::string& dir, std::string* why) const {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    std::set<std::string> names;
    std::vector<std::pair<int, int>> at;
    int x = 0, y = 0, rowHeight = 0, sheetW = 0, sheetH = 0;
    for (const Frame& f : mFrames) {
        if (!names.insert(f.name).second) return fail(mName + ": the frame " + f.name + " is added twice");
        const int w = cairo_image_surface_get_width(f.image.get());
        const int h = cairo_image_surface_get_height(f.image.get());
        if (x > 0 && x + w > mRowWidth) {
            x = 0;
            y += rowHeight + PADDING;
            rowHeight = 0;
        }
        at.emplace_back(x, y);
        sheetW = std::max(sheetW, x + w);
        sheetH = std::max(sheetH, y + h);
        rowHeight = std::max(rowHeight, h);
        x += w + PADDING;
    }
    if (sheetW > MAX_SIDE || sheetH > MAX_SIDE) {
        return fail(mName + ": the sheet would be " + std::to_string(sheetW) + " x " +
                    std::to_string(sheetH) + " pixels, more than " + std::to_string(MAX_SIDE));
    }
    if (mFrames.empty()) return fail(mName + ": no frames");

    SurfacePtr sheet = makeImage(sheetW, sheetH);
    ContextPtr cr = makeContext(sheet.get());
    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    for (size_t i = 0; i < mFrames.size(); ++i) {
        const Frame& f = mFrames[i];
        cairo_set_source_surface(cr.get(), f.image.get(), at[i].first, at[i].second);
        cairo_paint(cr.get());
        frames[f.name] = {{"x", at[i].first},
                          {"y", at[i].second},
                          {"w", cairo_image_surface_get_width(f.image.get())},
                          {"h", cairo_image_surface_get_height(f.image.get())}};
    }
    cairo_surface_flush(sheet.get());
    const std::string png = dir + "/" + mName + ".png";
    if (!FastPng::write(sheet.get(), png, why)) return false;
    nlohmann::ordered_json doc = {{"image", mName + ".png"}, {"frames", frames}};
    const std::string jsonPath = dir + "/" + mName + ".json";
    std::ofstream out(jsonPath, std::ios::trunc);
    out << doc.dump(1) << "\n";
    if (!out) return fail("cannot write " + jsonPath);
    return true;
}

}  // namespace talvane
