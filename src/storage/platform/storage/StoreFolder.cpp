// One file per store, replaced by rename.
#include "platform/storage/StoreFolder.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace talvane {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on the first call, so the hook can be set whatever the order in
// which other static objects are initialised.
std::function<void()>& changeHook() {
    static std::function<void()> hook;
    return hook;
}

// A record is usable when it is well-formed JSON whose value is an object. accept() parses without building
// the value, so a deeply nested damaged file cannot exhaust the stack here.
bool holdsObject(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{' && nlohmann::json::accept(text);
}

}  // namespace

StoreFolder::StoreFolder(std::string folder) : mFolder(std::move(folder)) {}

void StoreFolder::setChangeHook(std::function<void()> hook) {
    changeHook() = std::move(hook);
}

void StoreFolder::changed() {
    if (changeHook()) changeHook()();
}

std::string StoreFolder::fileNameFor(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: as a negative char, c >> 4 would index before the start of hex.
    for (unsigned char c : name) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-';
        if (safe) {
            out.push_back(static_cast<char>(c));
        } else {
            // '%' is itself escaped (to %25), which keeps the mapping one-to-one. Separators and
            // dots go too, so "a/b" becomes "a%2Fb.json" and cannot name another folder.
            out += {'%', hex[c >> 4], hex[c & 0xF]};
        }
    }
    return out + ".json";
}

std::string StoreFolder::recordPath(const std::string& name) const {
    return (fs::path(mFolder) / fileNameFor(name)).string();
}

bool StoreFolder::fail(const std::string& what) {
    mLastError = what;
    return false;
}

void StoreFolder::moveAside(const std::string& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = file + ".damaged-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (!ec) changed();
        return;
    }
}

std::optional<std::string> StoreFolder::read(const std::string& name) {
    const std::string file = recordPath(name);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail("cannot read " + file);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        fail("cannot read " + file);
        return std::nullopt;
    }
    std::string record = std::move(text).str();
    if (!holdsObject(record)) {
        fail("damaged record moved aside: " + file);
        moveAside(file);
        return std::nullopt;
    }
    return record;
}

bool StoreFolder::write(const std::string& name, const std::string& record) {
    std::error_code ec;
    fs::create_directories(mFolder, ec);
    if (ec) return fail("cannot make " + mFolder + ": " + ec.message());
    const std::string file = recordPath(name);
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot write " + temp);
        out.write(record.data(), static_cast<std::streamsize>(record.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return fail("cannot write " + temp);
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return fail("cannot replace " + file + ": " + ec.message());
    }
    changed();
    return true;
}

bool StoreFolder::remove(const std::string& name) {
    const std::string file = recordPath(name);
    std::error_code ec;
    const bool removed = fs::remove(file, ec);
    if (ec) return fail("cannot remove " + file + ": " + ec.message());
    if (removed) changed();
    return true;
}

}  // namespace talvane
