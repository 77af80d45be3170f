#include "platform/app/ProgramOptions.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

// The options the window system takes for itself ("-platform offscreen"):
// accepted here and left to it.
QList<QCommandLineOption> WindowSystemOptions()
{
    QList<QCommandLineOption> list;
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowtitle", "qwindowicon", "style", "stylesheet", "display", "geometry", "title"})
        list << QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        list << QCommandLineOption(QString::fromLatin1(name));
    for (QCommandLineOption& o : list)
        o.setFlags(QCommandLineOption::HiddenFromHelp);
    return list;
}

struct Parser {
    QCommandLineParser p;
    QCommandLineOption help = p.addHelpOption();
    QCommandLineOption version = p.addVersionOption();

    explicit Parser(const QList<QCommandLineOption>& extra)
    {
        p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        p.addOptions({
            {QStringLiteral("home"),
             QStringLiteral("Program folder (default: the current folder; installed, the user's own folder "
                            "under ~/.local/share, made from the sample at the first start)."),
             QStringLiteral("dir")},
            {QStringLiteral("share-root"), QStringLiteral("Folder that stands for the network shares."),
             QStringLiteral("dir")},
            {QStringLiteral("screenshots"),
             QStringLiteral("Save a picture of each window in this folder and end; message boxes are printed "
                            "and answered by their default. Signal USR1 saves them again at once."),
             QStringLiteral("dir")},
            {QStringLiteral("run-for"),
             QStringLiteral("End through the program's own Exit after this many ms (0: run until ended; "
                            "with --screenshots the default is 4000)."),
             QStringLiteral("ms")},
        });
        p.addOptions(extra);
        p.addOptions(WindowSystemOptions());
    }
};

}  // namespace

QStringList ProgramOptions::values(const QString& name) const
{
    QStringList found;
    const QString option = "--" + name;
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i)
        if (arguments.at(i) == option)
            found << arguments.at(i + 1);
    return found;
}

bool ParseProgramOptions(const QStringList& arguments, const QList<QCommandLineOption>& extra, ProgramOptions* out,
                         QString* error, bool* help, bool* version)
{
    Parser parser(extra);
    QCommandLineParser& p = parser.p;
    if (!p.parse(arguments)) {
        *error = p.errorText();
        return false;
    }
    if (!p.positionalArguments().isEmpty()) {
        *error = "Unexpected argument '" + p.positionalArguments().first() + "'.";
        return false;
    }
    if (help)
        *help = p.isSet(parser.help);
    if (version)
        *version = p.isSet(parser.version);
    // A program folder that is not there is a mistyped name: refused before
    // anything is written, rather than made or reported as a file that
    // cannot be written.
    if (p.isSet(QStringLiteral("home"))) {
        const QString home = p.value(QStringLiteral("home"));
        const QFileInfo folder(home);
        if (!folder.exists()) {
            *error = "--home " + home + ": the folder does not exist.";
            return false;
        }
        if (!folder.isDir()) {
            *error = "--home " + home + ": not a folder.";
            return false;
        }
    }
    out->arguments = arguments;
    out->screenshots = p.value(QStringLiteral("screenshots"));
    if (p.isSet(QStringLiteral("run-for"))) {
        bool ok = false;
        const int ms = p.value(QStringLiteral("run-for")).toInt(&ok);
        if (!ok || ms < 0) {
            *error = QStringLiteral("--run-for needs a number of milliseconds, 0 or more.");
            return false;
        }
        out->runForMs = ms;
    }
    return true;
}

ProgramOptions ReadProgramOptions(int argc, char** argv, const QString& program, const QString& description,
                                  const QList<QCommandLineOption>& extra)
{
    ProgramOptions options;
    QCoreApplication probe(argc, argv);
    QCoreApplication::setApplicationName(program);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(KX_PROGRAM_VERSION));
    Parser parser(extra);
    parser.p.setApplicationDescription(description);
    QString error;
    bool help = false;
    bool version = false;
    if (!ParseProgramOptions(QCoreApplication::arguments(), extra, &options, &error, &help, &version)) {
        std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(program), qPrintable(error), qPrintable(parser.p.helpText()));
        std::exit(2);
    }
    if (help) {
        std::fprintf(stdout, "%s", qPrintable(parser.p.helpText()));
        std::exit(0);
    }
    if (version) {
        std::fprintf(stdout, "%s %s\n", qPrintable(program), KX_PROGRAM_VERSION);
        std::exit(0);
    }
    return options;
}
