// Reader of GNU gettext MO catalogues: message ids, their translations and the header fields.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace talvane {

class Parser {
  public:
    static constexpr const char* ERROR_INVALID_FILE = "Invalid file";
    static constexpr const char* ERROR_CORRUPT_FILE = "File is corrupt";

    struct Result {
        bool ok = false;
        // ERROR_INVALID_FILE (unknown magic number) or ERROR_CORRUPT_FILE (a table or string outside the
        // buffer); empty when ok.
        std::string error;
        // Every message id mapped to its translation, the header under the empty id. For plural entries
        // both sides are their first (singular) form.
        std::map<std::string, std::string> translation;
        // Header field names in lower case mapped to the rest of their line, leading space included.
        std::map<std::string, std::string> info;
        // What the content-type header names after "charset="; empty when it names nothing.
        std::string charset;
    };

    // Reads a whole MO file of either byte order. Never reads outside `bytes`; strings that are not valid
    // UTF-8 have each bad byte replaced by U+FFFD.
    static Result parse(std::string_view bytes);
};

}  // namespace talvane
