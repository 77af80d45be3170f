#pragma once
#include <QChar>
#include <QString>
#include <cstdint>

// One row of each AIRAC source file as its line reader cuts it out, before
// the import adds what comes from World.

struct NavaidRow {
    QString Name;  // as in the file, 24 characters
    QString Id;    // the first four characters of the ident field
    QString Type;  // "DME-ILS", "VOR-DME" or the four-character code
    float Lat = 0, Lon = 0;
    QString Freq;  // "000.00" with "."
    QChar RangeClass;
};

struct AirportRow {
    QString Id;
    float Lat = 0, Lon = 0;
};

struct RunwayRow {
    QString Name, Id, Rwy;
    int16_t Len = 0, Hdg = 0;
    float Lat = 0, Lon = 0;
    QString Freq;
    int16_t ILSHdg = 0, Elev = 0;
};

struct FixRow {
    QString Id, Name;
    float Lat = 0, Lon = 0;
};

struct RouteRow {
    QString Id, Pos, FixId;
    float Lat = 0, Lon = 0;
};

// A line the import skipped: the file, the line number (1 = the header) and why.
struct AiracError {
    QString File;
    int Line = 0;
    QString Message;
};
