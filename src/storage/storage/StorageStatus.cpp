// The process-wide storage status, its listeners and its report line.
#include "storage/StorageStatus.hpp"

#include <cstdio>
#include <map>
#include <set>

namespace talvane {

namespace {

struct State {
    StorageStatus::Saving saving = StorageStatus::Saving::OK;
    std::string detail;
    std::vector<std::string> kept;
    std::set<std::string> keptStores;
    unsigned revision = 0;
    int nextId = 1;
    std::map<int, std::function<void()>> listeners;
    std::function<void(const std::string&)> reporter;
    // Lines already reported, so a retry that fails the same way is not repeated.
    std::set<std::string> reported;
};

State& state() {
    static State s;
    return s;
}

void report(const std::string& line) {
    State& s = state();
    if (!s.reported.insert(line).second) return;
    if (s.reporter)
        s.reporter(line);
    else
        std::fprintf(stderr, "talvane: %s\n", line.c_str());
}

void changed() {
    State& s = state();
    ++s.revision;
    // A listener may remove itself (or another) while it runs.
    const auto listeners = s.listeners;
    for (const auto& [id, listener] : listeners) {
        if (s.listeners.count(id)) listener();
    }
}

const char* savingText(StorageStatus::Saving saving) {
    switch (saving) {
        case StorageStatus::Saving::BUSY:
            return "saving is paused, the file is in use by another program";
        case StorageStatus::Saving::READ_ONLY:
            return "progress is not being saved, the file can only be read";
        case StorageStatus::Saving::NOT_PERMITTED:
            return "progress is not being saved, the file may not be read";
        case StorageStatus::Saving::WRITE_FAILED:
            return "progress is not being saved, writing failed";
        case StorageStatus::Saving::UNUSABLE:
            return "progress is not being saved, the location is not usable";
        case StorageStatus::Saving::OK:
            break;
    }
    return "";
}

}  // namespace

StorageStatus::Saving StorageStatus::saving() {
    return state().saving;
}

const std::string& StorageStatus::savingDetail() {
    return state().detail;
}

const std::vector<std::string>& StorageStatus::keptAside() {
    return state().kept;
}

unsigned StorageStatus::revision() {
    return state().revision;
}

void StorageStatus::setSaving(Saving saving, const std::string& detail) {
    State& s = state();
    if (s.saving == saving && s.detail == detail) return;
    s.saving = saving;
    s.detail = saving == Saving::OK ? std::string() : detail;
    if (saving == Saving::OK) {
        // A later failure of the same kind is news again.
        s.reported.clear();
        report("progress is being saved again");
    } else {
        report(std::string(savingText(saving)) + ": " + detail);
    }
    changed();
}

bool StorageStatus::keptAsideFrom(const std::string& name) {
    return state().keptStores.count(name) != 0;
}

void StorageStatus::addKeptAside(const std::string& description, const std::string& store) {
    state().kept.push_back(description);
    if (!store.empty()) state().keptStores.insert(store);
    report("kept aside: " + description);
    changed();
}

void StorageStatus::reset() {
    State& s = state();
    if (s.saving == Saving::OK && s.kept.empty()) return;
    s.saving = Saving::OK;
    s.detail.clear();
    s.kept.clear();
    s.keptStores.clear();
    s.reported.clear();
    changed();
}

int StorageStatus::addListener(std::function<void()> listener) {
    State& s = state();
    s.listeners.emplace(s.nextId, std::move(listener));
    return s.nextId++;
}

void StorageStatus::removeListener(int id) {
    state().listeners.erase(id);
}

void StorageStatus::setReporter(std::function<void(const std::string&)> reporter) {
    state().reporter = std::move(reporter);
}

}  // namespace talvane
