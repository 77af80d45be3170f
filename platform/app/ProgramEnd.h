#pragma once
#include <functional>
#include <stdexcept>

// "End the program" as the programs use it after a fatal box ("<path> not
// found", folder access): the log is complete (it is closed after every
// line), so the process ends at once. Tests install a handler that throws
// ProgramEnded instead.
[[noreturn]] void EndProgram(int exitCode = 0);
// What the program undoes at its end however it ends (an instance lock
// removed): run by EndProgram, newest first, once.
void AtProgramEnd(std::function<void()> undo);
void SetProgramEndHandler(std::function<void(int)> handler);

class ProgramEnded : public std::runtime_error {
public:
    explicit ProgramEnded(int code) : std::runtime_error("program ended"), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};
