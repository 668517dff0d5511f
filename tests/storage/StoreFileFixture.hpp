// Fixture for tests on a real stores file: a fresh folder per test, short busy waits, raw access to the file
// (records, kept records, bytes) the way another program or a recovering player would see it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "storage/SharedObject.hpp"
#include "storage/StorageStatus.hpp"

namespace talvane::test {

namespace fs = std::filesystem;

struct KeptRecord {
    std::string name, reason, record;
};

class StoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mRoot = fs::temp_directory_path() /
                ("talvane-storage-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
        mPath = (mRoot / "stores.db").string();
        SharedObject::setBusyWaits({100, 20});
        StorageStatus::setReporter([this](const std::string& line) { mReported.push_back(line); });
        SharedObject::setLocation(mPath);
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& line : mReported)
                std::cout << "  reported: " << line << "\n";
        }
        SharedObject::setLocation(":memory:");
        SharedObject::setBusyWaits({});
        StorageStatus::setReporter(nullptr);
        std::error_code ec;
        fs::permissions(mRoot, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(mRoot, ec);
    }

    // Stores a raw record text under name, as a damaged or older file might hold it; closes the file.
    void putRaw(const std::string& name, const std::string& record) {
        SharedObject::setLocation(":memory:");
        StorageDatabase db(mPath);
        ASSERT_TRUE(db.write(name, record)) << db.lastError();
    }
    // A score record with compNum 37 and tScore 500 in a closed file.
    void seedScore() { putRaw("Score", R"({"mDic":{"compNum":37,"tScore":500}})"); }

    // Runs SQL on the file through a connection of its own; the first column of each row.
    std::vector<std::string> query(const std::string& path, const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const void* b = sqlite3_column_blob(st, 0);
                    rows.emplace_back(b ? static_cast<const char*>(b) : "",
                                      static_cast<size_t>(sqlite3_column_bytes(st, 0)));
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    }
    std::vector<KeptRecord> kept(const std::string& path) {
        const auto names = query(path, "SELECT name FROM kept_records ORDER BY id");
        const auto reasons = query(path, "SELECT reason FROM kept_records ORDER BY id");
        const auto records = query(path, "SELECT record FROM kept_records ORDER BY id");
        std::vector<KeptRecord> out;
        for (size_t i = 0; i < names.size() && i < reasons.size() && i < records.size(); ++i)
            out.push_back({names[i], reasons[i], records[i]});
        return out;
    }
    std::optional<std::string> stored(const std::string& path, const std::string& name) {
        const auto rows = query(path, "SELECT record FROM stores WHERE name = '" + name + "'");
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }

    static std::string bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeBytes(const fs::path& p, const std::string& data) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << data;
    }
    // The names in the folder other than the stores file itself, its WAL files and its lock.
    std::vector<std::string> otherFiles() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(mRoot)) {
            const std::string n = e.path().filename().string();
            if (n != "stores.db" && n != "stores.db-wal" && n != "stores.db-shm" && n != "stores.db-journal")
                out.push_back(n);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path mRoot;
    std::string mPath;
    std::vector<std::string> mReported;
};

}  // namespace talvane::test
