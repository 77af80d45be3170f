// fgnav's readers of FlightGear's data files: any bytes are read line by line
// without a fault, and what the AIRAC set is built from them has one line per
// row it counts, each within the fixed columns. FGNAV_READER selects the file.
#include <cstdlib>
#include "tests/fuzz/FuzzSupport.h"
#include "tools/fgnav/FgAirac.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

int Rows(const QByteArray& file)
{
    // The header line is no row.
    return static_cast<int>(file.count('\n')) - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    FgNavReader nav;
    FgFixReader fix;
    FgAwyReader awy;
    FgAptReader apt;
#if FGNAV_READER == 1
    FgDatReader& reader = nav;
#elif FGNAV_READER == 2
    FgDatReader& reader = fix;
#elif FGNAV_READER == 3
    FgDatReader& reader = awy;
#else
    FgDatReader& reader = apt;
#endif
    const QList<QByteArray> lines = Fuzz::Bytes(data, size).split('\n');
    int number = 0;
    for (const QByteArray& line : lines)
        reader.Line(++number, line.endsWith('\r') ? line.chopped(1) : line);
    reader.Finish();
    const FgTally& t = reader.Tally();
    Check(t.RefusedCount() == t.Refusals.size());
    if (!reader.Usable())
        return 0;
    const FgAiracSet set =
        FgAiracSet::Build(nav, fix, awy, apt, &nav.Tally(), &fix.Tally(), &awy.Tally(), &apt.Tally());
    Check(Rows(set.NavAid) == set.NavaidRows && Rows(set.Airports) == set.AirportRows &&
          Rows(set.Runways) == set.RunwayRows && Rows(set.Fixes) == set.FixRows && Rows(set.Routes) == set.RouteRows);
    for (const QByteArray& line : set.NavAid.split('\n'))
        Check(line.isEmpty() || line.startsWith(';') || line.size() == 62);
    for (const QByteArray& line : set.Runways.split('\n'))
        Check(line.isEmpty() || line.startsWith(';') || line.size() == 75);
    return 0;
}
