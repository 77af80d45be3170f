#include "tools/fgnav/FgFixReader.h"

void FgFixReader::Data(int number, const QList<QByteArray>& fields, const QByteArray& raw)
{
    const bool regions = Version() >= 1100;
    if (fields.size() < (regions ? 5 : 3)) {
        tally_.Refuse(number, QStringLiteral("too few fields"), raw);
        return;
    }
    FgFix f;
    f.Line = number;
    if (!Number(fields[0], &f.Lat) || !Number(fields[1], &f.Lon)) {
        tally_.Refuse(number, QStringLiteral("a number field is not a number"), raw);
        return;
    }
    if (!Place(f.Lat, f.Lon)) {
        tally_.Refuse(number, QStringLiteral("position out of range"), raw);
        return;
    }
    f.Ident = fields[2];
    if (regions)
        f.Region = fields[4];
    fixes_.append(f);
}
