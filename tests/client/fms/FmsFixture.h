#pragma once
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

#include "../planning/PlanningFixture.h"
#include "client/fms/FmsText.h"
#include "client/fms/IFmsPanel.h"
#include "client/fms/clsFMS.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"
#include "common/navdb/AiracImport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/model/TridomoModel.h"

// An FMS on a copy of the sample FMS folder: the 737-300 with its CDU page
// layouts, the test navigation database, an exchange database made from the
// sample schema, a fixed panel and a bare 40-caption CDU display.
class FmsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        share.CopySample();
        panel.share = share.context.share;
        cfg = std::make_unique<clsCfg>(&share.context);
        cfg->ReadCfgSection(share.context.share + QStringLiteral("plan.cfg"), QStringLiteral("Flight"));
        trip = std::make_unique<clsTrip>(cfg.get(), &share.context);
        trip->name = QStringLiteral("Default");
        trip->LoadAircraft(cfg->AircraftFile());

        const QString nav = share.folder.File(QStringLiteral("zentavo.mdb"));
        ASSERT_TRUE(AiracImport(nav).Run(FixturePath(QStringLiteral("airac"))).Ok);
        static int connections = 0;
        const QString tag = QString::number(++connections);
        navDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fmstest_nav") + tag);
        navDb.setDatabaseName(nav);
        ASSERT_TRUE(navDb.open());
        tempDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fmstest_temp") + tag);
        tempDb.setDatabaseName(share.folder.File(QStringLiteral("temp.mdb")));
        ASSERT_TRUE(tempDb.open());
        for (const QString& statement : SqlStatements(DataPath(QStringLiteral("Vantrel/FMS/db/empty.sql"))))
            ASSERT_TRUE(QSqlQuery(tempDb).exec(statement)) << statement.toStdString();

        display.SetCaptions(40);
        MakeFms();
    }

    void TearDown() override
    {
        fms.reset();
        const QString names[] = {navDb.connectionName(), tempDb.connectionName()};
        navDb.close();
        tempDb.close();
        navDb = QSqlDatabase();
        tempDb = QSqlDatabase();
        for (const QString& n : names)
            QSqlDatabase::removeDatabase(n);
    }

    void MakeFms()
    {
        FmsServices s;
        s.cfg = cfg.get();
        s.trip = trip.get();
        s.planning = &share.context;
        s.panel = &panel;
        s.navDb = navDb;
        s.tempDb = tempDb;
        s.programFolder = share.context.share.left(share.context.share.size() - 4);  // the folder above FMS/
        s.versionMajor = 7;
        s.versionMinor = 1;
        s.versionRevision = 3;
        s.report = [this](const QString& text) { reports << text; };
        s.queueCommand = [this](const QString& text) { commands << text; };
        fms = std::make_unique<clsFMS>(std::move(s));
        fms->SetCduDisplayModel(&display);
    }

    QString Caption(int id)
    {
        display.SetCaptionID(static_cast<int16_t>(id));
        return display.Caption();
    }
    // The texts of the 40 captions, numbered, for failure messages.
    QString Screen()
    {
        QString out;
        for (int i = 0; i < 40; ++i)
            out += QStringLiteral("%1=%2\n").arg(i).arg(Caption(i));
        return out;
    }
    void Type(const QString& text)
    {
        for (QChar c : text)
            fms->TypeScratchpad(c.unicode());
    }
    // CLR until the scratchpad shows nothing.
    void ClearScratchpad()
    {
        for (int i = 0; i < 40 && (fms->IsMess() || fms->IsError() || !fms->Sp(1).isEmpty()); ++i)
            fms->TypeSpecificCduCommands(129);
    }
    // A page shown by its page word.
    void Show(const QString& word)
    {
        int isImpl = 0;
        fms->CduPage(word, isImpl);
    }
    clsCDU& Active() { return *fms->CduActive; }

    static QString Box(int n) { return FmsText::BoxPrompt(n); }

    ScopedScriptedDialogs dialogs;  // no box may wait for a click
    PlanningShare share;
    FixedFmsPanel panel;
    std::unique_ptr<clsCfg> cfg;
    std::unique_ptr<clsTrip> trip;
    QSqlDatabase navDb, tempDb;
    TridomoModel display;
    std::unique_ptr<clsFMS> fms;
    QStringList reports;
    QStringList commands;  // texts queued for the server, in order
};
