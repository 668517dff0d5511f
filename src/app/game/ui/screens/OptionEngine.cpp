// OptionEngine: the store commands of the option screens, through an engine client without a table.
#include "game/ui/screens/OptionEngine.hpp"

#include "game/TableEngine.hpp"

namespace talvane {

namespace {

TableEngine::Store tableStore(OptionEngine::Store store) {
    switch (store) {
        case OptionEngine::Store::Rule:
            return TableEngine::Store::Rule;
        case OptionEngine::Store::Setting:
            return TableEngine::Store::Setting;
        case OptionEngine::Store::Score:
            break;
    }
    return TableEngine::Store::Score;
}

}  // namespace

OptionEngine::OptionEngine(Store store)
    : mStore(store), mEngine(TableEngine::withoutTable([](const JsonCmd& cmd) {
          if (sObserver) sObserver(cmd);
      })) {}

// Defined here because the header only forward-declares TalvaneGameEngine, and unique_ptr needs
// the complete type to delete it.
OptionEngine::~OptionEngine() = default;

double OptionEngine::get(const std::string& key) {
    return mEngine->get(tableStore(mStore), key);
}

bool OptionEngine::set(const std::string& key, int value) {
    return mEngine->set(tableStore(mStore), key, value);
}

bool OptionEngine::reset() {
    return mEngine->reset(tableStore(mStore));
}

}  // namespace talvane
