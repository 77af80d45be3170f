#include "tools/fgnav/FgAwyReader.h"

void FgAwyReader::Data(int number, const QList<QByteArray>& fields, const QByteArray& raw)
{
    const bool regions = Version() >= 1100;
    // 640: from lat lon to lat lon hilo base top names
    // 1100: from region type to region type direction hilo base top names
    if (fields.size() < (regions ? 11 : 10)) {
        tally_.Refuse(number, QStringLiteral("too few fields"), raw);
        return;
    }
    FgAwySegment s;
    s.Line = number;
    s.From = fields[0];
    s.To = fields[3];
    if (regions) {
        s.FromRegion = fields[1];
        s.ToRegion = fields[4];
        if (!Whole(fields[2], &s.FromType) || !Whole(fields[5], &s.ToType)) {
            tally_.Refuse(number, QStringLiteral("a number field is not a number"), raw);
            return;
        }
    } else {
        if (!Number(fields[1], &s.FromLat) || !Number(fields[2], &s.FromLon) || !Number(fields[4], &s.ToLat) ||
            !Number(fields[5], &s.ToLon)) {
            tally_.Refuse(number, QStringLiteral("a number field is not a number"), raw);
            return;
        }
        if (!Place(s.FromLat, s.FromLon) || !Place(s.ToLat, s.ToLon)) {
            tally_.Refuse(number, QStringLiteral("position out of range"), raw);
            return;
        }
        s.Placed = true;
    }
    for (const QByteArray& name : fields.back().split('-')) {
        if (!name.isEmpty())
            s.Airways.append(name);
    }
    if (s.Airways.isEmpty()) {
        tally_.Refuse(number, QStringLiteral("no airway name"), raw);
        return;
    }
    segments_.append(s);
}
