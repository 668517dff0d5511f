// Console: argument parsing, language and store set-up, the read-run-print loop.
#include "console/Console.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <istream>
#include <ostream>

#include "common/gettext/GetText.hpp"
#include "console/ProgramFolder.hpp"
#include "platform/services/DeviceLanguage.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/JsonCmd.hpp"
#include "storage/DataLocation.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {

std::string Console::usage() {
    return "usage: talvane-console [--store FILE] [--read-only] [--lang CODE] [--ai-seed N] [--json]\n"
           "  --read-only opens the stores only to read them, even while the game runs;\n"
           "  reads commands from standard input: a command name and parameters separated by single spaces;\n"
           "  a parameter in double quotes may hold spaces (d 0 \"D06 C08\"), with \\\" for a quote and \\\\ "
           "for a\n"
           "  backslash inside; a blank line does nothing; quit or the end of input leaves.\n";
}

std::optional<Console::Options> Console::parseArgs(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as a flag. It is taken even when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--store") {
            if (!value(o.storePath)) return std::nullopt;
            if (o.storePath.empty()) {
                error = "--store needs a file";
                return std::nullopt;
            }
        } else if (a == "--read-only") {
            o.readOnly = true;
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.catalogueDir)) return std::nullopt;
        } else if (a == "--ai-seed") {
            std::string v;
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            // strtoull reports overflow only through errno and never clears it, so an old error
            // would otherwise refuse a good number.
            errno = 0;
            unsigned long long n = std::strtoull(v.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the number round, hence the test for '-'.
            // "12x" fails because end stops at the x, and 4294967296 fails the 32-bit limit.
            if (v.empty() || *end != '\0' || errno != 0 || n > UINT32_MAX || v[0] == '-') {
                error = "--ai-seed needs a number from 0 to 4294967295";
                return std::nullopt;
            }
            o.aiSeed = static_cast<uint32_t>(n);
        } else if (a == "--json") {
            o.json = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

std::optional<std::string> Console::defaultStorePath(std::string& error) {
    auto folder = DataLocation::folderFromEnvironment(error);
    if (!folder) {
        error += "; give the stores file with --store FILE";
        return std::nullopt;
    }
    // Joined without a separator, so the folder must end with one.
    return *folder + DataLocation::DATABASE_FILE;
}

// ":memory:" is SQLite's name for a database in memory and must stay as typed; made absolute, it
// would name a file. On failure the options are left unchanged.
bool Console::resolveStorePath(Options& options, std::string& error) {
    std::optional<std::string> path = options.storePath.empty() ? defaultStorePath(error)
                                      : options.storePath == ":memory:"
                                          ? options.storePath
                                          : DataLocation::absolute(options.storePath, error);
    if (!path) return false;
    options.storePath = *path;
    return true;
}

Console::Console(Options options) : mOptions(std::move(options)) {
    const std::string lang =
        mOptions.lang.empty() ? DeviceLanguage::resolve(DeviceLanguage::environmentLocales()) : mOptions.lang;
    std::string dir = mOptions.catalogueDir;
    if (dir.empty()) {
        std::string nextToExe = ProgramFolder::executableFolder() + "assets";
        dir = std::filesystem::exists(nextToExe + "/en.mo") ? nextToExe
                                                            : std::string(TALVANE_ASSET_DIR_DEFAULT);
    }
    for (const std::string& problem : GetText::init(lang, dir))
        std::cerr << "talvane-console: " << problem << "\n";
    // An unresolved (empty) path opens nothing and says so: the stores are never put somewhere unasked.
    SharedObject::setLocation(mOptions.storePath, mOptions.readOnly ? SharedObject::Access::READ_ONLY
                                                                    : SharedObject::Access::READ_WRITE);
    mEngine = std::make_unique<TalvaneGameEngine>(TalvaneGameEngine::defaultClock(),
                                                  mOptions.aiSeed
                                                      ? TalvaneGameEngine::seededUniform(*mOptions.aiSeed)
                                                      : TalvaneGameEngine::defaultUniform());
}

// Defined here because destroying the unique_ptr needs the complete engine type, which the header
// only declares.
Console::~Console() = default;

std::optional<std::vector<std::string>> Console::splitParams(const std::string& text, std::string& error) {
    std::vector<std::string> out;
    size_t i = 0;
    while (true) {
        std::string param;
        if (i < text.size() && text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
                    param += text[i++];
                } else {
                    param += c;
                }
            }
            if (!closed) {
                error = "parameter " + std::to_string(out.size() + 1) + ": the quote is not closed";
                return std::nullopt;
            }
            if (i < text.size() && text[i] != ' ') {
                error = "parameter " + std::to_string(out.size() + 1) +
                        ": a closing quote must end the parameter";
                return std::nullopt;
            }
        } else {
            const size_t next = std::min(text.find(' ', i), text.size());
            param = text.substr(i, next - i);
            i = next;
        }
        out.push_back(std::move(param));
        if (i >= text.size()) break;
        ++i;  // the single blank after the parameter
    }
    return out;
}

bool Console::runLine(const std::string& rawLine, std::ostream& out) {
    std::string line = rawLine.size() > MAX_LINE ? rawLine.substr(0, MAX_LINE) : rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return true;
    if (line == "quit") return false;
    const size_t sp = line.find(' ');
    const std::string name = line.substr(0, sp);
    const std::string params = sp == std::string::npos ? std::string() : line.substr(sp + 1);
    JsonCmd cmd;
    cmd.cmd = name;
    if (sp != std::string::npos) {
        std::string error;
        auto split = splitParams(params, error);
        if (!split) {
            out << "[c] " << error << "\n";
            out.flush();
            return true;
        }
        for (std::string& p : *split)
            cmd.params.push_back(std::move(p));
    }
    mEngine->recvCmd(cmd);
    for (const std::string& m : cmd.messages)
        out << "[e] " << m << "\n";
    for (const std::string& p : cmd.prompts)
        out << "[eP] " << p << "\n";
    if (mOptions.json)
        out << "[r] " << cmd.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out.flush();
    return true;
}

int Console::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (!runLine(line, out)) break;
    }
    return 0;
}

}  // namespace talvane
