#pragma once
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// --help and --version of a benchmark, answered before anything starts (no
// display, no simulator, no run): the usage or "<name> <version>" on
// standard output, status 0. Every other argument is left to the benchmark.
inline void AnswerHelpAndVersion(int argc, char** argv, const char* usage, const char* description)
{
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    const char* name = argc > 0 ? (slash ? slash + 1 : argv[0]) : "bench";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: %s %s\n\n%s\n", name, usage, description);
            std::exit(0);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", name, VANTREL_VERSION);
            std::exit(0);
        }
    }
}
