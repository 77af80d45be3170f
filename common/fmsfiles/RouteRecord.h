#pragma once
#include <QString>
#include <cstdint>

// One point of the computed route with the figures of the leg that ends at
// it or starts from it. Leg figures are split between the two ends of a leg:
// the start point carries CrsOut, TT, Var, MH, MHWhole and the vertex, the
// end point CrsIn, DxInt and DxAc. Lat and Lon are degrees, the vertex
// radians; IsDisc and IsMod are -1 (true) or 0.
struct RouteRecord {
    QString Ident = QStringLiteral("     ");  // always 5 characters
    QString Name;
    QString Remark;
    float Freq = 0, CrsOut = 0, CrsIn = 0, TT = 0, Var = 0, MH = 0, DxInt = 0, DxAc = 0;
    float Time = 0, TmAc = 0, GS = 0, Spare1 = 0, Spare2 = 0, TAS = 0;
    int32_t Alt = 0;
    float WCA = 0;
    int16_t MHWhole = 0;
    // Kind texts compare as they stand: several are blank-padded ("RWY    ").
    QString Type;
    float Lat = 0, Lon = 0;
    int16_t NavaidNr = 0;
    int32_t Color = 0;
    int16_t IsDisc = 0, IsMod = 0;
    float VertexLat = 0, VertexLon = 0;
    QString Via;

    // Stores an ident left-aligned in 5 characters: padded with blanks or cut.
    void SetIdent(const QString& ident) { Ident = FiveCharacters(ident); }
    static QString FiveCharacters(const QString& text) { return text.left(5).leftJustified(5, QLatin1Char(' ')); }
    // The ident without its padding blanks ("T/C", "E/D").
    QString TrimmedIdent() const
    {
        QString t = Ident;
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    }
};
