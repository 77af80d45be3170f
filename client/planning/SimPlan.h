#pragma once
#include <QString>
#include <QVector>

// A simulator flight plan as its file states it, before any lookup: the
// title, the departure's ident and position, and every waypoint after it in
// file order with the simulator's type text, position texts and ident.
struct SimPlan {
    struct Point {
        QString typeText;  // "VOR", "Intersection", "Airport", "User", ...
        QString ident;
        QString kind;  // the trip's kind text: "VOR", "NDB", "APT", "INT" or ""
        float lat = 0, lon = 0;
        QString altText;  // as written, "+035000.00"
        int line = 0;     // where it stands in the file, for messages
    };
    QString title;
    QString tripName;  // first and third word of the title
    QString depIdent;
    Point departure;
    QVector<Point> waypoints;
};

// What a reader reports when a file is not a plan it can take: the message,
// and the line it concerns (0 for the file as a whole).
struct SimPlanError {
    QString message;
    int line = 0;
};
