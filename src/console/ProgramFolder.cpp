// ProgramFolder: the program's path from the process's link to its executable.
#include "console/ProgramFolder.hpp"

#include <filesystem>
#include <system_error>

namespace talvane {

std::string ProgramFolder::executableFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !program.is_absolute()) return {};
    return program.parent_path().string() + "/";
}

}  // namespace talvane
