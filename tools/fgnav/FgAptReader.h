#pragma once
#include <QVector>
#include "tools/fgnav/FgDatReader.h"

// Airports/apt.dat (versions 1000 and later): an airport opens with its header
// line (1 land airport, 16 seaplane base, 17 heliport: "code elev - - ICAO
// name..."), its land runways follow as code 100 lines carrying both ends,
// and a 1302 line may give its reference point ("datum_lat", "datum_lon").
// Taxiways, signs, lights, frequencies and the like have no place in the
// AIRAC set and are only counted.
struct FgRunwayEnd {
    QByteArray Number;
    double Lat = 0, Lon = 0;
    double Displaced = 0;  // metres from the runway's end to its landing threshold
};

struct FgRunway {
    int Line = 0;
    FgRunwayEnd End[2];
};

struct FgAirport {
    int Line = 0, Code = 1, Elev = 0;
    QByteArray Ident, Name;
    bool HasDatum = false;
    double DatumLat = 0, DatumLon = 0;
    // Middle of all runways, water runways and helipads, when no datum is given.
    double SumLat = 0, SumLon = 0;
    int Points = 0;
    QVector<FgRunway> Runways;
};

class FgAptReader : public FgDatReader {
public:
    FgAptReader() : FgDatReader(QStringLiteral("apt.dat")) {}
    const QVector<FgAirport>& Airports() const { return airports_; }

protected:
    bool Knows(int version) const override { return version >= 1000 && version < 1300; }
    void Data(int number, const QList<QByteArray>& fields, const QByteArray& raw) override;

private:
    void Point(double lat, double lon);
    QVector<FgAirport> airports_;
    // What the lines after a header belong to.
    enum class Owner { None, Airport, Heliport, Refused };
    Owner owner_ = Owner::None;
};
