// fgnav: converts FlightGear's navigation data into the AIRAC files the
// client's "Update AIRAC" imports from the server's Data folder.
//
//   fgnav [--fg-root DIR] OUTDIR
//     --fg-root DIR   FlightGear's data folder (default /usr/share/games/flightgear)
//
// Reads Navaids/nav.dat, Navaids/fix.dat, Navaids/awy.dat and Airports/apt.dat
// (each plain or .gz) and writes the AIRAC set with fgnav.log into OUTDIR.
#include "tools/fgnav/FgNavConvert.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

const char* const kUsage =
    "Converts FlightGear's navigation data into an AIRAC set (wpNavAid.txt, airports.dat,\n"
    "wpNavApt.txt, wpNavFix.txt, wpNavRTE.txt, fmc_ident.TXT, cycle_info.txt) in OUTDIR, with\n"
    "world.sql, the World rows (variation, elevation, range) of FlightGear's VORs, for mkdb.\n"
    "Every line left out or refused is counted; the refused ones are listed in OUTDIR/fgnav.log.\n"
    "\n"
    "Exit status:\n"
    "  0  the AIRAC set was written\n"
    "  1  nothing written: a data file is missing or unreadable, or a file converted to no rows\n"
    "  2  wrong options or arguments";

[[noreturn]] void UsageError(const QCommandLineParser& parser, const QString& why)
{
    std::fprintf(stderr, "fgnav: %s\n\n%s", qPrintable(why), qPrintable(parser.helpText()));
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fgnav"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KX_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kUsage));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption root(QStringLiteral("fg-root"), QStringLiteral("FlightGear's data folder."),
        QStringLiteral("DIR"), QStringLiteral("/usr/share/games/flightgear"));
    parser.addOption(root);
    parser.addPositionalArgument(QStringLiteral("outdir"), QStringLiteral("Folder for the AIRAC files."));
    if (!parser.parse(QCoreApplication::arguments()))
        UsageError(parser, parser.errorText());
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        UsageError(parser, QStringLiteral("wants one output folder"));

    QElapsedTimer timer;
    timer.start();
    const FgNavConvert::Result result = FgNavConvert::Run(parser.value(root), args[0]);
    for (const QString& line : result.Summary)
        std::printf("%s\n", qPrintable(line));
    if (!result.Ok) {
        std::fprintf(stderr, "fgnav: %s\n", qPrintable(result.Error));
        return 1;
    }
    std::printf("fgnav: AIRAC set written to %s in %.1f s; %d lines refused (listed in fgnav.log)\n",
        qPrintable(args[0]), timer.elapsed() / 1000.0, result.Refused);
    return 0;
}
