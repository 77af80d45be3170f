#pragma once
#include <QString>
#include <stdexcept>

// The classic runtime's error numbers, with their standard descriptions; the
// messages our users see in status bars and logs carry these texts.
enum RuntimeErrorNumber : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscript = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrFileAlreadyOpen = 55,
    ErrDeviceIo = 57,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrObjectNotSet = 91,
    ErrInvalidPropertyValue = 380,
};

// Standard description of an error number ("Overflow", "Type mismatch", ...);
// "Application-defined or object-defined error" for numbers it does not know.
QString RuntimeErrorDescription(int number);

// The one error type that our classic-rule helpers raise. Callers trap it at
// the routine level and report "<routine>: " + Description().
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, const QString& description);
    int Number() const { return number_; }
    const QString& Description() const { return description_; }

private:
    int number_;
    QString description_;
};
