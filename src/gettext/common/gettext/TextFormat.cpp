// Placeholder substitution for catalogue texts.
#include "common/gettext/TextFormat.hpp"


namespace talvane {

// Copies fmt once from left to right, replacing "{n}" with argument n, counted from 0; inserted
// text is not scanned again, and a placeholder without a matching argument stays as written.
std::string TextFormat::format(const std::string& fmt, std::initializer_list<std::string> args) {
    const std::string* list = args.begin();
    std::string out;
    out.reserve(fmt.size() + 16);
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            // Takes at most five digits, so index cannot overflow; "{123456}" is copied as plain
            // text.
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && j - i < 6) {
                index = index * 10 + static_cast<size_t>(fmt[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < fmt.size() && fmt[j] == '}' && index < args.size()) {
                out += list[index];
                i = j;
                continue;
            }
        }
        out += fmt[i];
    }
    return out;
}

}  // namespace talvane
