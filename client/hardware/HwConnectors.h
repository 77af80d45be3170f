#pragma once
#include <QString>
#include <memory>

class Hardwareclass;

// The connectors of all drivers and the one Hardwareclass they share. The
// first connector loads the command tables; when the last one goes the
// shared object is dropped, so the next connector reads the tables afresh
// (a driver still holding the old object keeps it).
class HwConnectors {
public:
    explicit HwConnectors(QString textFolder) : textFolder_(std::move(textFolder)) {}

    // A new connector's object; null with the reason when the tables cannot
    // be read (nothing is counted then).
    std::shared_ptr<Hardwareclass> Create(QString* error);
    void Release();

    int Count() const { return count_; }
    std::shared_ptr<Hardwareclass> Shared() const { return shared_; }

private:
    QString textFolder_;
    std::shared_ptr<Hardwareclass> shared_;
    int count_ = 0;
};
