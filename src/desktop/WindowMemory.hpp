// The window's place between runs: its position, size and fullscreen state, kept as one record of the
// stores ("window"). A record that is missing or does not read as a sane window gives nothing back, so a
// damaged record costs only the remembered place.
#pragma once

#include <optional>

namespace talvane {

class WindowMemory {
  public:
    static constexpr const char* STORE_NAME = "window";

    struct Record {
        std::optional<int> x, y;  // top-left corner in desktop coordinates; none: centred
        int width = 0, height = 0;
        bool fullscreen = false;
        bool operator==(const Record&) const = default;
    };

    // The remembered record of the current stores; none when there is none or it is unusable.
    static std::optional<Record> load();
    // Replaces the record and writes it; false when the stores could not be written.
    static bool save(const Record& record);
};

}  // namespace talvane
