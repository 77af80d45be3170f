#include "tools/fgnav/FgAptReader.h"

void FgAptReader::Point(double lat, double lon)
{
    FgAirport& a = airports_.back();
    a.SumLat += lat;
    a.SumLon += lon;
    ++a.Points;
}

void FgAptReader::Data(int number, const QList<QByteArray>& fields, const QByteArray& raw)
{
    int code = 0;
    if (!Whole(fields[0], &code)) {
        tally_.Refuse(number, QStringLiteral("no row code"), raw);
        return;
    }
    if (code == 1 || code == 16 || code == 17) {
        owner_ = Owner::Refused;
        if (code == 17) {
            owner_ = Owner::Heliport;
            tally_.Leave(QStringLiteral("heliports"));
            return;
        }
        int elev = 0;
        if (fields.size() < 5 || !Whole(fields[1], &elev) || elev < -2000 || elev > 30000) {
            tally_.Refuse(number, QStringLiteral("airport header without ident or with a bad elevation"), raw);
            return;
        }
        FgAirport a;
        a.Line = number;
        a.Code = code;
        a.Elev = elev;
        a.Ident = fields[4];
        a.Name = Rest(fields, 5);
        airports_.append(a);
        owner_ = Owner::Airport;
        return;
    }
    if (owner_ == Owner::Heliport) {
        tally_.Leave(QStringLiteral("heliports' own lines"));
        return;
    }
    const bool known = code == 100 || code == 101 || code == 102 || code == 1302;
    if (!known) {
        tally_.Leave(QStringLiteral("airport layout lines (taxiways, signs, lights, frequencies, parking, ...)"));
        return;
    }
    if (owner_ != Owner::Airport) {
        tally_.Refuse(number,
                      owner_ == Owner::None ? QStringLiteral("runway or airport data before the first airport")
                                            : QStringLiteral("belongs to a refused airport header"),
                      raw);
        return;
    }
    FgAirport& a = airports_.back();
    if (code == 1302) {
        double value = 0;
        if (fields.size() >= 3 && (fields[1] == "datum_lat" || fields[1] == "datum_lon")) {
            if (!Number(fields[2], &value) ||
                !Place(fields[1] == "datum_lat" ? value : 0, fields[1] == "datum_lon" ? value : 0)) {
                tally_.Refuse(number, QStringLiteral("reference point out of range"), raw);
                return;
            }
            (fields[1] == "datum_lat" ? a.DatumLat : a.DatumLon) = value;
            a.HasDatum = true;
        }
        // Other metadata (city, country, region, ...) has no AIRAC column.
        return;
    }
    if (code == 102) {
        // helipad: designator lat lon ...
        double lat = 0, lon = 0;
        if (fields.size() >= 4 && Number(fields[2], &lat) && Number(fields[3], &lon) && Place(lat, lon))
            Point(lat, lon);
        tally_.Leave(QStringLiteral("helipads"));
        return;
    }
    if (code == 101) {
        // water runway: width buoys end lat lon end lat lon
        double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
        if (fields.size() >= 9 && Number(fields[4], &lat1) && Number(fields[5], &lon1) && Number(fields[7], &lat2) &&
            Number(fields[8], &lon2) && Place(lat1, lon1) && Place(lat2, lon2)) {
            Point(lat1, lon1);
            Point(lat2, lon2);
        }
        tally_.Leave(QStringLiteral("water runways"));
        return;
    }
    // 100: width surface shoulder smoothness centre-lights edge-lights signs,
    // then each end: number lat lon displaced overrun markings approach-lights tdz reil
    if (fields.size() < 26) {
        tally_.Refuse(number, QStringLiteral("too few fields"), raw);
        return;
    }
    FgRunway r;
    r.Line = number;
    for (int e = 0; e < 2; ++e) {
        const qsizetype at = 8 + 9 * e;
        FgRunwayEnd& end = r.End[e];
        end.Number = fields[at];
        if (!Number(fields[at + 1], &end.Lat) || !Number(fields[at + 2], &end.Lon) ||
            !Number(fields[at + 3], &end.Displaced)) {
            tally_.Refuse(number, QStringLiteral("a number field is not a number"), raw);
            return;
        }
        if (!Place(end.Lat, end.Lon)) {
            tally_.Refuse(number, QStringLiteral("runway end out of range"), raw);
            return;
        }
        if (end.Displaced < 0) {
            // A few runways carry a negative displacement; the threshold stays at the end.
            tally_.Note(QStringLiteral("negative displaced thresholds read as none"));
            end.Displaced = 0;
        }
    }
    Point(r.End[0].Lat, r.End[0].Lon);
    Point(r.End[1].Lat, r.End[1].Lon);
    a.Runways.append(r);
}
