#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// What the flight planner needs of the panel, the FMS and the shell beyond
// IPlanningContext: speeds of the newest record, the map centres, the FMS's
// file lists, the program folder and the shell's file check and status line.
// The panel and the shell fill it; until they do, PlannerHost answers with
// stored values.
class IPlannerHost {
public:
    virtual ~IPlannerHost() = default;
    virtual float CurrentTAS() const = 0;
    virtual float CurrentVS() const = 0;
    virtual void SetMapCentre(float lat, float lon) = 0;
    virtual void SetPlanCentre(float lat, float lon) = 0;
    virtual void RequestMapUpdate() = 0;
    // Entries of clsFMS's StatusFiles and FlightplanFiles.
    virtual void SetStatusFile(int index, const QString& name) = 0;
    virtual void SetFlightplanFile(int index, const QString& name) = 0;
    // The local program folder (ND_* flag files, zentavo.mdb).
    virtual QString ProgramFolder() const = 0;
    // False when the file is missing; the shell's check then shows
    // "<path> not found" and ends the program.
    virtual bool RequireFile(const QString& path) = 0;
    // Status panel 2 and the log.
    virtual void Report(const QString& text) = 0;
};

// Stored values, for tests and until the panel and FMS are there.
class PlannerHost : public IPlannerHost {
public:
    float tas = 0, vs = 0;
    float mapLat = 0, mapLon = 0, planLat = 0, planLon = 0;
    int mapUpdates = 0;
    std::vector<QString> statusFiles, flightplanFiles;
    QString programFolder;
    QStringList reports, missing;

    float CurrentTAS() const override { return tas; }
    float CurrentVS() const override { return vs; }
    void SetMapCentre(float lat, float lon) override { mapLat = lat, mapLon = lon; }
    void SetPlanCentre(float lat, float lon) override { planLat = lat, planLon = lon; }
    void RequestMapUpdate() override { ++mapUpdates; }
    void SetStatusFile(int index, const QString& name) override { Put(statusFiles, index, name); }
    void SetFlightplanFile(int index, const QString& name) override { Put(flightplanFiles, index, name); }
    QString ProgramFolder() const override { return programFolder; }
    bool RequireFile(const QString& path) override;
    void Report(const QString& text) override;

private:
    static void Put(std::vector<QString>& list, int index, const QString& name)
    {
        if (index < 0)
            return;
        if (static_cast<int>(list.size()) <= index)
            list.resize(static_cast<std::size_t>(index) + 1);
        list[static_cast<std::size_t>(index)] = name;
    }
};
