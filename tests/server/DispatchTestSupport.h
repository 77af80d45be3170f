#pragma once
#include <QStringList>
#include <functional>
#include "ServerTestSupport.h"
#include "server/dispatch/Dispatch.h"
#include "server/state/DispatchKept.h"
#include "server/state/Guidance.h"
#include "server/state/KeptTables.h"

// The own autopilot, autothrottle and guidance as plain state that notes
// every setter call ("apNav1Hold(1)") in one shared list.
class RecordingXAutoP : public clsXAutoP {
public:
    explicit RecordingXAutoP(QStringList& calls) : calls_(calls) {}

    int16_t master = 0, engaged = 0, cmdLeft = 0, cmdRight = 0, cmdCenter = 0, cwsLeft = 0, cwsRight = 0, toGa = 0;
    int16_t levelChange = 0, headingHold = 0, altitudeHold = 0, vSpeedHold = 0, nav1Hold = 0, localizerHold = 0,
            approachHold = 0;
    float altitude = 0, vertSpeed = 0, bankLimit = 0, course = 0, mcpAltitude = 0, mcpAirSpeed = 0, mach = 0,
          heading = 0;

    int16_t apMaster() const override { return master; }
    void apMaster(int16_t v) override { Set("apMaster", master, v); }
    int16_t ApEngaged() const override { return engaged; }
    void ApEngaged(int16_t v) override { Set("ApEngaged", engaged, v); }
    int16_t apCmdLeft() const override { return cmdLeft; }
    void apCmdLeft(int16_t v) override { Set("apCmdLeft", cmdLeft, v); }
    int16_t apCmdRight() const override { return cmdRight; }
    void apCmdRight(int16_t v) override { Set("apCmdRight", cmdRight, v); }
    int16_t apCmdCenter() const override { return cmdCenter; }
    void apCmdCenter(int16_t v) override { Set("apCmdCenter", cmdCenter, v); }
    int16_t apCwsLeft() const override { return cwsLeft; }
    void apCwsLeft(int16_t v) override { Set("apCwsLeft", cwsLeft, v); }
    int16_t apCwsRight() const override { return cwsRight; }
    void apCwsRight(int16_t v) override { Set("apCwsRight", cwsRight, v); }
    int16_t apToGa() const override { return toGa; }
    void apToGa(int16_t v) override { Set("apToGa", toGa, v); }
    int16_t apLevelChange() const override { return levelChange; }
    void apLevelChange(int16_t v) override { Set("apLevelChange", levelChange, v); }
    int16_t apHeadingHold() const override { return headingHold; }
    void apHeadingHold(int16_t v) override { Set("apHeadingHold", headingHold, v); }
    int16_t apAltitudeHold() const override { return altitudeHold; }
    void apAltitudeHold(int16_t v) override { Set("apAltitudeHold", altitudeHold, v); }
    int16_t apVSpeedHold() const override { return vSpeedHold; }
    void apVSpeedHold(int16_t v) override { Set("apVSpeedHold", vSpeedHold, v); }
    int16_t apNav1Hold() const override { return nav1Hold; }
    void apNav1Hold(int16_t v) override { Set("apNav1Hold", nav1Hold, v); }
    int16_t apLocalizerHold() const override { return localizerHold; }
    void apLocalizerHold(int16_t v) override { Set("apLocalizerHold", localizerHold, v); }
    int16_t apApproachHold() const override { return approachHold; }
    void apApproachHold(int16_t v) override { Set("apApproachHold", approachHold, v); }
    float apAltitude() const override { return altitude; }
    void apAltitude(float v) override { Set("apAltitude", altitude, v); }
    float apVertSpeed() const override { return vertSpeed; }
    void apVertSpeed(float v) override { Set("apVertSpeed", vertSpeed, v); }
    float apBankLimit() const override { return bankLimit; }
    void apBankLimit(float v) override { Set("apBankLimit", bankLimit, v); }
    void apTurnRate(float v) override { Note("apTurnRate", v); }
    void apTurnRangeVor(float v) override { Note("apTurnRangeVor", v); }
    float apCourse() const override { return course; }
    void apCourse(float v) override { Set("apCourse", course, v); }
    float apMcpAltitude() const override { return mcpAltitude; }
    void apMcpAltitude(float v) override { Set("apMcpAltitude", mcpAltitude, v); }
    float apMcpAirSpeed() const override { return mcpAirSpeed; }
    void apMcpAirSpeed(float v) override { Set("apMcpAirSpeed", mcpAirSpeed, v); }
    float ApMachNumber() const override { return mach; }
    void ApMachNumber(float v) override { Set("ApMachNumber", mach, v); }
    float apHeading() const override { return heading; }
    void apHeading(float v) override { Set("apHeading", heading, v); }

protected:
    template <typename T>
    void Set(const char* name, T& field, T v)
    {
        Note(name, v);
        field = v;
    }
    void Note(const char* name, double v) { calls_ << QStringLiteral("%1(%2)").arg(name, QString::number(v, 'g', 6)); }

private:
    QStringList& calls_;
};

class RecordingXAutoT : public clsXAutoT {
public:
    explicit RecordingXAutoT(QStringList& calls) : calls_(calls) {}
    int16_t armed = 0, rpmHold = 0, speedHold = 0, changeover = 0;

    int16_t apAutoThrottle() const override { return armed; }
    void apAutoThrottle(int16_t v) override { Set("apAutoThrottle", armed, v); }
    int16_t apRpmHold() const override { return rpmHold; }
    void apRpmHold(int16_t v) override { Set("apRpmHold", rpmHold, v); }
    int16_t apAirspeedHoldByRpm() const override { return speedHold; }
    void apAirspeedHoldByRpm(int16_t v) override { Set("apAirspeedHoldByRpm", speedHold, v); }
    int16_t apChangeover() const override { return changeover; }
    void apChangeover(int16_t v) override { Set("apChangeover", changeover, v); }

private:
    void Set(const char* name, int16_t& field, int16_t v)
    {
        calls_ << QStringLiteral("%1(%2)").arg(name).arg(v);
        field = v;
    }
    QStringList& calls_;
};

class RecordingAfds : public clsAfds {
public:
    explicit RecordingAfds(QStringList& calls) : calls_(calls) {}
    int16_t lnav = 0, vnav = 0, n1Switch = 0, minimums = 0, execFlightplan = 0;
    float measuredVerticalSpeed = 0;

    void Init() override { calls_ << "Init()"; }
    void AFDS() override { calls_ << "AFDS()"; }
    int16_t LNAV() const override { return lnav; }
    void LNAV(int16_t v) override { Set("LNAV", lnav, v); }
    int16_t VNAV() const override { return vnav; }
    void VNAV(int16_t v) override { Set("VNAV", vnav, v); }
    int16_t N1SwitchStatus() const override { return n1Switch; }
    void N1SwitchStatus(int16_t v) override { Set("N1SwitchStatus", n1Switch, v); }
    void SetEngineN1TargetClimb() override { calls_ << "SetEngineN1TargetClimb()"; }
    int16_t Minimums() const override { return minimums; }
    void Minimums(int16_t v) override { Set("Minimums", minimums, v); }
    int16_t ExecFlightplan() const override { return execFlightplan; }
    void ExecFlightplan(int16_t v) override { Set("ExecFlightplan", execFlightplan, v); }
    float MeasuredVerticalSpeed() const override { return measuredVerticalSpeed; }

private:
    void Set(const char* name, int16_t& field, int16_t v)
    {
        calls_ << QStringLiteral("%1(%2)").arg(name).arg(v);
        field = v;
    }
    QStringList& calls_;
};

// One row of a family table: the kept state before, the items, the writes in
// order, and checks of what is kept afterwards.
struct DispatchCase {
    const char* what;
    std::function<void()> given;
    QString items;
    QStringList writes;
    std::function<void()> then = [] {};
    QString status = {};  // status panel 2 afterwards ("" = untouched)
};

// The dispatch over the in-process simulator, with the recording autopilot,
// two engines on a simulator numbered 8, "." as decimal separator, and the
// kept state cleared before each case.
class DispatchTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        SetGuidanceFactory([this] {
            return GuidanceObjects{std::make_unique<RecordingXAutoP>(calls), std::make_unique<RecordingXAutoT>(calls),
                                   std::make_unique<RecordingAfds>(calls)};
        });
        OpenLink();
        Fresh();
    }

    void TearDown() override
    {
        DispatchKept() = DispatchKeptValues{};
        modMain::SetMcpDisplayRefresh({});
        ServerTest::TearDown();
    }

    // A clean start for one case: kept tables, own autopilot, status bar.
    void Fresh()
    {
        Cycle() = CycleState{};
        DispatchKept() = DispatchKeptValues{};
        NewGuidance();
        calls.clear();
        sim->TakeWrites();
        sim->keys.clear();
        status = std::make_unique<HeadlessServerWindow>();
        AttachServerWindow(status.get());
        Connection().SimEngineCount = 2;
        Connection().SimNumber = 8;
        Connection().FlapIncrement = 2047;
    }

    // Items as a client sends them after "p ": "P 163 0 A 5 1013".
    void Send(const QString& items)
    {
        modMain::DispatchCommandReply(RunObjects(), "p " + (items.endsWith(' ') ? items : items + ' '));
    }

    // The simulator writes since the last call, as "WRITE 0330 54 3F".
    QStringList Writes()
    {
        QStringList lines;
        for (const auto& w : sim->TakeWrites())
            lines << OffsetImage::LogLine(w);
        return lines;
    }

    QString Status() const { return status->StatusText(2); }

    void Run(const DispatchCase& c);
    template <size_t N>
    void RunAll(const DispatchCase (&cases)[N])
    {
        for (const auto& c : cases)
            Run(c);
    }
    RecordingXAutoP& Ap() { return dynamic_cast<RecordingXAutoP&>(XAutoP()); }
    RecordingXAutoT& At() { return dynamic_cast<RecordingXAutoT&>(XAutoT()); }
    RecordingAfds& Guidance() { return dynamic_cast<RecordingAfds&>(Afds()); }

    QStringList calls;
    std::unique_ptr<HeadlessServerWindow> status;
    RegionalGuard regional{QLatin1Char('.'), QLatin1Char(',')};
};

inline void DispatchTest::Run(const DispatchCase& c)
{
    SCOPED_TRACE(std::string(c.what) + ": " + c.items.toStdString());
    Fresh();
    if (c.given)
        c.given();
    Send(c.items);
    EXPECT_EQ(Writes(), c.writes);
    if (c.then)
        c.then();
    EXPECT_EQ(Status(), c.status);
}
