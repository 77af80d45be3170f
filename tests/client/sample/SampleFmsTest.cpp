// The sample cockpit as FMS master with the real FMS: the panel build sets
// the FMS up from the sample FMS folder and shows IDENT then MENU on the CDU;
// the CDU keys (as the panel's key handling and the hardware drivers send
// them) work the pages; the 40 captions of IDENT, MENU, PERF INIT after its
// proposals and N1 LIMIT after a derate choice are checked and each page is
// pictured; SAVE writes the trip under the next number. The pictures go to
// KX_SHOTS (default: the temporary folder). Without OpenGL the test skips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <set>

#include "CommandItems.h"
#include "client/display/NdShareReader.h"
#include "client/fms/FmsHost.h"
#include "client/fms/FmsText.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmSetup.h"
#include "client/plannerwindow/PanelPlanningLink.h"
#include "client/plannerwindow/Planner.h"
#include "client/plannerwindow/PlanningCommands.h"
#include "client/planning/RouteLegs.h"
#include "client/shell/KeyScript.h"
#include "client/state/ClientGlobals.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/keys/KeyNames.h"
#include "common/keys/KeyTable.h"
#include "common/navdb/AiracImport.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/shares/Shares.h"
#include "support/TestSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

using namespace Commands;

namespace {

void MakeExchangeDatabase(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sample_temp"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString& s : SqlStatements(DataPath(QStringLiteral("Vantrel/FMS/db/empty.sql"))))
            ASSERT_TRUE(QSqlQuery(db).exec(s));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sample_temp"));
}

// The panel's host with the key table the main window would have read.
class KeyedHost : public PanelTestHost {
public:
    const KeyTable* KeyAssignments() const override { return &keys; }
    KeyTable keys;
};

class SampleFms : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
        for (const char* folder : {"Cockpits/Default", "GBmp", "MBmp", "txt", "FMS"})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        // The sample flight ends at Ostend, which needs a runway there.
        ASSERT_TRUE(
            AiracImport(home.File("FMS/db/zentavo.mdb")).Run(AiracWithOstendRunway(home.File("airac-data"))).Ok);
        MakeExchangeDatabase(home.File("FMS/db/temp.mdb"));
        ProgramPaths::SetProgramFolder(home.Path());
        Shares::SetShareRoot(home.File("net"));
        QString error;
        ASSERT_TRUE(Shares::Publish(QStringLiteral("MASTERPC"), QStringLiteral("Vantrel"), home.Path(), &error))
            << error.toStdString();
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Default";
        Globals().CockpitDir = home.File("Cockpits/Default/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        panel = std::make_unique<frmPanel>(&host);
        fmsHost =
            std::make_unique<FmsHost>([this] { return panel.get(); }, &host, QString::fromLatin1(kProgramVersion));
        panel->SetFmsLink(&Fms());
        panel->SetFMC(QStringLiteral("MASTERPC"));
        panel->SetHasMaster(true);
        panel->SetIsMaster(true);
        panel->resize(1024, 768);
    }
    void TearDown() override
    {
        if (panel)
            panel->SetFmsLink(nullptr);
        fmsHost.reset();
        panel.reset();
    }

    clsFMS& Fms() { return fmsHost->Fms(); }
    UserTridomo* Cdu() { return panel->Gauge3D("CDU"); }
    QString Caption(int id)
    {
        Cdu()->SetCaptionID(static_cast<int16_t>(id));
        return Cdu()->Caption();
    }
    QStringList Captions()
    {
        QStringList all;
        for (int i = 0; i < 40; ++i)
            all << Caption(i);
        return all;
    }
    void Type(const QString& text)
    {
        for (QChar c : text)
            Fms().TypeScratchpad(c.unicode());
    }
    // Draws the CDU, keeps the picture and checks that text was drawn.
    void Picture(const QString& name)
    {
        Cdu()->Render();
        const QImage frame = Cdu()->FrameImage();
        ASSERT_FALSE(frame.isNull());
        int lit = 0;
        const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                lit += qGray(p[x]) > 128 ? 1 : 0;
        }
        EXPECT_GT(lit, 200) << name.toStdString();
        const QString folder =
            qEnvironmentVariableIsSet("KX_SHOTS") ? qEnvironmentVariable("KX_SHOTS") : QDir::tempPath();
        frame.save(QDir(folder).filePath(QStringLiteral("cdu-%1.png").arg(name)), "PNG");
    }

    // A key pressed on the panel by its name, as the keyboard sends it.
    void Press(const char* name)
    {
        const int code = KeyCodeOfText(QString::fromLatin1(name));
        ASSERT_GT(code, 0) << name;
        const int shift = code / 1000 - 1, virtualKey = code % 1000;
        Qt::KeyboardModifiers mods;
        if (KeyScript::OnKeypad(virtualKey))
            mods |= Qt::KeypadModifier;
        if (shift & 1)
            mods |= Qt::ShiftModifier;
        if (shift & 2)
            mods |= Qt::ControlModifier;
        if (shift & 4)
            mods |= Qt::AltModifier;
        QKeyEvent press(QEvent::KeyPress, KeyScript::QtKey(virtualKey), mods);
        QApplication::sendEvent(panel.get(), &press);
    }

    TempFolder home;
    KeyedHost host;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<frmPanel> panel;
    std::unique_ptr<FmsHost> fmsHost;
};

TEST_F(SampleFms, PanelBuildStartsTheCduAndTheKeysWorkItsPages)
{
    frmSetup setup(panel.get());
    ASSERT_TRUE(setup.PanelBuilt());
    ASSERT_NE(Cdu(), nullptr);
    ASSERT_EQ(Cdu()->Captions(), 40);
    EXPECT_TRUE(Fms().IsInitialised());
    EXPECT_TRUE(Fms().CduPageUp());
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join('\n').toStdString();

    // MENU on screen, its FMC prompt back to IDENT.
    const QStringList menu = Captions();
    EXPECT_EQ(menu[0], "MENU");
    EXPECT_EQ(menu[1], "1/1");
    EXPECT_EQ(menu[5], "<FMC");
    EXPECT_EQ(menu[28], "EFIS CP");
    EXPECT_EQ(menu[29], "SELECT>");
    EXPECT_EQ(menu[39], "NAV DATA>");
    Picture(QStringLiteral("menu"));
    Fms().Cdu_Lsk(1);
    const QStringList ident = Captions();
    EXPECT_EQ(ident[0], "IDENT");
    EXPECT_EQ(ident[4], "MODEL");
    EXPECT_EQ(ident[5], "Boeing 737-300");
    EXPECT_EQ(ident[11], "KORDEX 7.1.0");
    EXPECT_EQ(ident[13], "");
    EXPECT_EQ(ident[15], "<INDEX");
    EXPECT_EQ(ident[29], "22K");
    EXPECT_EQ(ident[39], "POS INIT>");
    Picture(QStringLiteral("ident"));

    // PERF INIT from the index, then its proposals.
    Fms().TypeSpecificCduCommands(114);
    EXPECT_EQ(Caption(0), "INIT/REF INDEX");
    Fms().Cdu_Lsk(3);  // <PERF
    EXPECT_EQ(Caption(0), "PERF INIT");
    for (int row : {1, 2, 3, 4})
        Fms().Cdu_Lsk(row);
    Fms().Cdu_Rsk(1);
    Fms().Cdu_Rsk(4);
    const QStringList perf = Captions();
    const clsAcft& acft = fmsHost->Trip().Acft();
    EXPECT_EQ(perf[5], FmsText::OneDecimal(acft.TakeoffWeight() / 453.0f));
    EXPECT_EQ(perf[11], FmsText::OneDecimal(acft.FuelReserve() / 453.0f));
    EXPECT_EQ(perf[13], "000");
    EXPECT_EQ(perf[29], QStringLiteral("FL%1").arg(acft.CruiseFL()));
    EXPECT_EQ(perf[35], QString::number(fmsHost->Trip().TransAltitude));
    EXPECT_EQ(perf[2], "");
    Picture(QStringLiteral("perf-init"));

    // N1 LIMIT after the TO-1 choice.
    Fms().TypeSpecificCduCommands(124);
    Fms().Cdu_Lsk(3);
    const QStringList n1 = Captions();
    EXPECT_EQ(n1[0], "N1 LIMIT");
    EXPECT_EQ(n1[21], "<ACT>    <SEL>");
    EXPECT_EQ(n1[19], "");
    EXPECT_EQ(n1[28], "20K");
    EXPECT_EQ(n1[29], FmsText::N1Pair(Fms().TakeoffN1Limit()));
    EXPECT_EQ(n1[39], "TAKEOFF>");
    Picture(QStringLiteral("n1-limit"));

    // SAVE: the route's airports and the next number.
    Fms().TypeSpecificCduCommands(115);
    Type(QStringLiteral("EBBR"));
    Fms().Cdu_Lsk(1);
    Type(QStringLiteral("EBOS"));
    Fms().Cdu_Rsk(1);
    EXPECT_EQ(Caption(2), "");
    QFile(home.File("FMS/plan/EBBREBOS001.trp")).open(QIODevice::WriteOnly);
    // The origin entry cleared row 5; the route states put the prompt back.
    Fms().Page(QStringLiteral("Rte")).SetLSK(5, QStringLiteral("<SAVE"));
    Fms().Cdu_Lsk(5);
    EXPECT_TRUE(QFileInfo::exists(home.File("FMS/plan/EBBREBOS002.trp")));
    EXPECT_EQ(Caption(7), "EBBREBOS002");
    Picture(QStringLiteral("rte"));
}

// The sample key table binds every key of the CDU, each once, each under
// the text its code gives; pressed on the panel, the keys work the pages.
TEST_F(SampleFms, TheSampleKeysWorkTheCdu)
{
    QStringList errors;
    ASSERT_TRUE(host.keys.Load(DataPath(QStringLiteral("Vantrel/txt/keyconfig.txt")), &errors));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_GE(host.keys.Comments().size(), 5u);
    QFile local(DataPath(QStringLiteral("Vantrel/txt/localsort.txt")));
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    const QRegularExpression cduLine(QStringLiteral("^\"(CDU_[^\"]+)\",(\\d+)"));
    std::set<int> cduCodes;
    for (const QByteArray& line : local.readAll().split('\n'))
        if (const auto m = cduLine.match(QString::fromLatin1(line).trimmed()); m.hasMatch())
            if (m.captured(1) != "CDU_REBUILD")
                cduCodes.insert(m.captured(2).toInt());
    ASSERT_EQ(cduCodes.size(), 29u);  // 12 select keys, 12 page keys, the two page turns, EXEC, DEL, CLR
    std::set<int> keyCodes;
    for (int row = 1; row <= host.keys.Rows(); ++row) {
        const KeyRow& r = host.keys.Row(row);
        const int key = static_cast<int>(r.keyCode.ToDouble());
        EXPECT_TRUE(keyCodes.insert(key).second) << "key " << key << " bound twice";
        EXPECT_EQ(r.keyText.ToText(), KeyCodeToText(key)) << "row " << row;
        EXPECT_EQ(KeyCodeOfText(r.keyText.ToText()), key) << "row " << row;
        cduCodes.erase(static_cast<int>(r.commandCode.ToDouble()));
    }
    EXPECT_TRUE(cduCodes.empty()) << "CDU commands without a key: " << cduCodes.size();

    frmSetup setup(panel.get());
    ASSERT_TRUE(setup.PanelBuilt());
    panel->SetKeyPreview(true);
    const struct {
        const char* key;
        const char* title;
    } pages[] = {{"Shft-F12", "MENU"},     {"Shft-F1", "IDENT"},     {"Shft-F7", "INIT/REF INDEX"},
                 {"Shft-F3", "PERF INIT"}, {"Ctrl-F11", "N1 LIMIT"}, {"Shft-F8", "RTE"},
                 {"Shft-F12", "MENU"},     {"Shft-F1", "RTE"}};  // MENU's <FMC goes back to the FMC's page
    for (const auto& p : pages) {
        Press(p.key);
        EXPECT_TRUE(Caption(0).contains(QLatin1String(p.title))) << p.key << ": " << Caption(0).toStdString();
    }
    // Letters and the keypad type into the scratchpad; CLR takes the last one.
    const QStringList before = Captions();
    for (const char* k : {"E", "B", "NUMPAD 1", "GREY /", "NUMPAD 2"})
        Press(k);
    const QStringList typed = Captions();
    const int pad = static_cast<int>(
        std::find_if(typed.begin(), typed.end(), [](const QString& c) { return c.contains("EB1/2"); }) - typed.begin());
    ASSERT_LT(pad, 40) << typed.join('|').toStdString();
    Press("BACKSPACE");
    EXPECT_TRUE(Caption(pad).contains("EB1/") && !Caption(pad).contains("EB1/2")) << Caption(pad).toStdString();
    EXPECT_NE(before, typed);
}

// The shell's arrangement: the planner works on the FMS's settings and trip,
// sets the FMS up when the panel builds its CDU and calculates the route
// the crew keys in; EXEC publishes it.
TEST_F(SampleFms, ThePlannerSetsUpTheFmsAndCalculatesTheKeyedRoute)
{
    PanelPlanningLink link(panel.get(), &Fms());
    link.hooks.requireFile = [](const QString& path) { return QFileInfo::exists(path); };
    Planner planner(fmsHost->Cfg(), fmsHost->Trip(), link, link, &Fms());
    fmsHost->UsePlanner(&planner.Core());
    struct Detach {
        FmsHost* host;
        ~Detach() { host->UsePlanner(nullptr); }
    } detach{fmsHost.get()};
    QStringList commands;
    Fms().Services().queueCommand = [&commands](const QString& item) { commands << item; };
    QString error;
    ASSERT_TRUE(FmsLineFile::Write(home.File("FMS/ND_COPILOT"), FmsLineFile::NumberLine(0), error));

    frmSetup setup(panel.get());
    ASSERT_TRUE(setup.PanelBuilt());
    EXPECT_TRUE(Fms().IsInitialised());
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join('\n').toStdString();
    // One load: the planner's set-up filled the FMS's trip and databases.
    clsTrip& trip = fmsHost->Trip();
    EXPECT_FALSE(trip.name.isEmpty());
    EXPECT_EQ(planner.Core().Caption(), "Edit: " + trip.name + ", " + trip.Acft().name);
    EXPECT_TRUE(Fms().Services().navDb.isOpen());
    ASSERT_TRUE(Fms().Services().tempDb.isOpen());
    const QString temp = home.File("FMS/db/temp.mdb");
    auto count = [&temp](const char* sql) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sample_read"));
        db.setDatabaseName(temp);
        int n = -1;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QLatin1String(sql)) && q.next())
                n = q.value(0).toInt();
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("sample_read"));
        return n;
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM PerfData"), 1);
    // The planner's calculation uses the crew's derates, which the FMS keeps.
    Fms().SetDerateTakeoff(2);
    EXPECT_EQ(link.DerateTakeoff(), 2);
    link.SetDerateClimb(3);
    EXPECT_EQ(Fms().DerateClimb(), 3);
    Fms().SetDerateTakeoff(1);
    Fms().SetDerateClimb(1);

    // Origin, destination, a waypoint, ACTIVATE: the planner's calculation.
    Fms().TypeSpecificCduCommands(115);
    Type(QStringLiteral("EBBR"));
    Fms().Cdu_Lsk(1);
    Type(QStringLiteral("EBOS"));
    Fms().Cdu_Rsk(1);
    Fms().TypeSpecificCduCommands(127);
    Type(QStringLiteral("BRAVO"));
    Fms().Cdu_Rsk(1);
    Type(QStringLiteral("CHARL"));
    Fms().Cdu_Rsk(2);
    Fms().Cdu_Rsk(6);
    EXPECT_TRUE(Fms().RouteActivated);
    EXPECT_FALSE(planner.Core().PlanList().isEmpty());
    QStringList idents;
    for (const RouteRecord& r : RouteLegs())
        idents << r.Ident.trimmed();
    EXPECT_TRUE(idents.contains("BRAVO")) << idents.join(',').toStdString();
    EXPECT_GT(count("SELECT COUNT(*) FROM Waypoints"), 2);
    EXPECT_EQ(commands.value(0), Item::Switch(ToggleCode::CduExecLamp, "1"));
    EXPECT_GT(count("SELECT COUNT(*) FROM Waypoints WHERE IsMod <> 0"), 0);

    // EXEC, pressed while another page is up: EXEC and PROF in the FMS
    // folder, every flag set, push 218.
    Fms().TypeSpecificCduCommands(114);
    commands.clear();
    Fms().TypeSpecificCduCommands(128);
    EXPECT_TRUE(Fms().IsExecuted());
    EXPECT_EQ(commands, QStringList({Item::Push(ButtonCode::FmsExecute), Item::Switch(ToggleCode::CduExecLamp, "0")}));
    QFile exec(home.File("FMS/EXEC"));
    ASSERT_TRUE(exec.open(QIODevice::ReadOnly));
    std::vector<RouteRecord> legs;
    ExecFile::Error parseError;
    ASSERT_TRUE(ExecFile::Parse(exec.readAll(), legs, parseError));
    EXPECT_EQ(legs.size(), RouteLegs().size());
    EXPECT_TRUE(QFileInfo::exists(home.File("FMS/PROF")));
    EXPECT_EQ(FmsLineFile::ReadFirstItem(home.File("FMS/ND_COPILOT")), "1");
    // The FMS's own table changes reach the published file as well.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Waypoints WHERE IsMod <> 0"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM Waypoints WHERE Color = 16711935"), 0);
    // The first row, the route's FROM point, in the route's colour too.
    EXPECT_EQ(count("SELECT Color FROM Waypoints ORDER BY Nr LIMIT 1"), 16711935);
    // The LEGS page the pilot turns to shows the executed route, not a
    // modification to erase.
    Fms().TypeSpecificCduCommands(120);
    EXPECT_EQ(Fms().Page(QStringLiteral("Legs")).TITLE, "ACT RTE LEGS") << Captions().join('|').toStdString();
    EXPECT_EQ(Fms().Page(QStringLiteral("Legs")).LSKAll(6), "<INDEX");
    Fms().TypeSpecificCduCommands(115);
    EXPECT_EQ(Fms().Page(QStringLiteral("Rte")).TITLE, "ACT RTE");

    // Another cockpit PC finds its flag set, reads the whole plan and clears
    // the flag.
    NdShareReader::Request request;
    request.share = panel->FMCShare();
    request.ndFile = QStringLiteral("ND_COPILOT");
    request.flag = true;
    const NdShareReader::Result seen = NdShareReader::ReadShare(request);
    EXPECT_TRUE(seen.flagSeen);
    ASSERT_TRUE(seen.execOk) << seen.execError.toStdString();
    EXPECT_EQ(seen.legs.size(), RouteLegs().size());
    EXPECT_EQ(FmsLineFile::ReadFirstItem(home.File("FMS/ND_COPILOT")), "0");

    // The server names the second waypoint in ACTIVE: the master's
    // recalculation sequences the route past the first and executes again.
    link.hooks.currentGAlt = [] { return 3000.0f; };
    link.hooks.currentIAS = [] { return 250.0f; };
    link.hooks.serverConnected = [] { return true; };
    PlanningCommands recalc(planner.Core(), trip, Fms(), link);
    int recalcs = 0;
    fmsHost->SetRecalc([&] {
        ++recalcs;
        recalc.ReCalcFlightplanAndperfdata();
    });
    ASSERT_TRUE(FmsLineFile::Write(home.File("FMS/ACTIVE"), QStringLiteral("CHARL"), error));
    commands.clear();
    recalc.ReCalcFlightplanAndperfdata();
    EXPECT_EQ(panel->ActiveWaypoint(), "CHARL");
    EXPECT_EQ(Fms().RouteList.at(1).ID, "CHARL");
    // The record still says PREFLIGHT: the route goes on from the passed
    // waypoint all the same, never from the runway behind the aircraft.
    ASSERT_GE(RouteLegs().size(), 2u);
    EXPECT_EQ(RouteLegs()[0].Ident.trimmed(), "BRAVO");
    EXPECT_EQ(RouteLegs()[1].Ident.trimmed(), "CHARL");
    EXPECT_EQ(commands, QStringList({Item::Push(ButtonCode::FmsExecute), Item::Switch(ToggleCode::CduExecLamp, "0")}));
    exec.close();
    ASSERT_TRUE(exec.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ExecFile::Parse(exec.readAll(), legs, parseError));
    EXPECT_EQ(legs.size(), RouteLegs().size());
    ASSERT_FALSE(legs.empty());
    EXPECT_EQ(legs[0].Ident.trimmed(), "BRAVO");
    EXPECT_EQ(legs[0].Type.trimmed(), "WPT");
    for (size_t i = 1; i < legs.size(); ++i)
        EXPECT_NE(legs[i].Ident.trimmed(), "BRAVO");
    EXPECT_EQ(FmsLineFile::ReadFirstItem(home.File("FMS/ND_COPILOT")), "1");

    // The situation reload (key 140) puts the typed ident into ACTIVE and
    // runs the same recalculation.
    Type(QStringLiteral("ALPHA"));
    Fms().TypeSpecificCduCommands(140);
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(FmsLineFile::ReadFirstItem(home.File("FMS/ACTIVE")), "ALPHA");
    EXPECT_EQ(panel->ActiveWaypoint(), "ALPHA");
    fmsHost->SetRecalc(nullptr);

    // A plan import sets the planner up again past the FMS: the FMS follows
    // onto the new databases.
    ASSERT_TRUE(planner.Core().InitPlannerData());
    ASSERT_TRUE(Fms().Services().tempDb.isOpen());
    EXPECT_EQ(Fms().Services().tempDb.connectionName(), planner.Core().TempDb()->Database().connectionName());
    EXPECT_TRUE(Fms().Services().navDb.isOpen());
}

// The sample program folder set to the C172P, as the run command sets it
// for FlightGear: the planner takes the aircraft, the keyed route is
// calculated and executed, and nothing on the way is refused.
TEST_F(SampleFms, ThePlannerAndTheCduWorkForTheC172p)
{
    QString plan = QString::fromLatin1(home.Read("FMS/plan.cfg"));
    plan.replace(QRegularExpression(QStringLiteral("^Aircraft=.*$"), QRegularExpression::MultilineOption),
                 QStringLiteral("Aircraft=C172P\r"));
    home.Write("FMS/plan.cfg", plan.toLatin1());
    PanelPlanningLink link(panel.get(), &Fms());
    link.hooks.requireFile = [](const QString& path) { return QFileInfo::exists(path); };
    Planner planner(fmsHost->Cfg(), fmsHost->Trip(), link, link, &Fms());
    fmsHost->UsePlanner(&planner.Core());
    struct Detach {
        FmsHost* host;
        ~Detach() { host->UsePlanner(nullptr); }
    } detach{fmsHost.get()};
    QStringList commands;
    Fms().Services().queueCommand = [&commands](const QString& item) { commands << item; };

    frmSetup setup(panel.get());
    ASSERT_TRUE(setup.PanelBuilt());
    EXPECT_TRUE(Fms().IsInitialised());
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join('\n').toStdString();
    clsTrip& trip = fmsHost->Trip();
    EXPECT_EQ(trip.Acft().name, "C172P");
    EXPECT_EQ(planner.Core().Caption(), "Edit: " + trip.name + ", C172P");

    Fms().TypeSpecificCduCommands(115);
    Type(QStringLiteral("EBBR"));
    Fms().Cdu_Lsk(1);
    Type(QStringLiteral("EBOS"));
    Fms().Cdu_Rsk(1);
    Fms().TypeSpecificCduCommands(127);
    Type(QStringLiteral("BRAVO"));
    Fms().Cdu_Rsk(1);
    Type(QStringLiteral("CHARL"));
    Fms().Cdu_Rsk(2);
    Fms().Cdu_Rsk(6);
    EXPECT_TRUE(Fms().RouteActivated) << Captions().join('|').toStdString();
    EXPECT_FALSE(planner.Core().PlanList().isEmpty());
    Fms().TypeSpecificCduCommands(128);
    EXPECT_TRUE(Fms().IsExecuted()) << Captions().join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(home.File("FMS/EXEC")));
    // The performance pages: INIT/REF, then PERF INIT.
    Fms().TypeSpecificCduCommands(114);
    Picture(QStringLiteral("c172p-init-ref"));
    // IDENT names the aircraft and its engine; PERF INIT offers the
    // light single's cruise level.
    Fms().Cdu_Lsk(1);
    Picture(QStringLiteral("c172p-ident"));
    EXPECT_TRUE(Captions().contains("Cessna 172P Skyhawk (FlightGear)")) << Captions().join('|').toStdString();
    EXPECT_TRUE(Captions().contains("160HP")) << Captions().join('|').toStdString();
    Fms().TypeSpecificCduCommands(114);
    Fms().Cdu_Lsk(3);
    Picture(QStringLiteral("c172p-perf-init"));
    EXPECT_TRUE(Captions().contains("FL50 /")) << Captions().join('|').toStdString();
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join('\n').toStdString();
    for (const MessageRequest& m : dialogs->messages)
        ADD_FAILURE() << "message: " << m.title.toStdString() << ": " << m.text.toStdString();
}

}  // namespace

// EXEC with nothing entered publishes nothing: the CDU says there is no
// route, and no EXEC, flag or push reaches the other PCs and the server.
TEST_F(SampleFms, ExecOfAnEmptyRouteOnlySaysSo)
{
    QStringList commands;
    Fms().Services().queueCommand = [&commands](const QString& item) { commands << item; };
    frmSetup setup(panel.get());
    ASSERT_TRUE(setup.PanelBuilt());
    QFile::remove(home.File("FMS/EXEC"));
    Fms().TypeSpecificCduCommands(115);
    Fms().Cdu_Rsk(6);  // ACTIVATE, were it offered
    Fms().TypeSpecificCduCommands(128);
    EXPECT_FALSE(QFileInfo::exists(home.File("FMS/EXEC")));
    EXPECT_FALSE(commands.contains(Item::Push(ButtonCode::FmsExecute))) << commands.join('|').toStdString();
    EXPECT_FALSE(Fms().IsExecuted());
    EXPECT_EQ(Fms().Sp(2), "NO ROUTE");
    EXPECT_TRUE(Fms().IsError());
}
