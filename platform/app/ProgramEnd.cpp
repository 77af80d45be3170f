#include "platform/app/ProgramEnd.h"
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
std::function<void(int)>& Handler()
{
    static std::function<void(int)> handler;
    return handler;
}
std::vector<std::function<void()>>& Undos()
{
    static std::vector<std::function<void()>> undos;
    return undos;
}
}  // namespace

void AtProgramEnd(std::function<void()> undo) { Undos().push_back(std::move(undo)); }

void SetProgramEndHandler(std::function<void(int)> handler) { Handler() = std::move(handler); }

void EndProgram(int exitCode)
{
    std::vector<std::function<void()>> undos;
    undos.swap(Undos());
    for (auto it = undos.rbegin(); it != undos.rend(); ++it)
        (*it)();
    if (Handler())
        Handler()(exitCode);  // a test handler throws
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
