#pragma once
#include <QString>
#include <cstdint>

// What the panel tick hands the FMS from every record, and the two values it
// reads back. The FMS implements it; until it is there StoredFmsValues keeps
// the values.
class IFmsValues {
public:
    virtual ~IFmsValues() = default;
    virtual void SetLnavCriteria(int16_t v) = 0;
    virtual void SetCrossingLat(float v) = 0;
    virtual void SetCrossingLon(float v) = 0;
    virtual QString MessageId() const = 0;
    // The FMS shows the message of that id.
    virtual void SetMessageId(const QString& id) = 0;
    virtual int16_t PhaseOfFlightEnum() const = 0;
    virtual void SetPhaseOfFlightEnum(int16_t v) = 0;
    // The name of the current flight phase.
    virtual QString PhaseOfFlight() const = 0;
    virtual void SetDxToActiveWaypoint(float v) = 0;
    virtual void SetCrsToActiveWaypoint(float v) = 0;
};

class StoredFmsValues : public IFmsValues {
public:
    void SetLnavCriteria(int16_t v) override { LnavCriteria = v; }
    void SetCrossingLat(float v) override { CrossingLat = v; }
    void SetCrossingLon(float v) override { CrossingLon = v; }
    QString MessageId() const override { return messageId_; }
    void SetMessageId(const QString& id) override { messageId_ = id; }
    int16_t PhaseOfFlightEnum() const override { return phase_; }
    void SetPhaseOfFlightEnum(int16_t v) override { phase_ = v; }
    QString PhaseOfFlight() const override;
    void SetDxToActiveWaypoint(float v) override { DxToActiveWaypoint = v; }
    void SetCrsToActiveWaypoint(float v) override { CrsToActiveWaypoint = v; }

    int16_t LnavCriteria = 0;
    float CrossingLat = 0, CrossingLon = 0, DxToActiveWaypoint = 0, CrsToActiveWaypoint = 0;

private:
    QString messageId_;
    int16_t phase_ = 0;
};
