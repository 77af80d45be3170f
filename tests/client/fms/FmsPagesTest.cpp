#include "FmsFixture.h"
#include "client/planning/clsCfg.h"

// The performance pages, the derate choice and the other pages with SAVE.

TEST_F(FmsTest, PerfInitFirstBuildAndLaterShowings)
{
    fms->Initialise(true);
    Show(QStringLiteral("PERF"));
    clsCDU& perf = Active();
    const QString weight = Box(3) + QStringLiteral(".") + Box(1);
    EXPECT_EQ(perf.LSK(1), weight + QStringLiteral("/29.0000%"));
    EXPECT_EQ(perf.LSK(3), weight);
    EXPECT_EQ(perf.LSK(4), Box(2) + QStringLiteral(".") + Box(1));
    EXPECT_EQ(perf.LSK(5), "000");
    EXPECT_EQ(perf.RSK(1), Box(5));
    EXPECT_EQ(perf.RSK(2), "---/---");
    EXPECT_EQ(perf.RSK(3), "---F/---C");
    EXPECT_EQ(perf.CENColRequestAll(1), "RR");
    EXPECT_TRUE(perf.LSKRo(1) && perf.LSKRo(5) && perf.RSKRo(2) && perf.RSKRo(5));
    EXPECT_FALSE(perf.LSKRo(4) || perf.RSKRo(1) || perf.RSKRo(4));
    EXPECT_EQ(Caption(0), "PERF INIT");
    EXPECT_EQ(Caption(5), perf.LSK(1));
    // Links to pages the FMS builds stay white; a layout text marks no link grey.
    EXPECT_EQ(perf.LSKColorAll(6), clsCDU::kWhite);

    Type(QStringLiteral("330"));
    fms->Cdu_Rsk(1);
    trip->Acft().SetCruiseFL(370);
    Show(QStringLiteral("INDEX"));
    Show(QStringLiteral("PERF"));
    EXPECT_EQ(perf.RSK(1), "FL370");
    EXPECT_EQ(perf.LSK(5), "000");  // the first build's prompts stay
}

TEST_F(FmsTest, DerateChoiceOnTheN1LimitPage)
{
    trip->Acft().TakeoffN1 = 92.0f;
    trip->Acft().ClimbN1 = 95.0f;
    fms->Initialise(true);
    panel.oat = 15;
    fms->TypeSpecificCduCommands(124);
    clsCDU& n1 = Active();
    EXPECT_EQ(n1.LSK(1), "----/15");
    EXPECT_TRUE(n1.LSKRo(2) && n1.RSKRo(6));
    fms->Cdu_Lsk(3);  // <TO-1
    EXPECT_EQ(fms->DerateTakeoff(), 2);
    EXPECT_EQ(fms->DerateClimb(), 2);
    EXPECT_EQ(n1.CEN(3), "<ACT>    <SEL>");
    EXPECT_EQ(n1.CENAlignAll(3), "L");
    EXPECT_EQ(n1.CEN(2), "");
    EXPECT_EQ(n1.CEN(4), "");
    EXPECT_EQ(n1.RSKlbl(1), "20K");
    EXPECT_EQ(n1.RSK(1), FmsText::N1Pair(92.0f * 0.97f));
    EXPECT_EQ(Caption(21), "<ACT>    <SEL>");
    EXPECT_FALSE(fms->IsMess());  // the TAKEOFF page was never shown
    fms->Cdu_Rsk(4);              // CLB-2>
    EXPECT_EQ(fms->DerateClimb(), 3);
    EXPECT_EQ(n1.CEN(3), "<ACT>");
    EXPECT_EQ(n1.CENAlignAll(3), "L");
    EXPECT_EQ(n1.CEN(4), "<SEL>");
    EXPECT_EQ(n1.CENAlignAll(4), "L");  // "R" is a left alignment right of the centre
    EXPECT_EQ(n1.CENXAll(4), 2.0f);
    EXPECT_EQ(n1.RSK(6), "TAKEOFF>");  // both ratings chosen

    // A choice after the TAKEOFF page was built asks for the speeds again.
    Show(QStringLiteral("TAKEOFF"));
    clsCDU& to = Active();
    to.SetRSK(2, QStringLiteral("145KT"));
    to.SetLSK(1, QStringLiteral("5"));
    fms->TypeSpecificCduCommands(124);
    fms->Cdu_Lsk(2);  // <TO
    EXPECT_EQ(to.RSK(2), "---");
    EXPECT_EQ(to.LSK(1), Box(2));
    EXPECT_TRUE(fms->IsMess());
    EXPECT_EQ(fms->CduActiveName(), "N1Limit");
    EXPECT_EQ(Caption(0), "N1 LIMIT");
    EXPECT_EQ(Caption(2), "VERIFY TAKEOFF SPEEDS");
}

TEST_F(FmsTest, TakeoffPageShowsTheRating)
{
    trip->Acft().TakeoffN1 = 92.0f;
    fms->Initialise(true);
    fms->SetDerateTakeoff(1);
    Show(QStringLiteral("TAKEOFF"));
    clsCDU& to = Active();
    EXPECT_EQ(to.LSKlbl(2), "22K");
    EXPECT_EQ(to.LSK(2), "92/92");
    EXPECT_EQ(to.LSK(3), "22.5%");
    EXPECT_EQ(to.CEN(3), " 5.25");
    EXPECT_TRUE(to.LSKRo(2) && to.RSKRo(5));
    EXPECT_FALSE(to.LSKRo(1) || to.RSKRo(1));
}

TEST_F(FmsTest, ClimbCruiseAndDescentPages)
{
    RegionalGuard point(QLatin1Char('.'), QLatin1Char(','));
    fms->Initialise(true);
    clsAcft& acft = trip->Acft();
    acft.ClimbN1 = 95.0f;
    acft.TakeoffN1 = 92.0f;
    acft.ClimbIasLowSegment = 250;
    acft.ClimbIasHighSegment = 290;
    acft.DescentIasLowSegment = 240;
    acft.DescentIasHighSegment = 280;
    acft.VelocityMachFmc = 0.74f;
    acft.VelocityFmc = 210;
    trip->TransAltitude = 5000;
    fms->SetDerateClimb(3);
    acft.SetCruiseFL(350);
    panel.alt = 5000;  // at the transition altitude: the high segment
    panel.gmt = 14.50f;
    acft.SetDistanceToTC(20);  // worked out: a crossing to show
    fms->TypeSpecificCduCommands(116);
    clsCDU& clb = Active();
    EXPECT_EQ(clb.LSK(1), "FL350");
    EXPECT_EQ(clb.LSK(2), "290/0.74");
    EXPECT_EQ(clb.LSK(3), "290/5000");
    EXPECT_EQ(clb.RSK(4), "95/95");  // the first showing forgets the derate
    EXPECT_EQ(clb.RSK(2), QStringLiteral("1450z/20"));
    EXPECT_TRUE(clb.LSKRo(2) && clb.RSKRo(1));
    EXPECT_FALSE(clb.LSKRo(1));

    panel.alt = 4999;
    panel.flapIndex = 1;
    fms->TypeSpecificCduCommands(118);
    clsCDU& des = Active();
    EXPECT_EQ(des.LSK(2), "0.74/240");
    EXPECT_EQ(des.LSK(3), "210/FLAPS");
    EXPECT_TRUE(des.LSKRo(1));

    trip->Des().AptIcao = QStringLiteral("EGLL");
    fms->TypeSpecificCduCommands(117);
    clsCDU& crz = Active();
    EXPECT_EQ(crz.LSK(2), "0.74");
    EXPECT_EQ(crz.LSKlbl(4), "FUEL AT EGLL");

    acft.SetCruiseFL(0);
    Show(QStringLiteral("CRZ"));
    if (acft.MaxCruiseFL() == 0) {
        EXPECT_EQ(crz.LSK(1), Box(5));
    }
}

TEST_F(FmsTest, ApproachReference)
{
    RegionalGuard point(QLatin1Char('.'), QLatin1Char(','));
    fms->Initialise(true);
    trip->Acft().LandingSpeed1 = 140;
    trip->Acft().LandingSpeed2 = 135;
    trip->Acft().LandingSpeedFinal = 130;
    trip->Des().AptIcao = QStringLiteral("EGLL");
    trip->Des().RwLgt = 10000;
    panel.grossWeight = 141300;  // pounds
    Show(QStringLiteral("APPROACH"));
    clsCDU& app = Active();
    EXPECT_EQ(app.LSK(1), "141.3");
    EXPECT_EQ(app.LSKlbl(3), "EGLL");
    EXPECT_EQ(app.LSK(3), "10000/3050");
    EXPECT_EQ(app.RSK(1), "140");
    EXPECT_EQ(app.RSK(3), "130");
    EXPECT_EQ(app.RSK(4), "40/130");
    EXPECT_EQ(app.RSK(5), "+ 5KT");
    EXPECT_EQ(app.CEN(2), "30");
    EXPECT_EQ(app.CENXAll(2), 2.0f);
}

TEST_F(FmsTest, PosAndDepArrPages)
{
    fms->Initialise(true);
    cfg->LastLatitude = 52.5f;
    cfg->LastLongitude = -4.25f;
    panel.gmt = 9.05f;
    panel.seconds = 4;
    Show(QStringLiteral("POS_INIT"));
    clsCDU& pos = Active();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(pos.LSK(5), QStringLiteral("0905.0%1/%2").arg(today.month()).arg(today.day()));
    EXPECT_EQ(pos.CEN(1), FmsText::FormatLatLon(52.5f, QStringLiteral("Lat")));
    EXPECT_EQ(pos.RSK(1), FmsText::FormatLatLon(-4.25f, QStringLiteral("Lon")));
    EXPECT_TRUE(pos.LSKRo(5) && !pos.LSKRo(2));

    trip->dep().AptIcao = QStringLiteral("EBBR");
    trip->Des().AptIcao = QStringLiteral("EBOS");
    fms->TypeSpecificCduCommands(121);
    clsCDU& deparr = Active();
    EXPECT_EQ(deparr.CEN(1), "EBBR");
    EXPECT_EQ(deparr.CEN(2), "EBOS");
    EXPECT_EQ(deparr.RSK(2), "ARR>");
    fms->Cdu_Lsk(1);  // <DEP
    EXPECT_EQ(fms->CduActiveName(), "Dep");
    fms->TypeSpecificCduCommands(121);
    fms->Cdu_Rsk(2);  // ARR> for the destination in the centre
    EXPECT_TRUE(fms->Page(QStringLiteral("Arr")).TITLE == QStringLiteral("EBOS ARRIVALS") ||
                fms->Sp(2) == QStringLiteral("NOT IN DATABASE"));
}

TEST_F(FmsTest, FlightPlansListStartsOnItsFirstSubPage)
{
    fms->Initialise(true);
    const std::pair<int, int> cases[] = {{5, 2}, {2, 1}, {3, 2}};
    for (const auto& [count, pages] : cases) {
        for (int i = fms->CountFlightplanFiles() + 1; i <= count; ++i)
            fms->SetFlightplanFiles(i, QStringLiteral("PLAN%1").arg(i));
        MakeFms();
        fms->Initialise(true);
        for (int i = 1; i <= count; ++i)
            fms->SetFlightplanFiles(i, QStringLiteral("PLAN%1").arg(i));
        Show(QStringLiteral("FLT_PLNS"));
        EXPECT_EQ(Active().PAGES(), pages) << count;
        EXPECT_EQ(Active().LSKAll(count), QStringLiteral("PLAN%1").arg(count));
    }
    // Left on sub-page 2, the page comes back on sub-page 1 with its list.
    fms->TypeSpecificCduCommands(127);
    EXPECT_EQ(Active().PAGE(), "2");
    Show(QStringLiteral("IDENT"));
    Show(QStringLiteral("FLT_PLNS"));
    EXPECT_EQ(Active().PAGE(), "1");
    EXPECT_EQ(Caption(5), "PLAN1");
}

TEST_F(FmsTest, SaveStoresTheRouteUnderTheNextNumber)
{
    fms->Initialise(true);
    const QString plans = share.context.share + QStringLiteral("plan/");
    for (const char* n : {"EHAMEGLL001", "EHAMEGLL004"})
        QFile(plans + QLatin1String(n) + QStringLiteral(".trp")).open(QIODevice::WriteOnly);
    trip->name = QStringLiteral("EHAMEGLL004");
    fms->SetFlightplanFiles(1, QStringLiteral("EHAMEGLL001"));
    fms->SetFlightplanFiles(2, QStringLiteral("EHAMEGLL004"));

    // Not on the RTE page: nothing.
    fms->TypeSpecificCduCommands(120);
    Show(QStringLiteral("SAVE"));
    EXPECT_EQ(fms->CountFlightplanFiles(), 2);

    fms->TypeSpecificCduCommands(115);
    clsCDU& rte = Active();
    // Boxes still in the airport lines: no file name can come of them.
    Show(QStringLiteral("SAVE"));
    EXPECT_EQ(fms->CountFlightplanFiles(), 2);
    EXPECT_EQ(fms->Sp(2), "INVALID ENTRY");
    ClearScratchpad();

    rte.SetLSK(1, QStringLiteral("EHAM"));
    rte.SetRSK(1, QStringLiteral("EGLL"));
    fms->Cdu_Lsk(5);  // <SAVE
    EXPECT_FALSE(fms->IsError());
    EXPECT_TRUE(QFileInfo::exists(plans + QStringLiteral("EHAMEGLL005.trp")));
    EXPECT_EQ(rte.LSK(2), "EHAMEGLL005");
    EXPECT_EQ(fms->FlightplanFiles(3), "EHAMEGLL005");
    EXPECT_EQ(trip->name, "EHAMEGLL005");
    Show(QStringLiteral("FLT_PLNS"));
    EXPECT_EQ(Caption(9), "EHAMEGLL005");

    // The next file cannot be written (a folder stands in its place): refused,
    // and the trip keeps the name it is stored under.
    ASSERT_TRUE(QDir().mkpath(plans + QStringLiteral("EHAMEGLL006.trp")));
    fms->TypeSpecificCduCommands(115);
    fms->Cdu_Lsk(5);  // <SAVE
    EXPECT_TRUE(fms->IsError());
    EXPECT_EQ(fms->Sp(2), "INVALID ENTRY");
    EXPECT_EQ(trip->name, "EHAMEGLL005");
    EXPECT_EQ(rte.LSK(2), "EHAMEGLL005");
    EXPECT_EQ(fms->CountFlightplanFiles(), 3);
}
