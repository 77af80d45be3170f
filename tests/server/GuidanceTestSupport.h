#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cmath>
#include <vector>

#include "ServerTestSupport.h"
#include "common/paths/ProgramPaths.h"
#include "platform/shares/Shares.h"
#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/simlink/clsAutoP.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"

// A route the way the FMS writes it: each waypoint with the course and length
// of the leg that arrives there and the vertex of the leg that leaves it.
struct RoutePoint {
    const char* ident;
    double lat, lon;
    int32_t alt;
};

inline ExecFile::Listing MakeRoute(const std::vector<RoutePoint>& points)
{
    constexpr double k = 0.0174532930056254;
    const auto course = [](double lat1, double lon1, double lat2, double lon2) {
        const double y = std::sin((lon2 - lon1) * k) * std::cos(lat2 * k);
        const double x = std::cos(lat1 * k) * std::sin(lat2 * k) -
                         std::sin(lat1 * k) * std::cos(lat2 * k) * std::cos((lon2 - lon1) * k);
        return std::fmod(std::atan2(y, x) / k + 360, 360.0);
    };
    ExecFile::Listing f;
    f.highest = static_cast<int16_t>(points.size() - 1);
    for (size_t i = 0; i < points.size(); ++i) {
        const RoutePoint& p = points[i];
        RouteRecord w;
        w.Ident = QString::fromLatin1(p.ident).left(5).leftJustified(5, QLatin1Char(' '));
        w.Lat = static_cast<float>(p.lat);
        w.Lon = static_cast<float>(p.lon);
        w.Alt = p.alt;
        if (i > 0) {
            const RoutePoint& q = points[i - 1];
            w.CrsIn = static_cast<float>(std::fmod(course(p.lat, p.lon, q.lat, q.lon) + 180, 360.0));
            w.DxInt = FlightGuidance::GetDX(q.lat, q.lon, p.lat, p.lon);
        }
        if (i + 1 < points.size()) {
            const RoutePoint& n = points[i + 1];
            const double ta = std::tan(p.lat * k), tb = std::tan(n.lat * k);
            const double ca = std::cos(p.lon * k), sa = std::sin(p.lon * k);
            const double cb = std::cos(n.lon * k), sb = std::sin(n.lon * k);
            const double det = ca * sb - sa * cb;
            const double a = (ta * sb - tb * sa) / det, b = (ca * tb - cb * ta) / det;
            w.VertexLat = static_cast<float>(std::atan(std::hypot(a, b)));  // radians, as the record keeps it
            w.VertexLon = static_cast<float>(std::atan2(b, a));
        } else if (!f.records.empty()) {
            w.VertexLat = f.records.back().VertexLat;
            w.VertexLon = f.records.back().VertexLon;
        }
        f.records.push_back(w);
    }
    return f;
}

// The server's own autopilot, autothrottle and guidance over the in-process
// simulator, with all 22 MCP lamps at 0x6600 + index, the start texts in
// place and the writes of the set-up forgotten. The simulator's image shows
// what the laws wrote: aileron trim, elevator trim, throttles.
class GuidanceTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        OpenLink();
        NewAutoP(true);
        for (int i = 1; i <= 22; ++i)
            AutoP().LampOffset(i, kLampBase + i);
        Connection().SimEngineCount = 2;
        // Steps without a clock: each counts as the timer's usual step.
        RunObjects().Host().seconds = nullptr;
        StartTexts();
        sim->TakeWrites();
    }

public:
    static constexpr int kLampBase = 0x6600;

    ServerAutopilot& Ap() { return dynamic_cast<ServerAutopilot&>(XAutoP()); }
    ServerAutothrottle& At() { return dynamic_cast<ServerAutothrottle&>(XAutoT()); }
    FlightGuidance& G() { return dynamic_cast<FlightGuidance&>(Afds()); }
    CycleState& S() { return Cycle(); }

    void StartTexts()
    {
        const QString none = QStringLiteral("_");
        G().ATEngagedMode(none);
        G().RollEngagedMode(none);
        G().PitchEngagedMode(none);
        G().RollArmedMode(none);
        G().PitchArmedMode(none);
        G().AutopilotMode(QStringLiteral("FD"));
        G().CwsRollEngagedMode(none);
        G().CwsPitchEngagedMode(none);
    }

    // The eight texts in the record's order: AT, roll, pitch, roll armed,
    // pitch armed, CWS roll, CWS pitch, autopilot.
    QString Texts()
    {
        return QStringList{G().ATEngagedMode(),       G().RollEngagedMode(), G().PitchEngagedMode(),
                           G().RollArmedMode(),       G().PitchArmedMode(),  G().CwsRollEngagedMode(),
                           G().CwsPitchEngagedMode(), G().AutopilotMode()}
            .join(' ');
    }

    int Lamp(int index) const { return sim->image.U8(static_cast<uint32_t>(kLampBase + index)); }
    double AileronTrim() const { return sim->image.F64(0x2EB0); }
    // The elevator trim as the simulator holds it, -16384..16383.
    int ElevatorTrim() const
    {
        const int raw = sim->image.U16(0x0BC0);
        return raw > 32767 ? raw - 65536 : raw;
    }
    // Engine 1's throttle in percent as written.
    double Throttle(int engine = 1) const
    {
        const int raw = sim->image.U16(static_cast<uint32_t>(0x088C + 152 * (engine - 1)));
        return (raw > 32767 ? raw - 65536 : raw) / 163.83;
    }
    // The FMS master "MASTER" serving its FMS folder on the share root of
    // this test's home; the server serves.
    QString MasterFolder()
    {
        const QString folder = home.File("net/MASTER/Vantrel/FMS");
        QDir().mkpath(folder + "/db");
        return folder;
    }
    void ServeMaster()
    {
        Shares::SetShareRoot(home.File("net"));
        MasterFolder();
        GuidanceHost& host = RunObjects().Host();
        host.fmcName = [] { return QStringLiteral("MASTER"); };
        host.serverRunning = [] { return true; };
    }
    void PutFixture(const QString& fixture, const QString& as)
    {
        const QString to = MasterFolder() + "/" + as;
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(FixturePath("fms/" + fixture), to)) << fixture.toStdString();
    }
    void PutText(const QString& as, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(MasterFolder() + "/" + as).path());
        QFile f(MasterFolder() + "/" + as);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray MasterFile(const QString& name) const
    {
        QFile f(home.File("net/MASTER/Vantrel/FMS/" + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One step that takes what the share jobs of the step before read.
    void StepAndSettle()
    {
        G().AFDS();
        G().WaitForShare();
        G().AFDS();
    }
    // A plan taken over as a finished read hands it over.
    void Fly(const ExecFile::Listing& exec, const ExecFile::Listing& prof = {})
    {
        ShareReads::PlanRead plan;
        plan.execRead = true;
        plan.exec = exec;
        plan.profRead = true;
        plan.prof = prof;
        G().TakePlan(plan);
    }

    // Engaged through CMD A, so the trims reach the simulator.
    void Engage()
    {
        Ap().apMaster(1);
        modMain::ToggleCmd(RunObjects(), 1);
    }
};
