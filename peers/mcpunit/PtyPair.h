#pragma once
#include <QString>

// A pseudo-terminal pair in raw mode: the unit keeps the master side, the
// driver opens the slave by its path as a serial line. The unit holds the
// slave open too, so the master never reads an end while the driver is
// between opens.
class PtyPair {
public:
    PtyPair() = default;
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Open(QString* error);
    int Master() const { return master_; }
    QString SlavePath() const { return slavePath_; }

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};
