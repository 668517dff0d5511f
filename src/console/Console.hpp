// Text front end of the engine: reads command lines, runs them, prints the engine's lines.
#pragma once
