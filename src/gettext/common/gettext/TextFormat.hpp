// "{0}", "{1}", ... placeholders replaced by arguments in order.
#pragma once

#include <initializer_list>
#include <string>

namespace talvane {

class TextFormat {
  public:
    // Each "{i}" with i < args.size() becomes args[i]; other braces are kept as they are.
    static std::string format(const std::string& fmt, std::initializer_list<std::string> args);
};

}  // namespace talvane
