#pragma once
#include <QString>
#include <QStringList>

// The whole conversion: reads Navaids/nav.dat, Navaids/fix.dat,
// Navaids/awy.dat and Airports/apt.dat (each plain or .gz) below a FlightGear
// data folder and writes wpNavAid.txt, airports.dat, wpNavApt.txt,
// wpNavFix.txt, wpNavRTE.txt, fmc_ident.TXT and cycle_info.txt into the
// output folder, with fgnav.log beside them listing every line refused and
// world.sql, the World rows of FlightGear's VORs, for a navigation database
// made for FlightGear's world (mkdb world.sql DATABASE, then the import).
// Nothing in the output folder changes unless every file was read and each of
// the five data files has rows: an empty result is an error, never an empty
// AIRAC set.
namespace FgNavConvert {

struct Result {
    bool Ok = false;
    QString Error;
    QStringList Summary;  // one line per source file and per output file
    int Refused = 0;      // lines refused over all files
};

Result Run(const QString& fgRoot, const QString& outDir);

}  // namespace FgNavConvert
