// One running program per stores file: an advisory lock on "<file>.lock" beside it (beside the file a
// symbolic link names), held while this object lives and released by the kernel when the process ends in any
// way (a crash included).
#pragma once

#include <string>

namespace talvane {

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the stores file at storePath (an absolute path). False, with a line for the player
    // in error, when another program holds it or the lock file cannot be made. True without holding anything
    // when the folder cannot be written (a read-only folder or file system): the stores only read there.
    bool acquire(const std::string& storePath, std::string& error);
    void release();
    bool held() const { return mFd >= 0; }

    // The lock file of a stores file: beside the file itself, whatever link names it, so that every name of
    // one file shares one lock.
    static std::string lockPathFor(const std::string& storePath);

  private:
    int mFd = -1;
};

}  // namespace talvane
