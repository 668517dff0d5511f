// A test-only SQLite VFS over the default one that fails on demand: opening the database file (as an
// unreadable file does), opening anything for writing (as a read-only file or folder does), or every write
// (as a full disk does). Installed as the default VFS for the life of the object, so the stores use it
// without knowing.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace talvane::test {

struct VfsFaults {
    bool failOpen = false;           // the main database file cannot be opened at all
    bool failReadWriteOpen = false;  // no file can be opened for writing
    bool failWrite = false;          // every write answers "disk full"
};

class FaultyVfs {
  public:
    static inline VfsFaults faults;

    FaultyVfs() {
        faults = VfsFaults();
        sBase = sqlite3_vfs_find(nullptr);
        std::memcpy(&mVfs, sBase, sizeof(sqlite3_vfs));
        mVfs.zName = "talvane-faulty";
        mVfs.szOsFile = static_cast<int>(sizeof(File)) + sBase->szOsFile;
        mVfs.xOpen = &open;
        mVfs.pNext = nullptr;
        sqlite3_vfs_register(&mVfs, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&mVfs);
        sqlite3_vfs_register(sBase, 1);
        faults = VfsFaults();
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static inline sqlite3_vfs* sBase = nullptr;
    static inline sqlite3_io_methods sMethods{};

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        f->base.pMethods = nullptr;
        if (faults.failOpen && (flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        if (faults.failReadWriteOpen && (flags & SQLITE_OPEN_READWRITE)) return SQLITE_CANTOPEN;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = sBase->xOpen(sBase, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        const sqlite3_io_methods* m = f->real->pMethods;
        sMethods = sqlite3_io_methods{
            m->iVersion,
            [](sqlite3_file* x) {
                const int rc = real(x)->pMethods->xClose(real(x));
                x->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
                return real(x)->pMethods->xRead(real(x), b, n, o);
            },
            [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
                return faults.failWrite ? SQLITE_FULL : real(x)->pMethods->xWrite(real(x), b, n, o);
            },
            [](sqlite3_file* x, sqlite3_int64 s) { return real(x)->pMethods->xTruncate(real(x), s); },
            [](sqlite3_file* x, int fl) {
                return faults.failWrite ? SQLITE_FULL : real(x)->pMethods->xSync(real(x), fl);
            },
            [](sqlite3_file* x, sqlite3_int64* s) { return real(x)->pMethods->xFileSize(real(x), s); },
            [](sqlite3_file* x, int l) { return real(x)->pMethods->xLock(real(x), l); },
            [](sqlite3_file* x, int l) { return real(x)->pMethods->xUnlock(real(x), l); },
            [](sqlite3_file* x, int* r) { return real(x)->pMethods->xCheckReservedLock(real(x), r); },
            [](sqlite3_file* x, int op, void* a) { return real(x)->pMethods->xFileControl(real(x), op, a); },
            [](sqlite3_file* x) { return real(x)->pMethods->xSectorSize(real(x)); },
            [](sqlite3_file* x) { return real(x)->pMethods->xDeviceCharacteristics(real(x)); },
            [](sqlite3_file* x, int p, int s, int e, void volatile** out) {
                return real(x)->pMethods->xShmMap(real(x), p, s, e, out);
            },
            [](sqlite3_file* x, int o, int n, int fl) {
                return real(x)->pMethods->xShmLock(real(x), o, n, fl);
            },
            [](sqlite3_file* x) { real(x)->pMethods->xShmBarrier(real(x)); },
            [](sqlite3_file* x, int d) { return real(x)->pMethods->xShmUnmap(real(x), d); },
            [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
                return real(x)->pMethods->xFetch(real(x), o, n, p);
            },
            [](sqlite3_file* x, sqlite3_int64 o, void* p) {
                return real(x)->pMethods->xUnfetch(real(x), o, p);
            },
        };
        // The unix files are of version 3; memory-mapped reads are left to the real file as well.
        f->base.pMethods = &sMethods;
        return SQLITE_OK;
    }

    sqlite3_vfs mVfs{};
};

}  // namespace talvane::test
