// The AIRAC line readers and SplitLine: any text is read line by line
// without a fault, and every row a reader accepts fits its database columns.
// AIRAC_READER selects the reader this target is built for.
#include <cmath>
#include <cstdlib>
#include "common/navdb/AirportLine.h"
#include "common/navdb/FixLine.h"
#include "common/navdb/NavaidLine.h"
#include "common/navdb/RouteLine.h"
#include "common/navdb/RunwayLine.h"
#include "common/navdb/SplitLine.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool Place(float lat, float lon) { return std::fabs(lat) <= 90 && std::fabs(lon) <= 180; }

void Read(const QString& line)
{
    QString error;
#if AIRAC_READER == 1
    if (const auto row = NavaidLine::Read(line, &error)) {
        Check(row->Id.size() == 4 && row->Type.size() <= 11 && row->Freq.size() <= 7 && Place(row->Lat, row->Lon));
        Check(row->Freq.contains(QLatin1Char('.')));
    }
#elif AIRAC_READER == 2
    if (const auto row = AirportLine::Read(line, &error))
        Check(row->Id.size() == 4 && Place(row->Lat, row->Lon));
#elif AIRAC_READER == 3
    if (const auto row = RunwayLine::Read(line, &error))
        Check(row->Id.size() == 4 && row->Rwy.size() == 3 && row->Freq.size() <= 7 && Place(row->Lat, row->Lon));
#elif AIRAC_READER == 4
    if (const auto row = FixLine::Read(line, &error))
        Check(row->Id.size() == 5 && row->Name.size() <= 5 && Place(row->Lat, row->Lon));
#elif AIRAC_READER == 5
    if (const auto row = RouteLine::Read(line, &error))
        Check(row->Id.size() <= 5 && row->Pos.size() <= 3 && row->FixId.size() <= 5 && Place(row->Lat, row->Lon));
#else
    // The first character is the separator, the rest the text.
    if (line.isEmpty())
        return;
    const QString separator = line.left(1);
    const QStringList items = SplitLine(line.mid(1), separator);
    Check(!items.isEmpty());
    for (qsizetype i = 1; i < items.size(); ++i)
        Check(items[i].isEmpty() || !items[i].front().isSpace());
    Check(items.size() == 1 || items.back() == items.back().trimmed());
#endif
    (void)error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString text = Fuzz::Text(data, size);
    for (const QString& line : text.split(QLatin1Char('\n')))
        Read(line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line);
    return 0;
}
