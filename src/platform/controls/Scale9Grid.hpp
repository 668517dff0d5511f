// The fixed borders of a nine-slice skin, in the texture's logical units: corners keep their size, edges
// stretch along one axis, the centre along both.
#pragma once

namespace talvane {

struct Scale9Grid {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const Scale9Grid&) const = default;
};

}  // namespace talvane
