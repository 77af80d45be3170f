// fgnav: converts FlightGear's navigation data into the AIRAC files the
// client's "Update AIRAC" imports from the server's Data folder.
//
//   fgnav [--fg-root DIR] OUTDIR
//     --fg-root DIR   FlightGear's data folder (default /usr/share/games/flightgear)
//
// Reads Navaids/nav.dat, Navaids/fix.dat, Navaids/awy.dat and Airports/apt.dat
// (each plain or .gz) and writes the AIRAC set with fgnav.log into OUTDIR.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include "common/cli/ToolCommandLine.h"
#include "tools/fgnav/FgNavConvert.h"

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine line(QStringLiteral("fgnav"), QString::fromLatin1(kUsage), {QStringLiteral("OUTDIR")}, 0, 1);
    const QCommandLineOption root(QStringLiteral("fg-root"), QStringLiteral("FlightGear's data folder."),
                                  QStringLiteral("DIR"), QStringLiteral("/usr/share/games/flightgear"));
    line.AddOption(root);
    line.Process(QCoreApplication::arguments());
    const QStringList args = line.Arguments();
    if (args.size() != 1)
        line.Fail(QStringLiteral("wants one output folder"));

    QElapsedTimer timer;
    timer.start();
    const FgNavConvert::Result result = FgNavConvert::Run(line.Value(root), args[0]);
    for (const QString& summary : result.Summary)
        std::printf("%s\n", qPrintable(summary));
    if (!result.Ok) {
        std::fprintf(stderr, "fgnav: %s\n", qPrintable(result.Error));
        return 1;
    }
    std::printf("fgnav: AIRAC set written to %s in %.1f s; %d lines refused (listed in fgnav.log)\n",
                qPrintable(args[0]), timer.elapsed() / 1000.0, result.Refused);
    return 0;
}
