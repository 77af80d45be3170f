#pragma once
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include "PlanningFixture.h"
#include "client/planning/FlightPlanner.h"
#include "client/planning/PlannerHost.h"
#include "client/planning/RouteLegs.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"
#include "common/navdb/AiracImport.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace PlannerTest {

// Runs statements on a database file of its own connection.
inline void Exec(const QString& path, const QStringList& statements)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("planner-test-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString();
    }
    QSqlDatabase::removeDatabase(name);
}

// The rows of a published table, columns joined by "|".
inline QStringList Rows(const QString& path, const QString& sql)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("planner-read-%1").arg(++counter);
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values.append(q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
            rows.append(values.join(QLatin1Char('|')));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// The sample program folder: its FMS share with plan.cfg, the trips and the
// aircraft, the navigation database of the sample AIRAC region and a fresh
// exchange database.
class FlightPlannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        share_.CopySample();
        host_.programFolder = share_.folder.Path();
        const QString db = share_.context.share + QStringLiteral("db/");
        ASSERT_TRUE(AiracImport(db + QStringLiteral("zentavo.mdb")).Run(DataPath(QStringLiteral("Kordex/Data"))).Ok);
        Exec(Temp(), SqlStatements(DataPath(QStringLiteral("Vantrel/FMS/db/empty.sql"))));
        RouteLegs().assign(1, RouteRecord{});
        TripWaypointList().assign(1, TripWaypoint{});
        Navigate::ResetCarry();
    }
    void TearDown() override
    {
        planner_.reset();
        RouteLegs().assign(1, RouteRecord{});
        TripWaypointList().assign(1, TripWaypoint{});
    }
    QString Temp() const { return share_.context.share + QStringLiteral("db/temp.mdb"); }
    QString Nav() const { return share_.context.share + QStringLiteral("db/zentavo.mdb"); }
    FlightPlanner& Planner()
    {
        if (!planner_)
            planner_ = std::make_unique<FlightPlanner>(cfg_, trip_, share_.context, host_);
        return *planner_;
    }

    ScopedScriptedDialogs dialogs_;
    PlanningShare share_;
    PlannerHost host_;
    clsCfg cfg_{&share_.context};
    clsTrip trip_{&cfg_, &share_.context};
    std::unique_ptr<FlightPlanner> planner_;
};

}  // namespace PlannerTest
