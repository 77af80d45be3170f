#include "common/cli/ToolCommandLine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

ToolCommandLine::ToolCommandLine(const QString& program, const QString& description, const QStringList& usage,
                                 int minArguments, int maxArguments)
    : program_(program),
      description_(description),
      usage_(usage),
      minArguments_(minArguments),
      maxArguments_(maxArguments),
      help_(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and end.")),
      version_(QStringLiteral("version"), QStringLiteral("Show the version and end."))
{
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(help_);
    parser_.addOption(version_);
}

void ToolCommandLine::AddOption(const QCommandLineOption& option) { parser_.addOption(option); }

void ToolCommandLine::AddOptions(const QList<QCommandLineOption>& options) { parser_.addOptions(options); }

ToolCommandLine::Outcome ToolCommandLine::Parse(const QStringList& arguments, QString* error)
{
    if (!parser_.parse(arguments)) {
        *error = parser_.errorText();
        return Outcome::Error;
    }
    if (parser_.isSet(help_))
        return Outcome::Help;
    if (parser_.isSet(version_))
        return Outcome::Version;
    const qsizetype count = parser_.positionalArguments().size();
    if (count < minArguments_ || count > maxArguments_) {
        *error = count < minArguments_
                     ? QStringLiteral("missing arguments")
                     : "unexpected argument '" + parser_.positionalArguments().at(maxArguments_) + "'";
        return Outcome::Error;
    }
    return Outcome::Run;
}

void ToolCommandLine::Process(const QStringList& arguments)
{
    QString error;
    switch (Parse(arguments, &error)) {
        case Outcome::Run:
            return;
        case Outcome::Help:
            std::fprintf(stdout, "%s", qPrintable(UsageText()));
            std::exit(0);
        case Outcome::Version:
            std::fprintf(stdout, "%s %s\n", qPrintable(program_), qPrintable(Version()));
            std::exit(0);
        case Outcome::Error:
            Fail(error);
    }
}

void ToolCommandLine::Fail(const QString& why) const
{
    std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(program_), qPrintable(why), qPrintable(UsageText()));
    std::exit(2);
}

double ToolCommandLine::Number(const QCommandLineOption& option, double low, double high, const QString& why,
                               bool whole) const
{
    bool ok = false;
    const double value = parser_.value(option).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < low || value > high || (whole && value != std::floor(value)))
        Fail(why);
    return value;
}

QString ToolCommandLine::UsageText() const
{
    QString text;
    for (qsizetype i = 0; i < usage_.size(); ++i)
        text += (i == 0 ? QStringLiteral("Usage: ") : QStringLiteral("       ")) + program_ + " [options] " +
                usage_.at(i) + "\n";
    if (usage_.isEmpty())
        text += "Usage: " + program_ + " [options]\n";
    text += "\n" + description_ + "\n";
    // The options part of Qt's own help text, without its usage line.
    const QString qtHelp = parser_.helpText();
    const qsizetype options = qtHelp.indexOf(QStringLiteral("Options:"));
    if (options >= 0)
        text += "\n" + qtHelp.mid(options);
    return text;
}

QString ToolCommandLine::Version() { return QStringLiteral(KX_PROGRAM_VERSION); }
