// libasound's own error lines ("ALSA lib ..."), which it prints to stderr while SDL probes for a sound
// device that the machine does not have. quiet() routes them here: while the device is being looked for
// they are kept, not printed; once sound plays, they are printed again (a real fault of a working device),
// as one "talvane: ALSA: ..." line each. Nothing happens where libasound is not installed.
#pragma once

#include <string>

namespace talvane {

class AlsaMessages {
  public:
    // Installs the handler (once; later calls only switch back to keeping).
    static void quiet();
    // Called once the device is open: later lines are printed.
    static void passThrough();
    // The last line kept while quiet; empty when none.
    static std::string lastKept();
    // Whether the kernel lists a sound card (/proc/asound/cards names one).
    static bool soundCardPresent();
};

}  // namespace talvane
