// Process-wide message catalogue: Japanese source texts, translated through an MO catalogue on
// devices whose language is not Japanese, with the English catalogue and then the source text behind it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace talvane {

class GetText {
  public:
    // Stores the language and installs the catalogue "<lang>.mo" (else "en.mo") from catalogueDir, and
    // "en.mo" as the fallback; "ja" reads nothing. A language that is not a plain code (letters, digits,
    // '_', '-') takes "en.mo". A missing or damaged catalogue installs nothing. Any earlier catalogue is
    // dropped first. Answers one line per catalogue that should have been read but is damaged or cannot be
    // read (naming the file and what is shown instead); a language without a catalogue of its own is not a
    // problem (English stands in for it).
    static std::vector<std::string> init(const std::string& lang, const std::string& catalogueDir);
    // Installs catalogues from bytes already in memory (same rules as init): `moBytes` for the language,
    // `englishMoBytes` (may be empty) as the fallback.
    static void initFromBytes(const std::string& lang, const std::string& moBytes,
                              const std::string& englishMoBytes = std::string());

    // The text to show for id: id itself for "ja"; otherwise the language's non-empty translation, else
    // the English one, else id itself. An id made only of blanks (spacing that balances Japanese
    // punctuation) falls back to the empty text instead, as the English catalogue leaves such texts out.
    static std::string _(const std::string& id);

    static const std::string& language();
    // Whether the language's own catalogue (or English standing in for it) is installed.
    static bool hasCatalogue();
    static const std::map<std::string, std::string>& info();
    static const std::string& charset();

    // Back to the state before any init: language "ja", no catalogue.
    static void reset();

  private:
    struct State;
    static State& state();
    // Parses moBytes and keeps its translations, header fields and charset; a damaged file keeps none and
    // answers the parser's reason (empty when installed).
    static std::string install(const std::string& moBytes);
    // Parses moBytes as the English fallback; a damaged file installs none (the reason, as install).
    static std::string installEnglish(const std::string& moBytes);
};

// Forwards to GetText::_.
std::string _(const std::string& str);

}  // namespace talvane
