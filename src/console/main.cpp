// talvane-console entry point.
#include <iostream>

#include "console/Console.hpp"
#include "storage/InstanceLock.hpp"

// Starts the console: the options are parsed, the stores file is resolved and locked, and run()
// reads standard input to its end. Bad options exit with 2, an unusable path or lock with 1.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << talvane::Console::usage();
            return 0;
        }
    }
    std::string error;
    auto options = talvane::Console::parseArgs(args, error);
    if (!options) {
        std::cerr << "talvane-console: " << error << "\n" << talvane::Console::usage();
        return 2;
    }
    // One program writes the stores at a time; a read-only console may run beside it.
    talvane::InstanceLock lock;
    // The path comes first because the lock is taken on the resolved file. Declared before the
    // console, the lock is also released after it.
    if (!talvane::Console::resolveStorePath(*options, error) ||
        (!options->readOnly && !lock.acquire(options->storePath, error))) {
        std::cerr << "talvane-console: " << error << "\n";
        return 1;
    }
    talvane::Console console(*options);
    return console.run(std::cin, std::cout);
}
