// A named persistent store holding one JSON record (an object), shared by everyone who asks for the name.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/StorageBackend.hpp"

namespace talvane {

class SharedObject {
  public:
    // Where every store lives: an SQLite file path (":memory:" for a private in-memory database), or the
    // folder of the store files when the storage layer is built with that backend.
    // Drops all open stores; the next getLocal reads from the new location.
    static void setLocation(const std::string& path);
    static const std::string& location();

    // The store of that name, read on first use. A missing or unreadable record reads as an empty store.
    // The returned object lives until the next setLocation.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    // No field in the record.
    bool isEmpty() const { return mData.empty(); }
    // The record; always a JSON object.
    nlohmann::json& data() { return mData; }
    const nlohmann::json& data() const { return mData; }
    // Writes the record in one transaction. False when it could not be written.
    bool flush();
    // Empties the record and removes it from the file.
    void clear();

    const std::string& name() const { return mName; }

    SharedObject(std::string name, std::shared_ptr<StorageBackend> db);

  private:
    std::string mName;
    std::shared_ptr<StorageBackend> mDb;
    nlohmann::json mData = nlohmann::json::object();
};

}  // namespace talvane
