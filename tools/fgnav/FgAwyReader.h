#pragma once
#include <QVector>
#include "tools/fgnav/FgDatReader.h"

// Navaids/awy.dat: one airway segment a line. Version 640 gives both ends with
// their positions ("ident lat lon ident lat lon high/low base top names");
// version 1100 and later give each end as ident, region and type only, so
// the converter looks the positions up in fix.dat and nav.dat. Names of
// airways that share a segment are joined by "-".
struct FgAwySegment {
    int Line = 0;
    QByteArray From, To, FromRegion, ToRegion;
    int FromType = 0, ToType = 0;  // 11 fix, 2 NDB, 3 VHF aid (version 1100)
    double FromLat = 0, FromLon = 0, ToLat = 0, ToLon = 0;
    bool Placed = false;  // positions given in the file
    QList<QByteArray> Airways;
};

class FgAwyReader : public FgDatReader {
public:
    FgAwyReader() : FgDatReader(QStringLiteral("awy.dat")) {}
    const QVector<FgAwySegment>& Segments() const { return segments_; }

protected:
    bool Knows(int version) const override { return version >= 640 && version < 1300; }
    void Data(int number, const QList<QByteArray>& fields, const QByteArray& raw) override;

private:
    QVector<FgAwySegment> segments_;
};
