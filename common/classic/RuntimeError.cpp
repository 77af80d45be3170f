#include "common/classic/RuntimeError.h"

QString RuntimeErrorDescription(int number)
{
    switch (number) {
        case ErrInvalidCall:
            return QStringLiteral("Invalid procedure call or argument");
        case ErrOverflow:
            return QStringLiteral("Overflow");
        case ErrOutOfMemory:
            return QStringLiteral("Out of memory");
        case ErrSubscript:
            return QStringLiteral("Subscript out of range");
        case ErrDivisionByZero:
            return QStringLiteral("Division by zero");
        case ErrTypeMismatch:
            return QStringLiteral("Type mismatch");
        case ErrBadFileName:
            return QStringLiteral("Bad file name or number");
        case ErrFileNotFound:
            return QStringLiteral("File not found");
        case ErrFileAlreadyOpen:
            return QStringLiteral("File already open");
        case ErrDeviceIo:
            return QStringLiteral("Device I/O error");
        case ErrDiskFull:
            return QStringLiteral("Disk full");
        case ErrInputPastEnd:
            return QStringLiteral("Input past end of file");
        case ErrPermissionDenied:
            return QStringLiteral("Permission denied");
        case ErrPathFileAccess:
            return QStringLiteral("Path/File access error");
        case ErrPathNotFound:
            return QStringLiteral("Path not found");
        case ErrObjectNotSet:
            return QStringLiteral("Object variable or With block variable not set");
        case ErrInvalidPropertyValue:
            return QStringLiteral("Invalid property value");
        default:
            return QStringLiteral("Application-defined or object-defined error");
    }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, RuntimeErrorDescription(number)) {}

RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}
