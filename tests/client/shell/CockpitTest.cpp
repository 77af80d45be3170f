#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QLineEdit>
#include <QTimer>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include "ClientFolder.h"
#include "client/shell/MasterShareProbe.h"
#include "common/classic/RuntimeError.h"
#include "common/cockpits/frmNew.h"
#include "common/flaps/FlapTable.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/paths/ProgramPaths.h"

namespace {

class Cockpits : public ClientFolder {
protected:
    void Panels(const QStringList& names)
    {
        for (const QString& n : names)
            home.Write("Cockpits/Default/" + n + ".ini", "[General]\r\nName=Screen " + n.toLatin1() + "\r\n");
        for (const QString& n : names)
            home.Write("Cockpits/Default/gauges" + n.right(1) + "/.keep", "");
    }
};

TEST_F(Cockpits, SubPanelsListInNameOrderWithTheirNames)
{
    Panels({"panel2", "panel10"});
    frmMainClient* w = Start();
    ASSERT_EQ(w->cboSub->count(), 3);
    EXPECT_EQ(w->cboSub->itemText(0), "panel1 - Main panel");
    EXPECT_EQ(w->cboSub->itemText(1), "panel10 - Screen panel10");
    EXPECT_EQ(w->cboSub->itemText(2), "panel2 - Screen panel2");
    w->cboSub->setCurrentIndex(1);
    w->cboSub_Click();
    EXPECT_EQ(Globals().PanelFileName, "panel10");
    EXPECT_EQ(Globals().GaugesFolder, "gauges0");
    EXPECT_EQ(Key("Panel"), "panel10");
}

TEST_F(Cockpits, RemoteSwitchingByIndexAndAxis)
{
    Panels({"panel2", "panel3"});
    frmMainClient* w = Start();
    modClient::SelectSubpanelByAxis(32767);  // first entry, already selected: nothing
    EXPECT_EQ(Globals().PanelFileName, "panel1");
    modClient::SelectSubpanelByAxis(16384);
    EXPECT_EQ(Globals().PanelFileName, "panel2");
    modClient::SelectSubpanelByAxis(0);
    EXPECT_EQ(Globals().PanelFileName, "panel3");
    modClient::SelectSubpanel(3);  // beyond the list: nothing
    EXPECT_EQ(Globals().PanelFileName, "panel3");
    modClient::SelectSubpanel(0);
    EXPECT_EQ(Globals().PanelFileName, "panel1");
    Panels({"panel4"});
    w->ReLoadAcft();
    modClient::SelectSubpanelByAxis(0);  // four entries: 3.5 rounds to 4, outside the list
    EXPECT_EQ(Globals().PanelFileName, "panel1");
}

TEST_F(Cockpits, BorderlessPanelSize)
{
    frmMainClient* w = Start();
    w->SetResolX(800);
    w->SetResolY(600);
    Globals().PanelTop = 300;
    Globals().PanelLeft = 600;
    w->SetPanelFull(120, 60);
    EXPECT_EQ(Globals().PanelWidth, 12120);
    EXPECT_EQ(Globals().PanelHeight, 9120);
    EXPECT_EQ(Globals().PanelTop, 270);
    EXPECT_EQ(Globals().PanelLeft, 570);
    w->SetPanelFull(0, -60);
    EXPECT_EQ(Globals().PanelWidth, 12000);
    EXPECT_EQ(Globals().PanelTop, 300);
    EXPECT_EQ(Globals().PanelLeft, 600);
}

TEST_F(Cockpits, NewCockpitFromTemplate)
{
    home.Write("Templates/B737/stick/stick1.cfg", "stick");
    home.Write("Templates/B737/Flaps.cfg", "1,5,15\r\n");
    home.Write("Templates/B737/panel1.ini", "[General]\r\nName=Captain\r\n");
    home.Write("Templates/B737/frame1.bmp", "BM");
    home.Write("Templates/B737/gauges1/ADI.ini", "[Meta]\r\n");
    home.Write("Templates/B737/gauges1/sub/x.txt", "x");
    home.Write("Templates/B737/gauges2/other.ini", "not copied: no panel2");
    frmMainClient* w = Start();
    frmNew dialog(w, CockpitTemplate::ClientParts());
    EXPECT_EQ(dialog.Text1->text(), "B737");
    for (const char* refused : {"default", "", "a/b", ".."}) {
        dialog.Text1->setText(refused);
        dialog.cmdOK_Click();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << refused;
    }
    EXPECT_EQ(dialogs->messages.back().text, "Please type a name without \\ / : * ? \" < > |");
    EXPECT_EQ(dialogs->messages.front().text, "This name already exists, please type a new one");
    dialog.Text1->setText(" My737 ");
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (const char* f :
         {"stick/stick1.cfg", "Flaps.cfg", "panel1.ini", "frame1.bmp", "gauges1/ADI.ini", "gauges1/sub/x.txt"})
        EXPECT_TRUE(home.Exists(QString("Cockpits/My737/") + f)) << f;
    EXPECT_FALSE(home.Exists("Cockpits/My737/gauges2"));
    w->SetDirlist(false);
    EXPECT_EQ(w->cboDir->count(), 3);  // the samples C172P and Default, and My737
    EXPECT_GE(w->cboDir->findText("My737"), 0);
    EXPECT_EQ(w->cboDir->currentText(), "Default");
    // A cockpit folder that cannot be made (a file stands where the cockpits'
    // folder should be) is told, and the window stays for another try.
    ASSERT_TRUE(QDir(home.File("Cockpits")).removeRecursively());
    home.Write("Cockpits", "not a folder");
    frmNew again(w, CockpitTemplate::ClientParts());
    again.Text1->setText("Another737");
    again.cmdOK_Click();
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs->messages.back().text, "The cockpit folder could not be created");
}

// The first item of a one-line file in the master's shared folder.
static QString MasterFile(frmMainClient* w, const QString& name)
{
    const QString path = QDir(ProgramPaths::ToLocalPath(w->Panel()->FMCShare())).filePath(name);
    return FmsLineFile::ReadFirstItem(path);
}

TEST_F(Cockpits, MasterFilesAndAnotherMaster)
{
    frmMainClient* w = Start();
    EXPECT_TRUE(w->Panel()->IsMaster());
    w->WriteMasterFile("STEP", "7");
    ASSERT_TRUE(w->ShareProbe().WaitForWrites(30000));
    EXPECT_EQ(MasterFile(w, "STEP"), "7");
    EXPECT_EQ(MasterFile(w, "NDMODE"), "1");  // published by the sample panel's ND
    EXPECT_EQ(MasterFile(w, "NOSUCH"), "");
    w->WriteMasterFile("../escape", "1");
    ASSERT_TRUE(w->ShareProbe().WaitForWrites(30000));
    EXPECT_FALSE(home.Exists("escape"));

    // Another PC is the master and answers: its FMS folder gets our flag file.
    TempFolder other;
    other.Write("FMS/EXEC", "0");
    ASSERT_TRUE(Shares::Publish("otherpc", "Vantrel", other.Path(), nullptr));
    w->txtFMS->setText("OtherPC");
    w->txtFMS_LostFocus();
    EXPECT_TRUE(w->Panel()->HasMaster());
    EXPECT_FALSE(w->Panel()->IsMaster());
    EXPECT_EQ(other.Read("FMS/ND_" + QHostInfo::localHostName().toUpper()), "0\r\n");
    EXPECT_EQ(w->txtFMS->text(), "OTHERPC");

    // A master that does not answer is reported.
    w->txtFMS->setText("gonepc");
    w->txtFMS_LostFocus();
    EXPECT_FALSE(w->Panel()->HasMaster());
    // The panel built again without a master leaves its CDU out and says so.
    ASSERT_GE(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[dialogs->messages.size() - 2].text,
              "FMC machine 'GONEPC' not found\r\nPossible cause: Machine is off,\r\nor it has no Vantrel share");
    EXPECT_EQ(dialogs->messages.back().text, "CDU not loaded due to missing FMC machine");
    EXPECT_EQ(w->Panel()->Gauge3D("CDU"), nullptr);
}

// The master's folder hangs (a page layout of its aircraft a pipe whose
// open waits for a writer, as a dead network share's files do): the window
// does not wait with it. The client starts, its event loop runs and the panel stands
// without its CDU, said once; once the folder answers the panel is built
// again with the master and its CDU.
TEST_F(Cockpits, AMasterFolderThatHangsHoldsNoWindow)
{
    TempFolder other;
    CopyTree(home.File("FMS"), other.File("FMS"));
    other.Write("FMS/EXEC", "0");
    ASSERT_TRUE(Shares::Publish("otherpc", "Vantrel", other.Path(), nullptr));
    SetKey("FMC", "OtherPC");
    // The folder answers again once freed; on a window that waited with the
    // share it is freed after the bound, and the start took that long.
    HungFile layout(other, "FMS/acft/737-300/init/Ident.txt", std::chrono::seconds(20));
    ASSERT_TRUE(layout.Hung());

    QElapsedTimer started;
    started.start();
    frmMainClient* w = Start();
    const qint64 startMs = started.elapsed();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Panel(), nullptr);
    EXPECT_LT(startMs, 10000) << "the start waited for the master's folder";
    EXPECT_FALSE(w->Panel()->HasMaster());
    EXPECT_EQ(w->Panel()->Gauge3D("CDU"), nullptr);
    // The window's timers run while the folder is silent.
    bool ticked = false;
    QTimer::singleShot(50, [&] { ticked = true; });
    EXPECT_TRUE(WaitFor([&] { return ticked; }, 5000));
    const QStringList silent = LogLines().filter("does not answer: the panel goes on without its FMS until it does");
    ASSERT_EQ(silent.size(), 1) << LogLines().join('\n').toStdString();
    EXPECT_TRUE(silent[0].startsWith("FMS: the master's folder ")) << silent[0].toStdString();
    // Said in the status bar and the log only: no box blames a missing
    // machine and waits for an answer.
    for (const auto& message : dialogs->messages)
        ADD_FAILURE() << "a box with the folder silent: " << message.text.toStdString();

    layout.Free();
    ASSERT_TRUE(WaitFor([&] { return w->Panel() && w->Panel()->HasMaster() && w->Panel()->Gauge3D("CDU"); }, 30000));
    EXPECT_FALSE(w->Panel()->IsMaster());
    EXPECT_EQ(LogLines().filter("does not answer").size(), 1);
    EXPECT_EQ(LogLines().filter("answers again").size(), 1);
    EXPECT_EQ(other.Read("FMS/ND_" + QHostInfo::localHostName().toUpper()), "0\r\n");
}

// The look at the master's folder opens what the FMS's set-up opens, by the
// set-up's own paths, and nothing more: a file whose open waits (a pipe, as a
// dead share's files do) holds the look when the set-up would open it, and
// leaves it alone when the set-up would not.
TEST(MasterShareLook, OpensWhatTheSetUpOpens)
{
    struct Case {
        const char* what;
        const char* aircraftFolder;  // "acft" as the sample has it, or "Acft"
        const char* pipe;            // below the aircraft's folder, or the FMS folder with a leading '/'
        bool opened;
    };
    const Case cases[] = {
        {"the aircraft file", "acft", "737-300.acf", true},
        {"a page layout", "acft", "init/Ident.txt", true},
        {"a page layout under Acft", "Acft", "init/Ident.txt", true},
        {"the aircraft file under Acft", "Acft", "737-300.acf", true},
        {"the active trip", "acft", "/plan/Default.trp", true},
        {"a performance table", "acft", "737-300.cwl", false},
        {"the climb profile", "acft", "737-300.clsp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder share;
        CopyTree(DataPath("Vantrel/FMS"), share.File("FMS"));
        if (QLatin1String(c.aircraftFolder) != QLatin1String("acft")) {
            ASSERT_TRUE(QDir(share.File("FMS")).rename("acft", c.aircraftFolder));
        }
        const QString pipe = c.pipe[0] == '/' ? share.File(QString("FMS") + c.pipe)
                                              : share.File(QString("FMS/") + c.aircraftFolder + "/737-300/" + c.pipe);
        ASSERT_TRUE(QFile::remove(pipe)) << pipe.toStdString();
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        // A writer's open without waiting succeeds only while a reader waits
        // in its own open: the look is held there. Its close lets the look go
        // on with an empty file.
        const auto writer = [&] { return ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK); };
        struct Free {
            std::function<int()> open;
            ~Free()
            {
                const int fd = open();
                if (fd >= 0)
                    ::close(fd);
            }
        } atEnd{writer};

        // The answer comes through the wait, or through `answered` when the
        // wait for the pipe's reader ran the events.
        std::optional<MasterShareProbe::Result> seen;
        MasterShareProbe probe([&](const MasterShareProbe::Result& result) { seen = result; });
        ASSERT_TRUE(probe.Start({share.File("FMS") + "/", QString()}));
        if (c.opened) {
            int fd = -1;
            EXPECT_TRUE(WaitFor([&] { return (fd = writer()) >= 0; }, 30000)) << "the look never opened the file";
            if (fd >= 0)
                ::close(fd);
        }
        if (!seen)
            seen = probe.WaitForResult(30000);
        EXPECT_TRUE(seen.has_value()) << "the look waits on a file the set-up does not open";
        if (seen) {
            EXPECT_TRUE(seen->planRead) << seen->planError.toStdString();
        }
    }
}

TEST_F(Cockpits, OwnNameInOtherLetterCaseIsTheMaster)
{
    SetKey("FMC", QHostInfo::localHostName().toUpper());
    frmMainClient* w = Start();
    EXPECT_TRUE(w->Panel()->IsMaster());
}

TEST_F(Cockpits, FlapsFromTheCockpitFileAtStart)
{
    frmMainClient* w = Start();
    EXPECT_EQ(w->txtflaps->text(), "0,1,5,15,20,25,30,40");
    EXPECT_EQ(Globals().FlapDetentTable[0].FlapAngle, 9);
    EXPECT_EQ(Globals().MaxFlapAngle, 40);
    EXPECT_TRUE(home.Exists("Cockpits/Default/gauges1/FlapInd.ini"));
}

}  // namespace

namespace {

TEST_F(Cockpits, FlapIndicatorWrittenWholeKeepsOtherKeys)
{
    // The indicator's keys go in with one store, and the gauge's other keys
    // stay where they were.
    const QByteArray gauge = "[Meta]\r\nName=Flaps\r\nAnnulars=3\r\n[Needle0]\r\nNeedleColor=255\r\n";
    const QString file = home.File("FlapInd.ini");
    FlapDetentArray table{};
    int maxAngle = 0;
    const struct {
        int flapStep;
        const char* angles;
        const char* labels;  // Tic0's TicLabels
    } cases[] = {{0, "1,2,5,10,15,25,30,40", "9"}, {0, "30", "2"}, {2048, nullptr, "9"}, {4096, nullptr, "5"}};
    for (const auto& c : cases) {
        home.Write("FlapInd.ini", gauge);
        if (c.flapStep)
            Flaps::FromStep(table, c.flapStep, &maxAngle);
        else
            Flaps::FromAngles(table, c.angles, &maxAngle);
        ASSERT_TRUE(Flaps::WriteFlapIndicator(table, maxAngle, file));
        const QByteArray text = home.Read("FlapInd.ini");
        EXPECT_TRUE(text.startsWith("[Meta]\r\nName=Flaps\r\n")) << text.constData();
        EXPECT_TRUE(text.contains("[Needle0]\r\nNeedleColor=255\r\n"));
        EXPECT_EQ(clsIniRw().ReadKey("Tic0", "TicLabels", file).ToText(), c.labels)
            << c.flapStep << " " << (c.angles ? c.angles : "");
    }
    const QStringList left = QDir(home.Path()).entryList({"FlapInd.ini*", ".FlapInd.ini*"}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{"FlapInd.ini"});  // no temporary file stays
}

TEST_F(Cockpits, ThePanelPickerRefillsTheListWhenItCloses)
{
    frmMainClient* w = Start();
    home.Write("Cockpits/Zulu/panel1.ini", "[General]\r\nName=Zulu\r\n");
    w->Command4_Click();
    EXPECT_EQ(dialogs->modalWindows.back(), "Panel picker - current panel: Default");
    EXPECT_GE(w->cboDir->findText("Zulu"), 0);
    EXPECT_EQ(w->cboDir->currentText(), "Default");
}

}  // namespace
