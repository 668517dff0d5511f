// The single-instance lock: flock(2) on a small file beside the stores, opened close-on-exec so that programs
// started from the game (a browser) never inherit it.
#include "storage/InstanceLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "storage/DataLocation.hpp"

namespace talvane {

std::string InstanceLock::lockPathFor(const std::string& storePath) {
    return DataLocation::resolved(storePath) + ".lock";
}

InstanceLock::~InstanceLock() {
    release();
}

bool InstanceLock::acquire(const std::string& storePath, std::string& error) {
    release();
    if (storePath == ":memory:") return true;  // private to this process
    const std::string path = lockPathFor(storePath);
    std::error_code made;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, made);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Why the lock file could not be made; the retry below (flock works as well on a file opened only for
    // reading, as a lock file already present in a read-only folder is) must not replace it.
    const int why = fd < 0 ? errno : 0;
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A folder that may only be read cannot hold the lock, and nobody can write the stores in it either:
        // they run read-only and say so themselves. So does a folder that does not exist and cannot be made.
        const std::string folder = parent.empty() ? std::string(".") : parent.string();
        const bool folderUnwritable = ::access(folder.c_str(), W_OK) != 0;
        const bool cannotMakeFolder =
            why == ENOENT && made &&
            (made.value() == EROFS || made.value() == EACCES || made.value() == EPERM);
        if (why == EROFS || ((why == EACCES || why == EPERM) && folderUnwritable) || cannotMakeFolder)
            return true;
        error = "cannot make the lock file \"" + path + "\": " + std::strerror(why);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            error = "another Talvane is already running with the data in \"" + storePath +
                    "\"; close it first (the console may still read with --read-only)";
        else
            error = "cannot lock \"" + path + "\": " + std::strerror(why);
        return false;
    }
    mFd = fd;
    return true;
}

void InstanceLock::release() {
    if (mFd < 0) return;
    ::close(mFd);
    mFd = -1;
}

}  // namespace talvane
