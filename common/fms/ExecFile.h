#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// One waypoint of the FMS exchange files EXEC (the executed plan) and PROF
// (its vertical profile), in the file's field order. Positions are degrees,
// north and east positive; distances nautical miles; courses degrees.
struct ExecRecord {
    QString Ident;  // always 5 characters: padded with blanks or cut
    QString Name;
    QString SecondText;
    float Frequency = 0;
    float CourseOut = 0;  // initial course leaving the waypoint
    float CourseIn = 0;   // final course arriving from the previous one
    float TT = 0, Var = 0, MH = 0;
    float DxInt = 0;  // leg length from the previous waypoint
    float DxAc = 0, Time = 0, TmAc = 0, GS = 0;
    float Column15 = 0, Column16 = 0;
    float Tas = 0;
    int32_t Alt = 0;  // planned altitude, feet
    float Wca = 0;
    int16_t Number = 0;
    QString WaypointType;
    int32_t Colour = 0;
    float Lat = 0, Lon = 0;
    float VertexLat = 0, VertexLon = 0;  // vertex of the leg's great circle to the next waypoint

    // The identifier without its trailing blanks.
    QString TrimmedIdent() const;
};

// A whole EXEC or PROF file: the highest index n, then records 0..n (none
// when n is 0 or less).
struct ExecProfFile {
    int16_t Highest = 0;
    std::vector<ExecRecord> Records;

    // Items are separated by commas or line ends; texts may be quoted;
    // numbers have "." as decimal point. A file that ends early or holds an
    // item that is not the number its place needs is refused whole: false,
    // with the reason in `error`, and `out` untouched.
    static bool Parse(const QByteArray& bytes, ExecProfFile& out, QString* error);
    // The same text form, texts quoted, one record per line.
    QByteArray Text() const;
};
