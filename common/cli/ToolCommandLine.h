#pragma once
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The command line of a helper tool, read the same way in every tool:
// --help and --version answer on standard output and end with status 0; an
// unknown option, or a count of arguments the tool does not take, prints the
// error and the usage on standard error and ends with 2. An option is never
// taken for a file or folder name ("--help" makes no folder of that name).
class ToolCommandLine {
public:
    enum class Outcome { Run, Help, Version, Error };

    // `usage` holds the argument forms, one per line, without the program's
    // name ("SCHEMA.sql OUT.mdb"); `minArguments`..`maxArguments` is how many
    // arguments besides the options the tool takes.
    ToolCommandLine(const QString& program, const QString& description, const QStringList& usage, int minArguments,
                    int maxArguments);

    // The tool's own options, added before Process.
    void AddOption(const QCommandLineOption& option);
    void AddOptions(const QList<QCommandLineOption>& options);

    // Reads `arguments` (the first is the program) without printing or
    // ending anything; `error` tells why for Error.
    Outcome Parse(const QStringList& arguments, QString* error);

    // Parse, then answer --help and --version and end, or end with status 2
    // on an error. Returns only when the tool is to run.
    void Process(const QStringList& arguments);

    // Ends with status 2 after printing `why` and the usage: for a tool's own
    // checks of its arguments.
    [[noreturn]] void Fail(const QString& why) const;

    QStringList Arguments() const { return parser_.positionalArguments(); }
    bool IsSet(const QString& name) const { return parser_.isSet(name); }
    bool IsSet(const QCommandLineOption& option) const { return parser_.isSet(option); }
    QString Value(const QString& name) const { return parser_.value(name); }
    QString Value(const QCommandLineOption& option) const { return parser_.value(option); }
    QStringList Values(const QCommandLineOption& option) const { return parser_.values(option); }

    // The option's value as a number from `low` to `high` (a whole number
    // with `whole`); anything else ends with status 2, saying `why` and the
    // usage. The default an option is given must be in its range.
    // The most milliseconds a tool's timer takes.
    static constexpr double kLongestMs = 2147483647;
    double Number(const QCommandLineOption& option, double low, double high, const QString& why,
                  bool whole = true) const;

    QString UsageText() const;
    static QString Version();

private:
    QString program_;
    QString description_;
    QStringList usage_;
    int minArguments_;
    int maxArguments_;
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
};
