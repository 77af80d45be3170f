#pragma once
#include <QVector>
#include "tools/fgnav/FgDatReader.h"

// Navaids/fix.dat: "lat lon ident" a line (version 600); version 1100 and
// later add the terminal area, the region and a type code.
struct FgFix {
    int Line = 0;
    double Lat = 0, Lon = 0;
    QByteArray Ident, Region;
};

class FgFixReader : public FgDatReader {
public:
    FgFixReader() : FgDatReader(QStringLiteral("fix.dat")) {}
    const QVector<FgFix>& Fixes() const { return fixes_; }

protected:
    bool Knows(int version) const override { return version >= 600 && version < 1300; }
    void Data(int number, const QList<QByteArray>& fields, const QByteArray& raw) override;

private:
    QVector<FgFix> fixes_;
};
