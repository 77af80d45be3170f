#pragma once
#include <QFile>
#include <QString>

// A peer's own log: a file made anew at each start (the peer's --log), each
// line on disk before the exchange that logged it is answered, so whoever
// caused the line can read it as soon as the exchange returns; and, when
// asked, the same line on standard output.
class PeerLog {
public:
    // No file when the path is empty: lines then go to standard output only.
    void Open(const QString& path);
    void Write(const QString& line, bool echo);

private:
    QFile file_;
};
