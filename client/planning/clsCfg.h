#pragma once
#include <QString>
#include <cstdint>

class IPlanningContext;

// The planner settings of plan.cfg on the master's FMS folder, read and
// written one section at a time. Section names are compared exactly:
// "General", "Company", "Flight", "Units", "Position"; any other reads and
// writes nothing. An empty or missing key takes its default; a present 0
// stays 0. A numeric key holding text that is no number reads as its default
// (the file is shared, and a garbled key must not stop the planner).
class clsCfg {
public:
    explicit clsCfg(const IPlanningContext* context);

    QString CfgTrip;
    double WgtFac = 0;
    float TFuelResPerc = 0;
    float HoldTime = 0;  // minutes
    QString UWgt, UTem, UPress, UDist, UProf, UAlt, UMs;
    float LastLatitude = 0, LastLongitude = 0;
    int32_t AcftPld = 0;

    // Whole feet; a half goes to the even number.
    void SetThRedAltitude(float feet);
    float ThRedAltitude() const { return static_cast<float>(thRedAltitude_); }

    // Stores the name and forms AircraftFile below the share. A name that is
    // not one plain name is kept but gives no file (and a log line).
    void SetAircraft(const QString& name);
    QString Aircraft() const { return aircraft_; }
    QString AircraftFile() const { return aircraftFile_; }

    void ReadCfgSection(const QString& file, const QString& section);
    // False when the file could not be written.
    bool WriteCfgSection(const QString& file, const QString& section) const;

private:
    const IPlanningContext* context_;
    QString version_;
    int16_t thRedAltitude_ = 0;
    QString aircraft_, aircraftFile_;
};
