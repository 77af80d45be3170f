#pragma once
#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

// The command line of a windowed program, read before its window system is
// started so that --help, --version and a wrong option answer on any
// terminal, with or without a display. A wrong option prints the error and
// the usage on standard error and ends the program with status 2; --help and
// --version print on standard output and end with 0.
struct ProgramOptions {
    QStringList arguments;  // as given, for the readers of single options
    QString screenshots;    // --screenshots DIR, empty when not given
    int runForMs = -1;      // --run-for MS, -1 when not given
    QStringList values(const QString& name) const;
};

// `extra` are the program's own options besides --home, --share-root,
// --screenshots and --run-for. Parses argv with a short-lived core
// application; call it before the QApplication is made.
ProgramOptions ReadProgramOptions(int argc, char** argv, const QString& program, const QString& description,
                                  const QList<QCommandLineOption>& extra = {});

// Parses `arguments` (the first is the program); false with `error` set for a
// wrong command line. Does not print or end anything (tests use it).
bool ParseProgramOptions(const QStringList& arguments, const QList<QCommandLineOption>& extra, ProgramOptions* out,
                         QString* error, bool* help = nullptr, bool* version = nullptr);
