#include "tools/fgnav/FgNavReader.h"

void FgNavReader::Data(int number, const QList<QByteArray>& fields, const QByteArray& raw)
{
    int code = 0;
    if (!Whole(fields[0], &code)) {
        tally_.Refuse(number, QStringLiteral("no row code"), raw);
        return;
    }
    switch (code) {
        case 6:
            tally_.Leave(QStringLiteral("glideslopes (the runway row carries the localizer's frequency and course)"));
            return;
        case 7:
        case 8:
        case 9:
            tally_.Leave(QStringLiteral("marker beacons"));
            return;
        case 14:
        case 15:
        case 16:
            tally_.Leave(QStringLiteral("satellite approach points (FPAP, GLS, LTP)"));
            return;
        case FgNavaid::Ndb:
        case FgNavaid::Vor:
        case FgNavaid::Ils:
        case FgNavaid::Loc:
        case FgNavaid::Dme:
        case FgNavaid::DmeAlone:
            break;
        default:
            tally_.Refuse(number, QStringLiteral("unknown row code %1").arg(code), raw);
            return;
    }
    const bool regions = Version() >= 1100;
    const bool runwayAid = code == FgNavaid::Ils || code == FgNavaid::Loc;
    // code lat lon elev freq range extra ident [terminal region] name or airport runway
    const qsizetype nameAt = regions ? 10 : 8;
    const qsizetype needed = runwayAid ? nameAt + (regions ? 1 : 2) : nameAt;
    if (fields.size() < needed) {
        tally_.Refuse(number, QStringLiteral("too few fields"), raw);
        return;
    }
    FgNavaid n;
    n.Code = code;
    n.Line = number;
    double elev = 0, range = 0;
    if (!Number(fields[1], &n.Lat) || !Number(fields[2], &n.Lon) || !Number(fields[3], &elev) ||
        !Number(fields[4], &n.Freq) || !Number(fields[5], &range) || !Number(fields[6], &n.Extra)) {
        tally_.Refuse(number, QStringLiteral("a number field is not a number"), raw);
        return;
    }
    if (!Place(n.Lat, n.Lon)) {
        tally_.Refuse(number, QStringLiteral("position out of range"), raw);
        return;
    }
    if (elev < -2000 || elev > 30000 || range < 0 || range > 2000) {
        tally_.Refuse(number, QStringLiteral("elevation or range out of range"), raw);
        return;
    }
    n.Elev = static_cast<int>(elev);
    n.Range = static_cast<int>(range);
    // NDBs in kHz, the VHF aids in steps of 10 kHz.
    if (code == FgNavaid::Ndb) {
        if (n.Freq < 100 || n.Freq >= 2000) {
            tally_.Refuse(number, QStringLiteral("frequency out of range"), raw);
            return;
        }
    } else {
        n.Freq /= 100;
        const double top = (code == FgNavaid::Dme || code == FgNavaid::DmeAlone) ? 136 : 118;
        if (n.Freq < 108 || n.Freq >= top) {
            tally_.Refuse(number, QStringLiteral("frequency out of range"), raw);
            return;
        }
    }
    n.Ident = fields[7];
    if (regions) {
        n.Region = fields[9];
        if (runwayAid) {
            n.Airport = fields[8];
            n.Runway = fields[10];
            n.Name = Rest(fields, 11);
        } else {
            n.Name = Rest(fields, 10);
        }
    } else if (runwayAid) {
        n.Airport = fields[8];
        n.Runway = fields[9];
        n.Name = Rest(fields, 10);
    } else {
        n.Name = Rest(fields, 8);
    }
    navaids_.append(n);
}
