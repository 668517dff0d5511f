// talvane-console: the text front end of the engine. Reads command lines ("name p1 p2 ...", a parameter in
// double quotes may hold blanks), runs each through the engine and prints its message lines as "[e] ...", its
// prompts as
// "[eP] ..." and, with --json, the reply; a line it cannot split is answered "[c] ..." and not sent.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talvane {

class TalvaneGameEngine;

class Console {
  public:
    struct Options {
        std::string storePath;  // SQLite file of the stores; empty: the user's data folder
        bool readOnly = false;  // open the stores only to read them (no lock, nothing written)
        std::string lang;       // empty: the language of the environment's locale
        std::optional<uint32_t> aiSeed;
        bool json = false;
        std::string catalogueDir;  // empty: the assets next to the executable
    };
    // Longest command line taken as it is; the rest of a longer line is dropped.
    static constexpr size_t MAX_LINE = 64 * 1024;

    // Parses the command line; nothing (and a reason in error) for an unknown or malformed flag.
    static std::optional<Options> parseArgs(const std::vector<std::string>& args, std::string& error);
    // The stores file in the user's data folder; none, with the reason, when the environment names none.
    static std::optional<std::string> defaultStorePath(std::string& error);
    // Makes options.storePath absolute (the user's data folder when empty). False, with the reason, when
    // there is no usable path.
    static bool resolveStorePath(Options& options, std::string& error);
    static std::string usage();
    // The parameters of a command line (the text after the name and its blank): split at single blanks as
    // typed, except that a parameter opening with a double quote runs to its closing quote, blanks included,
    // with \" for a quote and \\ for a backslash inside. Nothing, and why in error, for a quote left open or
    // a closing quote not followed by a blank or the end.
    static std::optional<std::vector<std::string>> splitParams(const std::string& text, std::string& error);

    // Installs the catalogue and the stores' location, and makes the engine.
    explicit Console(Options options);
    ~Console();

    // Runs lines from in until "quit" or the end of input; answers the exit status (0).
    int run(std::istream& in, std::ostream& out);
    // Runs one line; false when it was "quit".
    bool runLine(const std::string& line, std::ostream& out);

  private:
    Options mOptions;
    std::unique_ptr<TalvaneGameEngine> mEngine;
};

}  // namespace talvane
