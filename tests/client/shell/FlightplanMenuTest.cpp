#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "ClientFolder.h"
#include "client/plannerwindow/Planner.h"
#include "common/ini/IniDocument.h"
#include "common/navdb/AiracImport.h"

namespace {

// The sample program folder with a navigation database of the sample AIRAC
// region and an exchange database the start copies into place.
class FlightplanMenu : public ClientFolder {
protected:
    void SetUp() override
    {
        ClientFolder::SetUp();
        ASSERT_TRUE(AiracImport(home.File("FMS/db/zentavo.mdb")).Run(DataPath("Kordex/Data")).Ok);
        QFile::remove(home.File("FMS/db/empty.mdb"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("menu-schema"));
            db.setDatabaseName(home.File("FMS/db/empty.mdb"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& s : SqlStatements(DataPath("Vantrel/FMS/db/empty.sql")))
                ASSERT_TRUE(q.exec(s));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("menu-schema"));
    }
    QMenu* Flightplan(frmMainClient* w) const
    {
        for (QAction* a : w->menuBar()->actions()) {
            if (a->text() == QLatin1String("&Flightplan"))
                return a->menu();
        }
        return nullptr;
    }
    QStringList Count(const QString& sql) const
    {
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("menu-read"));
            db.setDatabaseName(home.File("snapshot.mdb"));
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql));
            while (q.next())
                rows.append(q.value(0).toString().trimmed());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("menu-read"));
        return rows;
    }
};

}  // namespace

TEST_F(FlightplanMenu, EntriesInOrderAndTheFmsTypeCheck)
{
    frmMainClient* w = Start();
    QMenu* menu = Flightplan(w);
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts.append(a->text());
    EXPECT_EQ(texts, QStringList({"Import FS200&4", "Import FS&X", "&Update AIRAC", "FMS Type..."}));
    QMenu* types = menu->actions()[3]->menu();
    ASSERT_NE(types, nullptr);
    QStringList captions;
    for (QAction* a : types->actions())
        captions.append(a->text());
    EXPECT_EQ(captions, QStringList({"737-300 22k", "737-400 23.5K", "737-700 24K", "737-700 20K"}));

    types->actions()[3]->trigger();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(types->actions()[i]->isChecked(), i == 3) << i;
    IniDocument cfg;
    cfg.Load(home.File("FMS/plan.cfg"));
    EXPECT_EQ(cfg.Get("Flight", "Aircraft"), "737-700-20K");
    EXPECT_EQ(cfg.Get("Flight", "Payload"), "10433");
}

// End to end: the client as master imports the sample FSX plan through the
// scripted file dialog; the planner window lists it, plan.txt is written
// and the published exchange database holds the plan and its performance.
TEST_F(FlightplanMenu, FsxImportOnTheMaster)
{
    frmMainClient* w = Start();
    ASSERT_TRUE(w->Panel() && w->Panel()->HasMaster());
    // The sample panel shows the CDU, which refuses an import.
    Flightplan(w)->actions()[1]->trigger();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "You cannot load an FS flightplan when displaying the CDU");
    dialogs->messages.clear();
    w->Panel()->SetNavModeFMS(false);
    dialogs->fileAnswers.push_back(home.File("FMS/EHAM-EHGG.pln"));
    Flightplan(w)->actions()[1]->trigger();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    Planner& planner = w->PlannerWindow();
    EXPECT_TRUE(planner.isVisible());
    EXPECT_EQ(planner.windowTitle(), "Edit: Default, 737-300");
    ASSERT_GT(planner.PlanList()->count(), 2);
    EXPECT_EQ(planner.PlanList()->item(1)->text().left(4), "EHAM");
    EXPECT_TRUE(home.Read("FMS/plan/plan.txt").startsWith("From:   EHAM "));
    ASSERT_TRUE(QFile::copy(home.File("FMS/db/temp.mdb"), home.File("snapshot.mdb")));
    EXPECT_EQ(Count("SELECT id FROM Waypoints ORDER BY Nr"),
              QStringList({"EHAM", "SPY", "T/C", "TULIP", "ARTIP", "T/D", "EELDE", "E/D", "05"}));
    EXPECT_EQ(Count("SELECT count(*) FROM PerfData WHERE ClimbN1 > 0 AND TakeoffWeight > 0 AND fias IS NOT NULL"),
              QStringList({"1"}));
    // Closing the window only hides it; the list stays.
    planner.close();
    EXPECT_FALSE(planner.isVisible());
    EXPECT_GT(planner.PlanList()->count(), 2);
}
