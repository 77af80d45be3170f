#pragma once
#include <QVector>
#include "tools/fgnav/FgDatReader.h"

// Navaids/nav.dat: one radio aid a line. Versions 810 to 1099 write
// "code lat lon elev freq range extra ident name...", versions 1100 and later
// put the aid's terminal area and region between ident and name. Localizers,
// glideslopes and markers (codes 4 to 9) name their airport and runway in
// place of a name.
struct FgNavaid {
    enum Kind { Ndb = 2, Vor = 3, Ils = 4, Loc = 5, Dme = 12, DmeAlone = 13 };
    int Code = 0, Line = 0;
    double Lat = 0, Lon = 0;
    int Elev = 0;
    double Freq = 0;   // kHz for an NDB, MHz otherwise
    int Range = 0;     // NM
    double Extra = 0;  // VOR: variation; localizer: course (true); DME: bias
    QByteArray Ident, Region, Airport, Runway, Name;
};

class FgNavReader : public FgDatReader {
public:
    FgNavReader() : FgDatReader(QStringLiteral("nav.dat")) {}
    const QVector<FgNavaid>& Navaids() const { return navaids_; }

protected:
    bool Knows(int version) const override { return version >= 740 && version < 1300; }
    void Data(int number, const QList<QByteArray>& fields, const QByteArray& raw) override;

private:
    QVector<FgNavaid> navaids_;
};
