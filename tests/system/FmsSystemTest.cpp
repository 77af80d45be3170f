// The FMS master through the real programs: the stand-in and the server
// serve the client, the crew keys a route on the master's CDU, activates and
// executes it. The plan lands in the FMS folder and in temp.mdb, every
// cockpit PC's flag is set, and the server loads the plan and names its
// first waypoint in ACTIVE. When ACTIVE names the next one, the master
// sequences its route and executes it again.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include "KsfoNavigation.h"
#include "SystemTestSupport.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/navdb/AiracImport.h"

using namespace SystemTest;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Idents(const std::vector<RouteRecord>& legs)
{
    QStringList out;
    for (const RouteRecord& r : legs)
        out << r.TrimmedIdent();
    return out;
}

// The first record's ident of EXEC or PROF; "" while the file does not read.
QString FirstIdent(const QString& path)
{
    std::vector<RouteRecord> legs;
    ExecFile::Error error;
    return ExecFile::Parse(ReadAll(path), legs, error) && !legs.empty() ? legs.front().TrimmedIdent() : QString();
}

// EXEC or PROF as the FMS must write it: line 1 the highest index printed
// with its blanks, then one line of 26 fields for every record, each marked
// executed (16711935), every line ended by CR LF; read back whole by the
// project's own reader.
::testing::AssertionResult ReadExchange(const QString& path, std::vector<RouteRecord>& legs)
{
    const QByteArray bytes = ReadAll(path);
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || !lines.takeLast().isEmpty())
        return ::testing::AssertionFailure() << "not whole lines:\n" << bytes.constData();
    bool ok = false;
    const int highest = lines.front().trimmed().toInt(&ok);
    if (!ok || !lines.front().startsWith(' ') || !lines.front().endsWith(" \r") || lines.size() != highest + 2)
        return ::testing::AssertionFailure() << "line 1 is not the highest index:\n" << bytes.constData();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(',');
        if (!lines[i].endsWith('\r') || fields.size() != ExecFile::kFields || fields[21] != "16711935")
            return ::testing::AssertionFailure()
                   << "line " << i + 1 << " has " << fields.size() << " fields or is not executed:\n"
                   << bytes.constData();
    }
    ExecFile::Error error;
    if (!ExecFile::Parse(bytes, legs, error))
        return ::testing::AssertionFailure() << error.Text().toStdString() << ":\n" << bytes.constData();
    return ::testing::AssertionSuccess();
}

// One record as the plan must carry it. Fixes stand where the navigation
// database has them, runway points half a runway from the runway's record;
// distances are whole miles from the plan's start. NaN and -1 leave a value
// unchecked: below the top of climb the planned altitudes follow the
// aircraft's altitude at the moment of EXEC.
struct Expected {
    const char* ident;
    const char* type;  // trimmed; nullptr: unchecked
    double lat, lon;
    int alt, dxAc;
};
constexpr double kAny = NAN;

void ExpectRecords(const std::vector<RouteRecord>& legs, const std::vector<Expected>& expected, const char* what)
{
    QStringList want;
    for (const Expected& e : expected)
        want << QString::fromLatin1(e.ident);
    ASSERT_EQ(Idents(legs), want) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const RouteRecord& r = legs[i];
        SCOPED_TRACE(std::string(what) + " record " + std::to_string(i) + " " + e.ident);
        EXPECT_EQ(r.Ident.size(), 5);
        if (e.type) {
            EXPECT_EQ(r.Type.trimmed(), QString::fromLatin1(e.type));
        }
        if (!std::isnan(e.lat)) {
            EXPECT_NEAR(r.Lat, e.lat, 1e-4);
            EXPECT_NEAR(r.Lon, e.lon, 1e-4);
        }
        if (e.alt >= 0) {
            EXPECT_EQ(r.Alt, e.alt);
        }
        if (e.dxAc >= 0) {
            EXPECT_NEAR(r.DxAc, e.dxAc, 0.5);
        }
    }
}

// The published temp.mdb, read through a copy as the other PCs read it:
// the idents of its Waypoints rows in their order, and of its Runways rows
// with their runway numbers.
struct TempDbRows {
    QStringList waypoints, runways;
    QList<int> colours;  // of the Waypoints rows
};
TempDbRows ReadTempDb(const QString& published)
{
    TempDbRows rows;
    QTemporaryDir dir;
    const QString copy = dir.filePath("temp.mdb");
    if (!QFile::copy(published, copy))
        return {{"no temp.mdb"}, {}, {}};
    const QString connection = QStringLiteral("fms-system-test");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(copy);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT id, Color FROM Waypoints ORDER BY Nr")))
                while (q.next()) {
                    rows.waypoints << q.value(0).toString().trimmed();
                    rows.colours << q.value(1).toInt();
                }
            if (q.exec(QStringLiteral("SELECT id, rwy FROM Runways ORDER BY rowid")))
                while (q.next())
                    rows.runways << q.value(0).toString().trimmed() + ' ' + q.value(1).toString().trimmed();
        } else {
            rows.waypoints << QStringLiteral("not a database");
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// The flag files of the FMS folder and the number each holds.
std::map<QString, QString> Flags(const QString& folder)
{
    std::map<QString, QString> out;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("ND_*")}, QDir::Files))
        out[name] = FmsLineFile::ReadFirstItem(folder + "/" + name);
    return out;
}

TEST(FmsSystem, ARouteKeyedOnTheMastersCduIsExecutedPublishedAndSequenced)
{
    Site site{1, kBehindRelay};
    struct Tell {
        Site& site;
        ~Tell() { site.TellIfFailed(); }
    } tell{site};
    Relay relay(site.Port(), kBehindRelay);
    ASSERT_TRUE(relay.Bound());
    // The fixture's navigation data, with a runway at the destination: the
    // CDU refuses an airport without one.
    QTemporaryDir dir;
    ASSERT_TRUE(AiracImport(site.File("Vantrel/FMS/db/zentavo.mdb")).Run(AiracWithOstendRunway(dir.path())).Ok);
    const QString fms = site.File("Vantrel/FMS");
    // Two more cockpit PCs have announced themselves in the master's FMS
    // folder; the master announces itself when it starts.
    site.WriteClientFile("FMS/ND_SECOND", "0\r\n");
    site.WriteClientFile("FMS/ND_THIRD", " 0 \r\n");

    // Function keys bound to the CDU's keys; letters type into the scratchpad.
    site.WriteClientFile("txt/keyconfig.txt", CduKeyConfig() + "2317,\t1116,\t\"ND PLAN\",\"F5\"\r\n");
    const QString script = dir.filePath("route.txt");
    {
        QByteArray text = "# RTE, origin EBBR, destination EBOS, BRAVO, CHARL, ACTIVATE, EXEC\n";
        // After the panel's rebuild for the served cockpit.
        int at = 6000;
        const auto press = [&](int code) {
            text += QByteArray::number(at) + ' ' + QByteArray::number(code) + '\n';
            at += 400;
        };
        text += CduRouteKeys(at);
        // The plan display after EXEC: its map is rebuilt on every tick.
        at += 1000;
        press(1116);
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    site.clientKeys = {{"KeyCommandsOn", "1"}};
    site.clientArguments = {"--key-script", script};
    ASSERT_TRUE(site.StartStandin());
    ASSERT_TRUE(site.StartServer());
    ASSERT_TRUE(site.StartClient());
    // A fourth PC announces itself after the master's set-up (the client's
    // start and the panel's build again: half a minute and more with every
    // core busy).
    ASSERT_TRUE(site.ClientLog().WaitForLine("Key script: key 1117", 120000));
    site.WriteClientFile("FMS/ND_LATE", "0\r\n");

    const auto sent = [&relay] {
        QByteArray all;
        for (const Relay::Datagram& d : relay.fromClient)
            all += d.data;
        return all;
    };
    ASSERT_TRUE(WaitFor([&] { return sent().contains("P 218 0 "); }, 60000)) << sent().right(2000).constData();
    EXPECT_LT(sent().indexOf("T 67 1 "), sent().indexOf("P 218 0 "));

    // The executed plan: the departure runway, the two fixes, the
    // destination runway and the empty record that ends every plan; CHARL
    // lies beyond the top of climb, at the cruise level.
    std::vector<RouteRecord> exec, prof;
    ASSERT_TRUE(ReadExchange(fms + "/EXEC", exec));
    ExpectRecords(exec,
                  {
                      {"EBBR", "RWY", 50.89808, 4.476458, 184, 0},
                      {"BRAVO", "INT", 51, 4, -1, 19},
                      {"CHARL", "INT", 52, 4, 19000, 79},
                      {"26", "RWY", 51.19424, 2.867178, 13, 144},
                      {"", "", 0, 0, 0, 0},
                  },
                  "EXEC");
    // The profile: the same points with the top of climb, the top of descent
    // and the end of descent at the destination's runway.
    ASSERT_TRUE(ReadExchange(fms + "/PROF", prof));
    ExpectRecords(prof,
                  {
                      {"EBBR", "RWY", 50.89808, 4.476458, 184, 0},
                      {"BRAVO", "INT", 51, 4, -1, 19},
                      {"T/C", "PRF", 51.05, 4, 19000, 22},
                      {"CHARL", "INT", 52, 4, 19000, 79},
                      {"T/D", "PRF", kAny, kAny, 19000, 93},
                      {"E/D", "PRF", 51.196, 2.89, 13, 143},
                      {"26", "RWY", 51.19424, 2.867178, 13, 144},
                      {"", "", 0, 0, 0, 0},
                  },
                  "PROF");
    // temp.mdb as the navigation displays and the server read it: the
    // profile's points in order, and the runways of both airports.
    QStringList profile = Idents(prof);
    profile.removeLast();
    TempDbRows temp = ReadTempDb(fms + "/db/temp.mdb");
    EXPECT_EQ(temp.waypoints, profile);
    EXPECT_EQ(temp.runways.mid(0, 2), QStringList({"EBBR 25R", "EBOS 26"}));
    // Every row of the executed route, the first one too, in the route
    // colour; the profile's own points in theirs.
    for (qsizetype i = 0; i < temp.waypoints.size() && i < temp.colours.size(); ++i) {
        if (!temp.waypoints[i].contains('/')) {
            EXPECT_EQ(temp.colours[i], 0xFF00FF) << temp.waypoints[i].toStdString();
        }
    }

    // Every cockpit PC's flag is set: the master's own and the late one too.
    const std::map<QString, QString> allSet = {
        {"ND_LATE", "1"}, {"ND_SECOND", "1"}, {"ND_THIRD", "1"}, {"ND_" + QHostInfo::localHostName().toUpper(), "1"}};
    EXPECT_EQ(Flags(fms), allSet);

    // The server took the push: it read EXEC and PROF from the master's
    // share and names the plan's first waypoint in ACTIVE.
    const QString active = fms + "/ACTIVE";
    ASSERT_TRUE(WaitFor([&] { return FmsLineFile::ReadFirstItem(active) == "BRAVO"; }, 60000))
        << FmsLineFile::ReadFirstItem(active).toStdString();

    // The server passes BRAVO and names CHARL, as its sequencing does. The
    // master's recalculation reads the name and sequences its route: BRAVO
    // becomes the FROM point, CHARL the first entry, and the route is
    // executed again. An EXEC of the unchanged route before that has the
    // server name BRAVO again, so the name is held as the server holds it
    // once past BRAVO.
    for (const auto& [name, flag] : allSet)
        site.WriteClientFile("FMS/" + name, "0\r\n");
    ASSERT_TRUE(WaitFor(
        [&] {
            if (FmsLineFile::ReadFirstItem(active) != "CHARL") {
                QString error;
                FmsLineFile::Write(active, "CHARL", error);
            }
            return FirstIdent(fms + "/EXEC") == "BRAVO" && FirstIdent(fms + "/PROF") == "BRAVO" && Flags(fms) == allSet;
        },
        35000))
        << "EXEC:\n"
        << ReadAll(fms + "/EXEC").constData() << "PROF:\n"
        << ReadAll(fms + "/PROF").constData() << ::testing::PrintToString(Flags(fms));
    const QDateTime sequencedAt = QDateTime::currentDateTime();
    // The first leg is gone; distances count from BRAVO.
    ASSERT_TRUE(ReadExchange(fms + "/EXEC", exec));
    ExpectRecords(exec,
                  {
                      {"BRAVO", nullptr, 51, 4, 184, 0},
                      {"CHARL", "INT", 52, 4, -1, 60},
                      {"26", "RWY", 51.19424, 2.867178, 13, 125},
                      {"", "", 0, 0, 0, 0},
                  },
                  "sequenced EXEC");
    // The profile points depend on the flight phase the server now reports;
    // the route's points are those of EXEC.
    ASSERT_TRUE(ReadExchange(fms + "/PROF", prof));
    profile = Idents(prof);
    QStringList points;
    for (const RouteRecord& r : prof)
        if (r.Type.trimmed() != "PRF")
            points << r.TrimmedIdent();
    EXPECT_EQ(points, Idents(exec)) << profile.join(',').toStdString();
    profile.removeLast();
    temp = ReadTempDb(fms + "/db/temp.mdb");
    EXPECT_EQ(temp.waypoints, profile);
    // The server reads the new plan and names CHARL itself.
    EXPECT_TRUE(WaitFor([&] { return QFileInfo(active).lastModified() > sequencedAt; }, 60000));
    EXPECT_EQ(FmsLineFile::ReadFirstItem(active), "CHARL");

    // The master's ND shows the plan display (its key comes after EXEC, and
    // the flight may be sequenced before it), its map rebuilt on every tick
    // without a failure.
    EXPECT_TRUE(WaitFor([&] { return sent().contains("A 102 7 "); }, 60000)) << sent().right(2000).constData();
    const QStringList logged = QString::fromLatin1(ReadAll(site.File("Vantrel/txt/log.txt"))).split('\n');
    ASSERT_FALSE(logged.filter("Key script: key 1116").isEmpty());
    const QStringList map = logged.filter("UpdateNdMap") + logged.filter("InitNavData");
    EXPECT_TRUE(map.isEmpty()) << map.join('\n').toStdString();
}

// The route near KSFO on FlightGear's own navigation data (a small extract
// of its files, converted and imported as the run command does), keyed on
// the CDU of the master (the PC its settings name as the FMC) in the
// C172P's plan: executed with its five-letter fixes, the double letters of
// VPPAC too, and taken by the server, which names FIVEP in ACTIVE.
TEST(FmsSystem, TheRouteNearKsfoOnFlightGearsDataIsExecutedAndTaken)
{
    Site site;
    struct Tell {
        Site& site;
        ~Tell() { site.TellIfFailed(); }
    } tell{site};
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(ImportKsfoNavigation(site, dir.path()));
    site.WriteClientFile("FMS/plan.cfg", WithKey(ReadAll(site.File("Vantrel/FMS/plan.cfg")), "Aircraft", "C172P"));
    site.WriteClientFile("txt/keyconfig.txt", CduKeyConfig());
    const QString script = dir.filePath("route.txt");
    {
        int at = 6000;
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CduRouteKeys(at, "KSFO", "KOAK", {"FIVEP", "VPPAC", "VIKYU", "FEVRI"}));
    }
    site.clientKeys = {{"FMC", QHostInfo::localHostName().toLatin1()}, {"KeyCommandsOn", "1"}};
    site.clientArguments = {"--key-script", script};
    ASSERT_TRUE(site.StartStandin());
    ASSERT_TRUE(site.StartServer());
    ASSERT_TRUE(site.StartClient(300000));
    const QString fms = site.File("Vantrel/FMS");
    EXPECT_TRUE(WaitFor([&] { return FmsLineFile::ReadFirstItem(fms + "/ACTIVE") == "FIVEP"; }, 180000))
        << FmsLineFile::ReadFirstItem(fms + "/ACTIVE").toStdString() << "\nEXEC:\n"
        << ReadAll(fms + "/EXEC").constData();
    std::vector<RouteRecord> exec;
    ASSERT_TRUE(ReadExchange(fms + "/EXEC", exec));
    QStringList idents = Idents(exec);
    idents.removeDuplicates();
    EXPECT_TRUE(idents.join(' ').contains("KSFO FIVEP VPPAC VIKYU FEVRI")) << idents.join(' ').toStdString();
    // Every point is reached from the point before it in EXEC: the course
    // arriving there and the leg's length are that leg's, the destination's
    // runway too (the server turns by them). Flat figures, near enough on
    // legs of up to 16 NM.
    for (size_t i = 1; i < exec.size(); ++i) {
        const RouteRecord &a = exec[i - 1], &b = exec[i];
        if (b.TrimmedIdent().isEmpty())
            continue;
        const double east = (b.Lon - a.Lon) * 60 * std::cos(b.Lat * M_PI / 180), north = (b.Lat - a.Lat) * 60;
        const double course = std::fmod(std::atan2(east, north) * 180 / M_PI + 360, 360);
        EXPECT_LT(std::fabs(std::remainder(b.CrsIn - course, 360)), 1.0)
            << a.TrimmedIdent().toStdString() << " to " << b.TrimmedIdent().toStdString() << ": course in " << b.CrsIn
            << ", the leg's " << course;
        EXPECT_NEAR(b.DxInt, std::hypot(east, north), 0.6)
            << a.TrimmedIdent().toStdString() << " to " << b.TrimmedIdent().toStdString();
    }
}

// A second cockpit PC whose master has no plan.cfg (yet) in its FMS folder
// says so and runs on: another PC's missing file never ends a program.
TEST(FmsSystem, ASecondPcWhoseMasterHasNoPlanSaysSoAndRunsOn)
{
    Site site;
    site.ShareMasterPc7(false);
    site.clientKeys = {{"FMC", "PC7"}};
    ASSERT_TRUE(site.StartClient(8000));
    EXPECT_EQ(site.client.WaitForEnd(60000), 0);
    const QStringList said = site.ClientLog().NewLines();
    EXPECT_FALSE(said.filter("plan.cfg not found").isEmpty()) << said.join("\n").toStdString();
    EXPECT_FALSE(said.filter("Run for 8000 ms: Exit").isEmpty()) << said.join("\n").toStdString();
    site.TellIfFailed();
}

}  // namespace
