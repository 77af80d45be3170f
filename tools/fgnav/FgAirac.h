#pragma once
#include <QByteArray>
#include "tools/fgnav/FgAptReader.h"
#include "tools/fgnav/FgAwyReader.h"
#include "tools/fgnav/FgFixReader.h"
#include "tools/fgnav/FgNavReader.h"

// Turns what the four readers found into the five AIRAC files the client's
// import reads, in their fixed columns, Windows-1252 text with CR LF ends and
// a header line each. A record the columns cannot hold (an ident too long, a
// runway too long for its five digits, an airway with more points than its
// three-character positions can number) is refused into the tally of the file
// it came from; every line written is read back with the import's own line
// reader first, so what is written imports without a refusal.
//
// Choices the FlightGear data leaves to us:
// - a DME beside a VOR of the same ident makes it "VORD", beside a localizer
//   "ILSD" (with or without glideslope); any other DME is a navaid "DME " of
//   its own; a localizer without DME is no navaid row (its frequency and
//   course are on its runway's rows), which keeps to the kinds the map
//   draws: VOR, VOR-DME, NDB, DME and DME-ILS;
// - the range class is the one whose range lies nearest FlightGear's range;
// - runway headings and ILS courses are true (FlightGear gives no magnetic
//   ones), the runway position is the landing threshold, its length the
//   distance between both ends, its elevation the airport's;
// - an airway's segments are chained into runs of points numbered along the
//   airway ("001", "002", ...; above 999 points three characters of 0-9A-Z,
//   which still sort as text), a branch starting a new run after the last.
struct FgAiracSet {
    QByteArray NavAid, Airports, Runways, Fixes, Routes;  // file contents
    int NavaidRows = 0, AirportRows = 0, RunwayRows = 0, FixRows = 0, RouteRows = 0;
    // The World table the import takes variation, elevation and range from,
    // as SQL for mkdb: one row per VOR written (FlightGear gives a VOR's
    // variation, east positive, its elevation and range). Other aids carry no
    // variation there, and a row without one would give the runways near
    // them a variation of 0.
    QByteArray WorldSql;
    int WorldRows = 0;

    static FgAiracSet Build(const FgNavReader& nav, const FgFixReader& fix, const FgAwyReader& awy,
                            const FgAptReader& apt, FgTally* navTally, FgTally* fixTally, FgTally* awyTally,
                            FgTally* aptTally);

    // Three characters numbering point `index` (0-based) of an airway of
    // `count` points; empty when the airway has more than three characters can number.
    static QByteArray Position(int index, int count);
    // The range class nearest a range in NM.
    static char RangeClass(int range);
};
