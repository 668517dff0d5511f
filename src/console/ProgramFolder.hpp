// The folder of the running program, read from the process's own link (/proc/self/exe), so that a front end
// without a windowing backend finds the files installed beside it.
#pragma once

#include <string>

namespace talvane {

class ProgramFolder {
  public:
    // The folder holding the program, absolute and ending in "/"; empty when the system cannot tell.
    static std::string executableFolder();
};

}  // namespace talvane
