#include <QDate>

#include "client/fms/FmsText.h"
#include "client/fms/IFmsPanel.h"
#include "client/fms/clsFMS.h"
#include "client/planning/PlanPaths.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsCfg.h"
#include "common/classic/Conversions.h"
#include "common/helpers/modClientHelpers.h"
#include "common/ini/clsIniRw.h"

// The performance pages with the derate choice, and the other CDU pages:
// MENU, IDENT, POS, FLT PLNS, DEP/ARR, the layout-only pages, SAVE and FMC.

using FmsText::BoxPrompt;
using FmsText::N1Pair;
using FmsText::OneDecimal;

namespace {

QString LevelOrBoxes(int32_t level)
{
    return level != 0 ? QStringLiteral("FL") + QString::number(level) : BoxPrompt(5);
}

// What the FMS does not know yet (before a performance init, or a figure it
// has not worked out) reads as dashes, never as a 0 that looks like a value.
const QString kNoMach = QStringLiteral("---");
const QString kNoCrossing = QStringLiteral("----z/---");
const QString kNoFuel = QStringLiteral("--.-");

QString MachOrDashes(float mach) { return mach > 0 ? FmsText::NumberText(mach) : kNoMach; }

// A crossing the FMS has worked out: a time or a distance to go.
QString CrossingOrDashes(float hours, float gmt, int distance)
{
    return hours > 0 || distance > 0 ? FmsText::CrossingText(hours, gmt, distance) : kNoCrossing;
}

void ReadOnly(clsCDU& page, std::initializer_list<int> left, std::initializer_list<int> right)
{
    for (int r : left)
        page.SetLSKRo(r, true);
    for (int r : right)
        page.SetRSKRo(r, true);
}

bool PlainAlphanumeric(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const bool ok = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

// ---- Performance pages -----------------------------------------------------------

void clsFMS::ShowPerfInitPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Perf"));
    bool first = false;
    if (!BeginPage(page, isImpl, QStringLiteral("Perf"), &first))
        return;
    const clsAcft& acft = TripAcft();
    const QString weightBoxes = BoxPrompt(3) + QLatin1Char('.') + BoxPrompt(1);
    if (first) {
        page.SetLSK(1, weightBoxes + QStringLiteral("/29.0000%"));
        // The record's fuel on board is pounds, shown in thousands.
        page.SetLSK(2, weightBoxes + QLatin1Char('/') + OneDecimal(Panel().FuelOnBoard() / 1000.0f));
        page.SetLSK(3, weightBoxes);
        page.SetLSK(4, BoxPrompt(2) + QLatin1Char('.') + BoxPrompt(1));
        page.SetLSK(5, QStringLiteral("000"));
        page.SetCEN(1, QStringLiteral("FL") + QString::number(acft.MaxCruiseFL()) + QStringLiteral(" /"));
        page.SetCENCol(1, QStringLiteral("RR"));
        page.SetRSK(1, BoxPrompt(5));
        page.SetRSK(2, QStringLiteral("---/---"));
        page.SetRSK(3, QStringLiteral("---F/---C"));
        page.SetRSK(4, BoxPrompt(5));
    } else if (page.RSK(1) != BoxPrompt(5)) {
        page.SetRSK(1, QStringLiteral("FL") + QString::number(acft.CruiseFL()));
    }
    ReadOnly(page, {1, 2, 3, 5}, {2, 3, 5});
    page.SetLSKRo(4, false);
    page.SetRSKRo(1, false);
    page.SetRSKRo(4, false);
    EndPage(page);
}

void clsFMS::ShowN1LimitPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("N1Limit"));
    if (!BeginPage(page, isImpl, QStringLiteral("N1Limit")))
        return;
    page.SetLSK(1, QStringLiteral("----/") + FmsText::NumberText(Panel().CurrentOAT()));
    ReadOnly(page, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6});
    EndPage(page);
}

void clsFMS::SelectDerateTO()
{
    SetDerateTakeoff(DerateRating::Full);
    ShowDerateMarks(false);
    SelectDerateCLB();
}

void clsFMS::SelectDerateTO1()
{
    SetDerateTakeoff(DerateRating::Derate1);
    ShowDerateMarks(false);
    SelectDerateCLB1();
}

void clsFMS::SelectDerateTO2()
{
    SetDerateTakeoff(DerateRating::Derate2);
    ShowDerateMarks(false);
    SelectDerateCLB2();
}

void clsFMS::SelectDerateCLB()
{
    SetDerateClimb(DerateRating::Full);
    ShowDerateMarks(true);
}

void clsFMS::SelectDerateCLB1()
{
    SetDerateClimb(DerateRating::Derate1);
    ShowDerateMarks(true);
}

void clsFMS::SelectDerateCLB2()
{
    SetDerateClimb(DerateRating::Derate2);
    ShowDerateMarks(true);
}

void clsFMS::ShowDerateMarks(bool isClimb)
{
    clsCDU& page = CduActive ? *CduActive : Page(QStringLiteral("N1Limit"));
    for (int r = 2; r <= 4; ++r)
        page.SetCEN(r, QString());
    auto markable = [](int rating) { return rating >= 1 && rating <= 3; };
    if (isClimb && derateTakeoff_ != derateClimb_) {
        if (markable(derateTakeoff_)) {
            page.SetCENCol(derateTakeoff_ + 1, QStringLiteral("L"));
            page.SetCEN(derateTakeoff_ + 1, QStringLiteral("<ACT>"));
        }
        if (markable(derateClimb_)) {
            page.SetCENCol(derateClimb_ + 1, QStringLiteral("R"));
            page.SetCEN(derateClimb_ + 1, QStringLiteral("<SEL>"));
        }
    } else if (markable(derateTakeoff_)) {
        page.SetCENCol(derateTakeoff_ + 1, QStringLiteral("L"));
        page.SetCEN(derateTakeoff_ + 1, QStringLiteral("<ACT>    <SEL>"));
    }
    page.SetRSKlbl(1, takeoffRatingText_);
    page.SetRSK(1, N1Pair(takeoffN1Limit_));
    clsCDU& takeoff = Page(QStringLiteral("Takeoff"));
    if (takeoff.Initialised) {
        for (int r = 1; r <= 3; ++r)
            takeoff.SetRSK(r, QStringLiteral("---"));
        sp_[3] = QStringLiteral("VERIFY TAKEOFF SPEEDS");
        isMess_ = true;
        takeoff.WriteToGauge();
        takeoff.SetLSK(1, BoxPrompt(2));
    }
}

void clsFMS::ShowTakeoffPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Takeoff"));
    bool first = false;
    if (!BeginPage(page, isImpl, QStringLiteral("Takeoff"), &first))
        return;
    if (first)
        page.SetLSK(1, BoxPrompt(2));
    page.SetLSKlbl(2, takeoffRatingText_);
    page.SetLSK(2, N1Pair(takeoffN1Limit_));
    page.SetLSK(3, QStringLiteral("22.5%"));
    page.SetCEN(3, QStringLiteral(" 5.25"));
    page.SetCENCol(3, QStringLiteral("L"));
    ReadOnly(page, {2, 3, 4, 5}, {4, 5});
    EndPage(page);
}

void clsFMS::ShowClbPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Clb"));
    bool first = false;
    if (!BeginPage(page, isImpl, QStringLiteral("Clb"), &first))
        return;
    const clsAcft& acft = TripAcft();
    if (first) {
        climbN1Limit_ = acft.ClimbN1;
        takeoffN1Limit_ = acft.TakeoffN1;
    }
    const bool high = Panel().CurrentAlt() >= static_cast<float>(Trip().TransAltitude);
    const int segment = high ? acft.ClimbIasHighSegment : acft.ClimbIasLowSegment;
    page.SetLSK(1, LevelOrBoxes(acft.CruiseFL()));
    page.SetLSK(2, QString::number(segment) + QLatin1Char('/') + MachOrDashes(acft.VelocityMachFmc));
    page.SetLSK(3, Panel().FlapIndex() < 1
                       ? QString::number(segment) + QLatin1Char('/') + QString::number(Trip().TransAltitude)
                       : QString::number(acft.VelocityFmc) + QStringLiteral("/FLAPS"));
    page.SetRSK(2, CrossingOrDashes(acft.TimeToTC(), Panel().GMT(), acft.DistanceToTC()));
    page.SetRSK(4, N1Pair(climbN1Limit_));
    ReadOnly(page, {2, 3, 4, 5}, {1, 2, 3, 4, 5});
    EndPage(page);
}

void clsFMS::ShowCrzPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Crz"));
    if (!BeginPage(page, isImpl, QStringLiteral("Crz")))
        return;
    const clsAcft& acft = TripAcft();
    page.SetLSK(1, LevelOrBoxes(acft.CruiseFL()));
    page.SetLSK(2, MachOrDashes(acft.VelocityMachFmc));
    page.SetLSKlbl(4, QStringLiteral("FUEL AT ") + Trip().Des().AptIcao);
    page.SetLSK(4, acft.FuelAtDestination() > 0 ? OneDecimal(acft.FuelAtDestination() / 453.0f) : kNoFuel);
    page.SetRSK(2, CrossingOrDashes(acft.TimeToTD(), Panel().GMT(), acft.DistanceToTD()));
    ReadOnly(page, {2, 3, 4, 5}, {1, 2, 3, 4, 5});
    EndPage(page);
}

void clsFMS::ShowDesPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Des"));
    if (!BeginPage(page, isImpl, QStringLiteral("Des")))
        return;
    const clsAcft& acft = TripAcft();
    const bool high = Panel().CurrentAlt() >= static_cast<float>(Trip().TransAltitude);
    const int segment = high ? acft.DescentIasHighSegment : acft.DescentIasLowSegment;
    page.SetLSK(2, MachOrDashes(acft.VelocityMachFmc) + QLatin1Char('/') + QString::number(segment));
    page.SetLSK(3, Panel().FlapIndex() < 1
                       ? QString::number(segment) + QLatin1Char('/') + QString::number(Trip().TransAltitude)
                       : QString::number(acft.VelocityFmc) + QStringLiteral("/FLAPS"));
    page.SetRSK(2, CrossingOrDashes(acft.TimeToTD(), Panel().GMT(), acft.DistanceToTD()));
    ReadOnly(page, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    EndPage(page);
}

void clsFMS::ShowApproachPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Approach"));
    bool first = false;
    if (!BeginPage(page, isImpl, QStringLiteral("Approach"), &first))
        return;
    const clsAcft& acft = TripAcft();
    const clsApt& des = Trip().Des();
    if (first)
        page.SetRSK(4, QStringLiteral("40/") + QString::number(acft.LandingSpeedFinal));
    // The record's gross weight is pounds, shown in thousands.
    page.SetLSK(1, OneDecimal(Panel().GrossWeight() / 1000.0f));
    page.SetLSKlbl(3, des.AptIcao);
    page.SetLSK(3, QString::number(des.RwLgt) + QLatin1Char('/') +
                       QString::number(static_cast<int>(modClient::RoundHalfUp(des.RwLgt * 0.305f).ToDouble())));
    page.SetLSKlbl(4, QStringLiteral("ILS/CRS"));
    page.SetLSK(4, QString());
    page.SetRSK(1, QString::number(acft.LandingSpeed1));
    page.SetRSK(2, QString::number(acft.LandingSpeed2));
    page.SetRSK(3, QString::number(acft.LandingSpeedFinal));
    page.SetRSKlbl(4, QStringLiteral("FLAP/SPD"));
    page.SetRSKlbl(5, QStringLiteral("WIND CORR"));
    page.SetRSK(5, QStringLiteral("+ 5KT"));
    page.SetCENlbl(1, QStringLiteral("FLAPS"));
    const char* flaps[] = {"15", "30", "40"};
    for (int r = 1; r <= 3; ++r) {
        page.SetCEN(r, QLatin1String(flaps[r - 1]));
        page.SetCENCol(r, QStringLiteral("R"));
    }
    EndPage(page);
}

// ---- Other pages -------------------------------------------------------------------

void clsFMS::ShowMenuPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Menu"));
    if (!BeginPage(page, isImpl, QStringLiteral("Menu")))
        return;
    ReadOnly(page, {4, 5}, {1, 2, 3, 4, 5, 6});
    EndPage(page, false);
}

void clsFMS::ShowIdentPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Ident"));
    if (!BeginPage(page, isImpl, QStringLiteral("Ident")))
        return;
    const QString ini = services_.programFolder + QStringLiteral("FMS/db/dbase.ini");
    auto iniText = [&](const QString& key) {
        const Variant v = clsIniRw().ReadKey(QStringLiteral("Ident"), key, ini);
        if (v.IsNumber())
            return QString::number(static_cast<qlonglong>(v.ToDouble()));
        return v.ToText();
    };
    page.SetLSK(1, TripAcft().FSModel);
    page.SetLSK(2, iniText(QStringLiteral("NavData")));
    page.SetLSK(4, QStringLiteral("KORDEX %1.%2.%3")
                       .arg(services_.versionMajor)
                       .arg(services_.versionMinor)
                       .arg(services_.versionRevision));
    page.SetRSK(1, fmsAircraft_ ? fmsAircraft_->EngineRating(1) : QString());
    page.SetRSK(2, iniText(QStringLiteral("Valid")));
    EndPage(page);
}

void clsFMS::ShowPosPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Pos"));
    if (!BeginPage(page, isImpl, QStringLiteral("Pos")))
        return;
    const QDate today = QDate::currentDate();
    page.SetLSK(5, FmsText::PosTimeText(Panel().GMT(), Panel().SimClockSeconds(), today.month(), today.day()));
    const float lat = services_.cfg ? services_.cfg->LastLatitude : 0.0f;
    const float lon = services_.cfg ? services_.cfg->LastLongitude : 0.0f;
    page.SetCEN(1, FormatLatLon(lat, QStringLiteral("Lat")));
    page.SetCENCol(1, QStringLiteral("C"));
    page.SetRSK(1, FormatLatLon(lon, QStringLiteral("Lon")));
    ReadOnly(page, {1, 3, 4, 5}, {1, 2, 3, 4, 5});
    EndPage(page);
}

void clsFMS::ShowNavDataPage(int& isImpl) { ShowLayoutPage(QStringLiteral("NavData"), isImpl); }
void clsFMS::ShowInitRefPage(int& isImpl) { ShowLayoutPage(QStringLiteral("Init_Ref"), isImpl); }
void clsFMS::ShowProgPage(int& isImpl) { ShowLayoutPage(QStringLiteral("Prog"), isImpl); }
void clsFMS::ShowHoldPage(int& isImpl) { ShowLayoutPage(QStringLiteral("Hold"), isImpl); }
void clsFMS::ShowFixPage(int& isImpl) { ShowLayoutPage(QStringLiteral("Fix"), isImpl); }

void clsFMS::ShowFltPlnsPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("FltPlns"));
    if (!BeginPage(page, isImpl, QStringLiteral("FltPlns")))
        return;
    // The list starts on sub-page 1 whatever sub-page was left on screen.
    page.SetPAGE(QStringLiteral("1"));
    page.AddPage(-(page.PAGES() - 1));
    page.AddPage(CInt((CountFlightplanFiles() + 1) / 6.0));
    for (int i = 1; i <= CountFlightplanFiles(); ++i)
        page.SetLSKAll(i, FlightplanFiles(i));
    EndPage(page);
}

void clsFMS::ShowDeparrPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Deparr"));
    if (!BeginPage(page, isImpl, QStringLiteral("Deparr")))
        return;
    page.SetCEN(1, Trip().dep().AptIcao);
    page.SetCEN(2, Trip().Des().AptIcao);
    page.SetRSK(2, QStringLiteral("ARR>"));
    EndPage(page);
}

void clsFMS::SaveRoute()
{
    if (!CduActive || CduActive->name != QLatin1String("Rte"))
        return;
    clsCDU& page = *CduActive;
    const QString head = page.LSK(1) + page.RSK(1);
    auto refuse = [&] {
        isError_ = true;
        MsgInvalidEntry();
    };
    // The name becomes a file name: entry boxes and typed signs have no place in it.
    if (!PlainAlphanumeric(head))
        return refuse();
    const QString number = NextFlightplanNumber(head);
    if (number.isEmpty())
        return refuse();
    const QString name = head + number;
    // The trip takes the name it is stored under, and keeps its own when the
    // file cannot be written.
    const QString previous = Trip().name;
    Trip().name = name;
    if (!Trip().Save(name)) {
        Trip().name = previous;
        return refuse();
    }
    page.SetLSK(2, name);
    SetFlightplanFiles(CountFlightplanFiles() + 1, name);
    if (services_.cfg)
        services_.cfg->WriteCfgSection(Panel().FMCShare() + QStringLiteral("plan.cfg"), QStringLiteral("Flight"));
}

void clsFMS::ShowLastPage()
{
    if (!lastFmcPage_)
        return;
    lastFmcPage_->WriteToGauge();
    CduActive = lastFmcPage_;
}
