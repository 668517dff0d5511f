// talvane-manpage: writes the manual page talvane.6 from the same tables as `talvane --help`.
//   talvane-manpage OUT.6
#include <cstdio>
#include <fstream>

#include "desktop/CommandLine.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: talvane-manpage OUT.6\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << talvane::CommandLine::manPage();
    out.close();
    if (!out) {
        std::fprintf(stderr, "talvane-manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
