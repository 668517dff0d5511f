// Console implementation.
#include "console/Console.hpp"
