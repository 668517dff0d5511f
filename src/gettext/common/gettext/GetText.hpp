// Process-wide message catalogue: Japanese source texts, translated through an MO catalogue on
// devices whose language is not Japanese.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace talvane {

class GetText {
  public:
    // Stores the language and installs the catalogue "<lang>.mo" (else "en.mo") from catalogueDir;
    // "ja" reads nothing. A language that is not a plain code (letters, digits, '_', '-') takes "en.mo".
    // A missing or damaged catalogue installs nothing; lookups then answer the empty text.
    // Any earlier catalogue is dropped first.
    static void init(const std::string& lang, const std::string& catalogueDir);
    // Installs a catalogue from bytes already in memory (same rules as init).
    static void initFromBytes(const std::string& lang, const std::string& moBytes);

    // The text to show for id: id itself for "ja", the translation when the catalogue holds one,
    // otherwise the empty text.
    static std::string _(const std::string& id);

    static const std::string& language();
    static bool hasCatalogue();
    static const std::map<std::string, std::string>& info();
    static const std::string& charset();

    // Back to the state before any init: language "ja", no catalogue.
    static void reset();

  private:
    struct State;
    static State& state();
    // Parses moBytes and keeps its translations, header fields and charset; a damaged file keeps none.
    static void install(const std::string& moBytes);
};

// Forwards to GetText::_.
std::string _(const std::string& str);

}  // namespace talvane
