#include "platform/app/ProgramEnd.h"
#include <cstdio>
#include <cstdlib>

namespace {
std::function<void(int)>& Handler()
{
    static std::function<void(int)> handler;
    return handler;
}
}  // namespace

void SetProgramEndHandler(std::function<void(int)> handler) { Handler() = std::move(handler); }

void EndProgram(int exitCode)
{
    if (Handler())
        Handler()(exitCode);  // a test handler throws
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
