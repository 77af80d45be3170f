#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include "ClientFolder.h"
#include "common/navdb/AiracImport.h"
#include "common/navdb/clsNav.h"

namespace {

// The server PC "kordexpc" publishes its Data folder as \\kordexpc\Kordex\Data;
// this PC already has a navigation database built from other files.
class UpdateAirac : public ClientFolder {
protected:
    void SetUp() override
    {
        ClientFolder::SetUp();
        server_ = QDir(home.File("server")).filePath("Data");
        QDir().mkpath(server_);
        for (const QString& name : QDir(DataPath("Kordex/Data")).entryList(QDir::Files))
            QFile::copy(DataPath("Kordex/Data/" + name), server_ + "/" + name);
        ASSERT_TRUE(Shares::Publish("kordexpc", "Kordex/Data", server_, nullptr));
        ASSERT_TRUE(AiracImport(Database()).Run(FixturePath("airac")).Ok);
        QDir().mkpath(home.File("FMS/db/Terms_of_Use"));
        home.Write("FMS/db/Terms_of_Use/terms.txt", "old terms");
    }
    QString Database() const { return home.File("FMS/db/zentavo.mdb"); }
    int Rows(const QString& table) const
    {
        clsNav nav(Database());
        QSqlQuery q(nav.NavDatabase());
        return q.exec("SELECT COUNT(*) FROM " + table) && q.next() ? q.value(0).toInt() : -1;
    }
    void Trigger(frmMainClient* w)
    {
        for (QAction* menu : w->menuBar()->actions()) {
            if (menu->text() != "&Flightplan")
                continue;
            for (QAction* item : menu->menu()->actions()) {
                if (item->text() == "&Update AIRAC")
                    return item->trigger();
            }
        }
        ADD_FAILURE() << "no Flightplan > Update AIRAC";
    }
    QString IniKey(const QString& key) const
    {
        return clsIniRw().ReadKey("Ident", key, home.File("FMS/db/dbase.ini")).ToText();
    }

    QString server_;
};

}  // namespace

TEST_F(UpdateAirac, RebuildsTheDatabaseFromTheServersShareWhileAnOldReaderKeepsAnswering)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    clsNav panel(Database());
    panel.SetMinLatitude(51.0f);
    panel.SetMaxLatitude(51.5f);
    panel.SetMinLongitude(2.5f);
    panel.SetMaxLongitude(3.0f);
    NavRecordset rows;
    int32_t count = 0;
    ASSERT_TRUE(panel.GetMapElements("Navaids", rows, count));  // OSE of the old files

    dialogs->messages.clear();
    w->txtHost->setText("kordexpc");
    Trigger(w);
    ASSERT_EQ(dialogs->messages.size(), 1u) << qPrintable(dialogs->messages.back().text);
    EXPECT_EQ(dialogs->messages[0].text, "About to update AIRAC, this will take some time, please wait...");
    EXPECT_EQ(w->StatusText(1), "Update AIRAC finished");
    EXPECT_EQ(Rows("Navaids"), 9);
    EXPECT_EQ(Rows("Routes"), 15);
    EXPECT_EQ(Rows("Props"), 1);
    EXPECT_TRUE(panel.GetMapElements("Navaids", rows, count));  // still its old file
    EXPECT_EQ(IniKey("NavData"), "KDX2613001");
    EXPECT_EQ(IniKey("Valid"), "17DEC26/14JAN27");
    QFile cycle(server_ + "/cycle_info.txt");
    ASSERT_TRUE(cycle.open(QIODevice::ReadOnly));
    EXPECT_EQ(home.Read("FMS/db/Copyright/cycle_info.txt"), cycle.readAll());
    EXPECT_FALSE(home.Exists("FMS/db/Terms_of_Use"));
    EXPECT_TRUE(LogLines().contains("Checking file/directory access on AIRAC path..."));
    // The success is in the log as well as its refusals, with what was read.
    const QStringList done = LogLines().filter(QRegularExpression("^Update AIRAC finished"));
    ASSERT_EQ(done.size(), 1) << LogLines().join('|').toStdString();
    EXPECT_TRUE(done[0].contains("9 navaids")) << done[0].toStdString();
    EXPECT_TRUE(done[0].contains("15 routes")) << done[0].toStdString();
    EXPECT_TRUE(done[0].contains("KDX2613001")) << done[0].toStdString();
}

TEST_F(UpdateAirac, HostBoxIsOnlyAHostName)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    const QByteArray before = home.Read("FMS/db/zentavo.mdb");
    for (const QString& host :
         {QStringLiteral("nobody"), QStringLiteral("../server"), QStringLiteral("kordexpc/../..")}) {
        dialogs->messages.clear();
        w->txtHost->setText(host);
        w->UpdateAirac();
        ASSERT_EQ(dialogs->messages.size(), 2u) << host.toStdString();
        EXPECT_EQ(dialogs->messages[0].text,
                  "FMC machine " + host + " does not exist\r\nPlease create a share on Kordex folder");
        EXPECT_EQ(dialogs->messages[1].text, "Update AIRAC failed, is your Kordex share present?");
    }
    EXPECT_EQ(home.Read("FMS/db/zentavo.mdb"), before);
    EXPECT_TRUE(home.Exists("FMS/db/Terms_of_Use/terms.txt"));
}

TEST_F(UpdateAirac, MissingFileOrCycleInfoLeavesTheOldDatabaseAndTheClientGoesOn)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    const QByteArray before = home.Read("FMS/db/zentavo.mdb");
    w->txtHost->setText("kordexpc");

    ASSERT_TRUE(QFile::remove(server_ + "/wpNavFix.txt"));
    dialogs->messages.clear();
    w->UpdateAirac();
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_TRUE(dialogs->messages[1].text.contains("wpNavFix.txt")) << qPrintable(dialogs->messages[1].text);
    EXPECT_EQ(w->StatusText(1), dialogs->messages[1].text);
    EXPECT_EQ(home.Read("FMS/db/zentavo.mdb"), before);
    EXPECT_FALSE(home.Exists("FMS/db/zentavo.mdb.new"));
    EXPECT_FALSE(home.Exists("FMS/db/dbase.ini"));

    ASSERT_TRUE(QFile::remove(server_ + "/cycle_info.txt"));
    dialogs->messages.clear();
    w->UpdateAirac();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.startsWith("Couldn't  read from "));
    EXPECT_TRUE(
        dialogs->messages[0].text.endsWith("There is no cycle_info.txt there: the AIRAC files are not in place"))
        << qPrintable(dialogs->messages[0].text);
    EXPECT_EQ(home.Read("FMS/db/zentavo.mdb"), before);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(UpdateAirac, AnEmptiedOrGarbledShareKeepsTheDatabaseAndItsCycle)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    w->txtHost->setText("kordexpc");
    Trigger(w);
    ASSERT_EQ(w->StatusText(1), "Update AIRAC finished");
    const QByteArray database = home.Read("FMS/db/zentavo.mdb");
    const QByteArray dbase = home.Read("FMS/db/dbase.ini");
    const QByteArray cycle = home.Read("FMS/db/Copyright/cycle_info.txt");
    const int navaids = Rows("Navaids");
    ASSERT_GT(navaids, 0);

    // The server's share now announces a newer cycle beside spoiled files.
    const auto put = [this](const QString& name, const QByteArray& bytes) {
        QFile::remove(server_ + "/" + name);
        QFile f(server_ + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put("fmc_ident.TXT", "[Ident]\r\nNavData=KDX2614001\r\nOpProgram=14JAN27/11FEB27\r\n");
    put("cycle_info.txt", "AIRAC cycle 2614\r\n");
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* says;
    };
    const QStringList files{"wpNavAid.txt", "airports.dat", "wpNavApt.txt", "wpNavFix.txt", "wpNavRTE.txt"};
    const Case cases[] = {
        {"five empty files",
         [&] {
             for (const QString& f : files)
                 put(f, QByteArray());
         },
         "Update AIRAC refused: the new database would leave Navaids (wpNavAid.txt had no usable line)"},
        {"commas only",
         [&] {
             for (const QString& f : files)
                 put(f, "header\r\n,,,,\r\n,,,\r\n");
         },
         "Update AIRAC refused"},
        {"UTF-16",
         [&] {
             for (const QString& f : files)
                 put(f, QByteArray("\xff\xfeh\0e\0a\0d\0", 10));
         },
         "is not a text file"},
        {"a link",
         [&] {
             // Good files, but one is a link to a file elsewhere.
             for (const QString& f : files) {
                 QFile good(DataPath("Kordex/Data/" + f));
                 ASSERT_TRUE(good.open(QIODevice::ReadOnly));
                 put(f, good.readAll());
             }
             QFile::remove(server_ + "/wpNavAid.txt");
             ASSERT_TRUE(QFile::link(DataPath("Kordex/Data/wpNavAid.txt"), server_ + "/wpNavAid.txt"));
         },
         "wpNavAid.txt is a symbolic link, not followed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        clsNav reader(Database());
        dialogs->messages.clear();
        Trigger(w);
        ASSERT_EQ(dialogs->messages.size(), 2u);
        EXPECT_TRUE(dialogs->messages[1].text.contains(QString::fromLatin1(c.says)))
            << qPrintable(dialogs->messages[1].text);
        EXPECT_EQ(w->StatusText(1), dialogs->messages[1].text);
        EXPECT_TRUE(LogLines().contains(dialogs->messages[1].text));
        EXPECT_EQ(home.Read("FMS/db/zentavo.mdb"), database);
        EXPECT_FALSE(home.Exists("FMS/db/zentavo.mdb.new"));
        EXPECT_EQ(home.Read("FMS/db/dbase.ini"), dbase);
        EXPECT_EQ(home.Read("FMS/db/Copyright/cycle_info.txt"), cycle);
        EXPECT_EQ(Rows("Navaids"), navaids);
        QSqlQuery q(reader.NavDatabase());
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM Navaids") && q.next() && q.value(0).toInt() == navaids);
    }
}

// A share whose set has lost most of a table is not taken unasked: the box
// gives the numbers and asks; No keeps the database and its cycle, Yes takes
// the smaller set.
TEST_F(UpdateAirac, ASmallerSetIsTakenOnlyWhenTheUserSaysSo)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    w->txtHost->setText("kordexpc");
    Trigger(w);
    ASSERT_EQ(w->StatusText(1), "Update AIRAC finished");
    const int airports = Rows("Airports");
    ASSERT_GT(airports, 2);
    const QByteArray database = home.Read("FMS/db/zentavo.mdb");
    const QByteArray dbase = home.Read("FMS/db/dbase.ini");
    QFile f(server_ + "/airports.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    QFile::remove(server_ + "/airports.dat");
    QFile cut(server_ + "/airports.dat");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(lines[0] + '\n' + lines[1] + '\n');
    cut.close();
    QFile ident(server_ + "/fmc_ident.TXT");
    ASSERT_TRUE(ident.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ident.write("[Ident]\r\nNavData=KDX2614001\r\nOpProgram=14JAN27/11FEB27\r\n");
    ident.close();

    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "yes" : "no");
        dialogs->messages.clear();
        dialogs->messageAnswers = {MsgResult::Ok, answer};
        Trigger(w);
        ASSERT_EQ(dialogs->messages.size(), 2u);
        EXPECT_EQ(dialogs->messages[1].buttons, MsgButtons::YesNo);
        EXPECT_TRUE(dialogs->messages[1].text.contains(
            QStringLiteral("the new set would shrink Airports from %1 to 1 rows").arg(airports)))
            << qPrintable(dialogs->messages[1].text);
        EXPECT_TRUE(dialogs->messages[1].text.endsWith("Import the smaller set anyway?"));
        if (answer == MsgResult::No) {
            EXPECT_EQ(home.Read("FMS/db/zentavo.mdb"), database);
            EXPECT_EQ(home.Read("FMS/db/dbase.ini"), dbase);
            EXPECT_EQ(Rows("Airports"), airports);
        } else {
            EXPECT_EQ(Rows("Airports"), 1);
            EXPECT_EQ(IniKey("NavData"), "KDX2614001");
            EXPECT_EQ(w->StatusText(1), "Update AIRAC finished");
        }
    }
}
