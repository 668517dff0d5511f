// The backend the stores are kept in, chosen when the storage layer is built: one SQLite file
// (StorageDatabase, the desktop), or one file per store in a folder (StoreFolder, with TALVANE_STORAGE_FILES:
// the web page).
#pragma once

#ifdef TALVANE_STORAGE_FILES
#include "storage/StoreFolder.hpp"
namespace talvane {
using StorageBackend = StoreFolder;
}
#else
#include "storage/StorageDatabase.hpp"
namespace talvane {
using StorageBackend = StorageDatabase;
}
#endif
