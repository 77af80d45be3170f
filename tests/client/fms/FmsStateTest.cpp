#include "FileOpens.h"
#include "FmsFixture.h"

// The FMS object's state: defaults, derates, file lists, messages, the
// distance label and the start-up pages.

TEST_F(FmsTest, FreshObject)
{
    EXPECT_EQ(fms->PhaseOfFlight(), "INIT");
    EXPECT_EQ(fms->OldFlightPhase, -1);
    EXPECT_EQ(fms->LnavCriteria, 1);
    EXPECT_FLOAT_EQ(fms->DerateTakeoffPercentage(), 1.0f);
    EXPECT_FLOAT_EQ(fms->DerateClimbPercentage(), 1.0f);
    EXPECT_EQ(fms->CountStatusFiles(), 0);
    EXPECT_EQ(fms->CountFlightplanFiles(), 0);
    EXPECT_EQ(fms->TakeoffN1Limit(), 0.0f);
    EXPECT_TRUE(fms->TakeoffRatingText().isEmpty());
    EXPECT_FALSE(fms->IsInitialised());
    EXPECT_FALSE(fms->CduPageUp());
    const char* names[] = {"INIT",       "PREFLIGHT", "TAKEOFF",  "CLIMB",   "CRUISE",
                           "PREDESCENT", "DESCENT",   "APPROACH", "COMPLETE"};
    for (int p = 0; p <= 8; ++p) {
        fms->SetPhaseOfFlightEnum(p);
        EXPECT_EQ(fms->PhaseOfFlight(), QLatin1String(names[p]));
    }
}

TEST_F(FmsTest, DeratesScaleTheN1OfTheTripAircraft)
{
    fms->Initialise(true);
    trip->Acft().ClimbN1 = 95.0f;
    trip->Acft().TakeoffN1 = 92.0f;
    fms->SetDerateClimb(3);
    EXPECT_FLOAT_EQ(fms->ClimbN1Limit(), 95.0f * 0.94f);
    EXPECT_FLOAT_EQ(fms->DerateClimbPercentage(), 0.94f);
    EXPECT_EQ(fms->ClimbRatingText(), "20KN1");
    fms->SetDerateTakeoff(2);
    EXPECT_FLOAT_EQ(fms->TakeoffN1Limit(), 92.0f * 0.97f);
    EXPECT_EQ(fms->TakeoffRatingText(), "20K");  // the aircraft file's second rating
    fms->SetDerateTakeoff(0);
    EXPECT_EQ(fms->TakeoffN1Limit(), 0.0f);
    fms->SetDerateTakeoff(7);  // outside the table: no limit, no text
    EXPECT_EQ(fms->TakeoffN1Limit(), 0.0f);
    EXPECT_TRUE(fms->TakeoffRatingText().isEmpty());
}

TEST_F(FmsTest, FileListsGrowToTheIndexWritten)
{
    fms->SetStatusFiles(3, QStringLiteral("ND_PC2"));
    EXPECT_EQ(fms->CountStatusFiles(), 3);
    EXPECT_EQ(fms->StatusFiles(1), "");
    EXPECT_EQ(fms->StatusFiles(3), "ND_PC2");
    fms->SetFlightplanFiles(2, QStringLiteral("EHAMEGLL001"));
    EXPECT_EQ(fms->CountFlightplanFiles(), 2);
    EXPECT_EQ(fms->FlightplanFiles(9), "");
}

TEST_F(FmsTest, MessagesFromTheMessageTable)
{
    fms->Initialise(true);
    fms->TakeRecordMessage(QStringLiteral("1"));
    EXPECT_TRUE(fms->IsMess());
    EXPECT_EQ(fms->Sp(3), "NOT ON INTERCEPT HEADING");
    EXPECT_EQ(Caption(2), "NOT ON INTERCEPT HEADING");

    // A number the table lacks changes only the number.
    fms->SetIsMess(false);
    fms->SetMessageId(QStringLiteral("99"));
    EXPECT_EQ(fms->MessageId(), "99");
    EXPECT_FALSE(fms->IsMess());
    EXPECT_EQ(fms->Sp(3), "NOT ON INTERCEPT HEADING");

    // The same number again and "0" are not looked up.
    fms->TakeRecordMessage(QStringLiteral("99"));
    fms->TakeRecordMessage(QStringLiteral("0"));
    EXPECT_EQ(fms->MessageId(), "99");
    EXPECT_FALSE(fms->IsMess());

    // The number is bound, not spliced into the query.
    fms->SetMessageId(QStringLiteral("1 OR 1=1"));
    EXPECT_FALSE(fms->IsMess());
}

TEST_F(FmsTest, DistanceToTheActiveWaypointLabelsTheFirstLegsRow)
{
    RegionalGuard comma(QLatin1Char(','), QLatin1Char('.'));
    fms->Initialise(true);
    fms->SetRecordPhase(3, 12.34f, 270.0f);
    EXPECT_EQ(fms->Page(QStringLiteral("Legs")).CENlblAll(1), "12,3");
    EXPECT_EQ(Caption(16), "");  // the LEGS page is not on screen: no redraw
    EXPECT_EQ(fms->PhaseOfFlightEnum(), 3);
    EXPECT_FLOAT_EQ(fms->CrsToActiveWaypoint, 270.0f);
    fms->TypeSpecificCduCommands(120);
    fms->SetDxToActiveWaypoint(5.06f);
    EXPECT_EQ(Caption(16), "5,1");
}

TEST_F(FmsTest, StartShowsIdentThenMenuAndFmcLeadsBackToIdent)
{
    QFile ini(share.context.share + QStringLiteral("db/dbase.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Ident]\r\nNavData=2601001\r\nValid=01JAN26/28JAN26\r\n");
    ini.close();

    fms->Initialise(true);
    EXPECT_TRUE(fms->IsInitialised());
    EXPECT_EQ(fms->CduActiveName(), "Menu");
    EXPECT_EQ(Caption(0), "MENU");
    EXPECT_EQ(fms->LastFmcPage()->name, "Ident");
    clsCDU& ident = fms->Page(QStringLiteral("Ident"));
    EXPECT_EQ(ident.LSK(1), "Boeing 737-300");
    EXPECT_EQ(ident.LSK(2), "2601001");
    EXPECT_EQ(ident.LSK(4), "KORDEX 7.1.3");
    EXPECT_EQ(ident.RSK(1), "22K");
    EXPECT_EQ(ident.RSK(2), "01JAN26/28JAN26");

    fms->Cdu_Lsk(1);  // <FMC
    EXPECT_EQ(fms->CduActiveName(), "Ident");
    EXPECT_EQ(Caption(0), "IDENT");
    EXPECT_EQ(Caption(5), "Boeing 737-300");

    // A later build shows the last page again on the new display.
    fms->Initialise(false);
    EXPECT_EQ(fms->CduActiveName(), "Ident");
}

TEST_F(FmsTest, MissingLayoutFileIsReportedOnceAndThePageStaysEmpty)
{
    QFile::remove(share.context.share + QStringLiteral("acft/737-300/init/Prog.txt"));
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(123);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].endsWith(QStringLiteral("acft/737-300/init/Prog.txt not found")))
        << reports[0].toStdString();
    EXPECT_EQ(fms->CduActiveName(), "Prog");
    EXPECT_EQ(Caption(0), "");
    fms->Page(QStringLiteral("Prog")).Initialised = false;
    fms->TypeSpecificCduCommands(123);
    EXPECT_EQ(reports.size(), 1);
}

// The aircraft file lies on the master's share and is read on the window
// thread whenever the CDU is set up: the set-up opens it once for both of
// the sections it reads, not once for each.
TEST_F(FmsTest, InitialiseOpensTheSharedAircraftFileOnce)
{
    // A control factor of its own, so the second section is seen read.
    QFile file(cfg->AircraftFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains("ControlFactor=0.2"));
    text.replace("ControlFactor=0.2", "ControlFactor=0.35");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    EXPECT_EQ(FileOpensDuring(cfg->AircraftFile(), [&] { fms->Initialise(true); }), 1);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
    ASSERT_NE(fms->FmsAircraft(), nullptr);
    EXPECT_EQ(fms->FmsAircraft()->TaxiFuel, 200) << "the general section";
    EXPECT_FLOAT_EQ(fms->FmsAircraft()->ControlFactor, 0.35f) << "the autopilot's section";
}
