// The whole-trip performance calculation of the aircraft model.
#include <algorithm>
#include <cmath>
#include "client/planning/PerfMath.h"
#include "client/planning/PerfTables.h"
#include "client/planning/PlanPaths.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsApt.h"
#include "client/planning/clsCfg.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"

using namespace PerfMath;

bool clsAcft::Guarded(const char* step, const std::function<void()>& body)
{
    try {
        if (!sources_.dep || !sources_.des || !sources_.cfg)
            throw RuntimeError(ErrObjectNotSet, QStringLiteral("no trip airports or planner settings"));
        body();
        return true;
    } catch (const RuntimeError& e) {
        WriteLog(QLatin1String(step) + QStringLiteral(": ") + e.Description());
        return false;
    }
}

bool clsAcft::Flightpars(int32_t TRX, int32_t ADX, TripResults& r, int16_t minTripDist)
{
    return Guarded("Flightpars", [&] {
        RunTrip(TRX, ADX, r, minTripDist, 0);
        // A trip shorter than its climb and descent: one more pass at the
        // level that makes climb plus descent fit the trip (both distances
        // shrink with the level), so cruise distance, time and fuel never go
        // negative.
        const float X = static_cast<float>(TRX) - r.CLX - r.DDX;
        if (X < 0 && r.CLX > 0) {
            const double a = -X / (r.DDX / r.CLX + 1);
            const int16_t level = Round16((1 - a / r.CLX) * maxCruiseFL_, "reduced cruise level");
            RunTrip(TRX, ADX, r, minTripDist, std::max<int16_t>(level, 10));
        }
        fpCalculated_ = true;
    });
}

int clsAcft::FlapDetent(float& angle) const
{
    const FlapDetentArray& detents = context_->FlapDetents();
    const int k =
        Round32(Div(context_->FlapIndex(), detents[1].LeverPosition, "lever travel of one flap detent"), "flap detent");
    if (k < 0 || k > kMaxFlapDetents)
        throw RuntimeError(ErrSubscript, QStringLiteral("Subscript out of range (flap detent %1)").arg(k));
    angle = detents[static_cast<size_t>(k)].FlapAngle;
    return k;
}

void clsAcft::RunTrip(int32_t TRX, int32_t ADX, TripResults& r, int16_t minTripDist, int16_t levelOverride)
{
    const clsApt& dep = *sources_.dep;
    const clsApt& des = *sources_.des;
    const clsCfg& cfg = *sources_.cfg;
    const double Edep = dep.RwElev, Edes = des.RwElev;
    const double TLL = dep.AptTempLL, TFL = dep.AptTempFL;
    const float OAT = context_->CurrentOAT(), TAT = context_->CurrentTAT();
    const QString& A = name;

    // Temperature model of the departure.
    const double lapse = Div(TLL - TFL, 30 - (Edep / 1000 + 3), "temperature lapse");
    const double T25 = TLL - (22 - Edep / 1000) * lapse;
    const float D25 = static_cast<float>(T25 + 35);
    const float Dw = T25 >= -35 ? D25 : 0;

    // First estimate of fuel and weight.
    const float Fh = static_cast<float>(HoldingFuel * cfg.HoldTime / 45.0);
    const float R = static_cast<float>(cfg.TFuelResPerc / 100.0 + 1);
    tripFuel_ = static_cast<float>(AFuel * double(TRX) * TRX + BFuel * double(TRX) + CFuel);
    const double Fa = Div(tripFuel_ * double(ADX), TRX, "trip distance");
    float B = static_cast<float>(tripFuel_ * R + TaxiFuel + Fa + Fh + ApproachFuel);
    B = B + D25 * 0.002f * B;
    const double P = cfg.AcftPld;
    takeoffWeight_ = static_cast<float>(B + (DryOperatingWeight + P));
    EndOfCruiseWeight = static_cast<float>((DryOperatingWeight + P) + Fa + Fh + ApproachFuel);
    if (takeoffWeight_ > MaxTakeoff)
        takeoffWeight_ = static_cast<float>(MaxTakeoff);

    // Cruise level.
    double trx = TRX;
    if (TRX <= minTripDist)
        trx = minTripDist;
    double e;
    if (TRX <= minTripDist || trx < InitialCruiseDist)
        e = ACalcCruiseLevel * trx * trx + BCalcCruiseLevel * trx + CCalcCruiseLevel;
    else
        e = MaxInitialCruiseLevel;
    int16_t L = static_cast<int16_t>(10 * Round16(e / 10, "cruise level estimate"));
    if (levelOverride > 0)
        L = levelOverride;
    const double Ce = AEstimatedClimbFuel * double(L) * L + BEstimatedClimbFuel * double(L) + CEstimatedClimbFuel;
    const int32_t Wtoc = Round32(takeoffWeight_ - Ce, "weight at top of climb");
    const int32_t Wmid = Round32(Wtoc - (tripFuel_ - Ce) / 2, "weight at mid-cruise");
    if (levelOverride > 0) {
        maxCruiseFL_ = computedFinalCruiseFL_ = levelOverride;
    } else {
        const float c = ReadABC(A, QStringLiteral("cwl"), Wtoc, Dw);
        const int16_t Lmax = static_cast<int16_t>(10 * HalfUp(Round16(c, "weight-limited level") / 10.0));
        if (L < Lmax) {
            maxCruiseFL_ = computedFinalCruiseFL_ = L;
        } else {
            maxCruiseFL_ = Lmax;
            const float f = ReadABC(A, QStringLiteral("cwl"), Round32(EndOfCruiseWeight, "end of cruise weight"), Dw);
            computedFinalCruiseFL_ = static_cast<int32_t>(10 * HalfUp(Round32(f, "final cruise level") / 10.0));
        }
    }

    // Climb fuel, cruise fuel flow and climb distance.
    const int32_t FL = maxCruiseFL_;
    float cfl = ReadABC(A, QStringLiteral("cfl"), FL, Dw);
    float cfh = ReadABC(A, QStringLiteral("cfh"), FL, Dw);
    if (FL < 110) {
        cfl = static_cast<float>(cfl * FL / 110.0);
        cfh = static_cast<float>(cfh * FL / 110.0);
    }
    const float ffl = ReadABC(A, QStringLiteral("ffl"), FL, Dw);
    const float ffh = ReadABC(A, QStringLiteral("ffh"), FL, Dw);
    const double plow = Div(TableWeightCCLow * 100.0, TableWeightCCHigh, "TableWeightCCHigh");
    const double pto = Div(takeoffWeight_ * 100.0, TableWeightCCHigh, "TableWeightCCHigh");
    const double w = Div(pto - plow, 100 - plow, "table weight span");
    ClimbFuel = static_cast<float>((cfl + (cfh - cfl) * w) * (AInterpolClimbFuelCorr * w * w +
                                                              BInterpolClimbFuelCorr * w + CInterpolClimbFuelCorr));
    if (D25 > 10 && FL > 250)
        ClimbFuel = static_cast<float>(((D25 - 10) * CorrFacClimbFuelHighHot + 1) * ClimbFuel);
    const double pmid = Wmid * 100.0 / TableWeightCCHigh;
    const double wm = (pmid - plow) / (100 - plow);
    const float FF = static_cast<float>(ffl + (ffh - ffl) * wm);
    const double levelDivisor = Div(310.0 - FL, CorFacClimbDistanceForLevel, "CorFacClimbDistanceForLevel");
    r.CLX = static_cast<float>(Div(ClimbFuel, levelDivisor + ClimbFuelTOC, "climb distance divisor"));
    // A warm departure lengthens the climb; levels in hundreds of feet.
    if (2 * Edep / 1000 > 0 && FL < 360) {
        const double d = TLL - (FL / 10.0 - (Edep / 1000 + 3)) * lapse - (15 - 2 * FL / 10.0);
        r.CLX = static_cast<float>(r.CLX * (1 + d * CorFacClimbDistanceForTemp));
    }
    PlannedClimbDistance = r.CLX;
    const double Wtop = takeoffWeight_ - ClimbFuel;
    const float s = ReadPairTable(A, QStringLiteral("csp"), FL, true);
    const double Vc = s - s * ((TableWeightTas - Wtop) * CorrCruiseIasForWeight);

    // Descent and cruise distance.
    r.DDX = static_cast<float>(3 * (FL - HalfUp((Edes + 2000) / 100)) / 10);
    float X = static_cast<float>(trx - r.CLX - r.DDX);
    if (levelOverride > 0 && X < 0)
        X = 0;

    // Refined fuel and weights.
    distanceToTD_ = X;
    const float t = static_cast<float>(Div(X, Vc, "cruise speed"));
    timeToTD_ = t;
    const float Fc = FF * t * 2;
    const float d = ReadPairTable(A, QStringLiteral("dsp"), computedFinalCruiseFL_, true);
    const float Fd = static_cast<float>(Div(r.DDX, d, "descent speed") * FF);
    const double Fa2 = Fa + D25 * 0.002 * Fa;
    const double Fh2 = Fh + D25 * 0.002 * Fh;
    computedFuelReserve_ = static_cast<float>(Fh2 + Fa2);
    const float B2 = (Fc + ClimbFuel) * R + TaxiFuel + Fd + ApproachFuel + computedFuelReserve_;
    tripFuel_ = B2 - computedFuelReserve_;
    zeroFuelWeight_ = static_cast<float>(DryOperatingWeight + P);
    takeoffWeight_ = zeroFuelWeight_ + B2;
    TopOfClimbWeight = takeoffWeight_ - ClimbFuel;
    const float s2 = ReadPairTable(A, QStringLiteral("csp"), maxCruiseFL_, true);
    r.CRTI = static_cast<float>(s2 - s2 * ((TableWeightTas - TopOfClimbWeight) * CorrCruiseIasForWeight));
    float mach = 0;
    initialCruiseIAS_ = Round16(IasFromTas(OAT, static_cast<float>(maxCruiseFL_), s2, mach), "initial cruise IAS");
    EndOfCruiseWeight = TopOfClimbWeight - Fc;
    const float s3 = ReadPairTable(A, QStringLiteral("csp"), computedFinalCruiseFL_, true);
    r.CRTF = static_cast<float>(s3 - s3 * ((TableWeightTas - EndOfCruiseWeight) * CorrCruiseIasForWeight));
    cruiseIAS_ = Round16(IasFromTas(OAT, static_cast<float>(computedFinalCruiseFL_), s3, mach), "cruise IAS");
    TakeoffN1 = ReadABC(A, QStringLiteral("tn1"), static_cast<int32_t>(Edep), OAT);
    ClimbN1 = ReadABC(A, QStringLiteral("cn1"), ActualCruiseFL, TAT);

    // Takeoff speeds and runway wind.
    const double q = Sqrt(Div(takeoffWeight_, TableWeightHigh, "TableWeightHigh"), "weight ratio");
    const double Fto = sources_.toFlap;
    TableVSpeeds[2] = static_cast<float>((AStallIas * Fto * Fto + BStallIas * Fto + CStallIas) * 1.2 * q);
    const double dW = takeoffWeight_ - TableWeightLow;
    size_t flap = 0;
    if (sources_.toFlap == takeOffFlap_[0])
        flap = 0;
    else if (sources_.toFlap == takeOffFlap_[1])
        flap = 1;
    else if (sources_.toFlap == takeOffFlap_[2])
        flap = 2;
    TableVSpeeds[1] = static_cast<float>(dW * BVeeOne[flap] + CVeeOne[flap]);
    TableVSpeeds[0] = static_cast<float>(dW * BVeeRotate[flap] + CVeeRotate[flap]);
    const int derate = context_->DerateTakeoff();
    if (derate == DerateRating::Derate1 || derate == DerateRating::Derate2) {
        const float add = derate == DerateRating::Derate1 ? 2.0f : 4.0f;
        TableVSpeeds[1] += add;
        TableVSpeeds[0] += add;
    }
    TakeoffSpeedVGD = Round16(TableVSpeeds[2] + 15, "VGD speed");
    velocityRef_ = static_cast<float>((AStallIas * 40.0 * 40 + BStallIas * 40.0 + CStallIas) * 1.3 * q);
    int16_t* const speeds[] = {&TakeoffSpeed0, &TakeoffSpeed1,  &TakeoffSpeed2,
                               &TakeoffSpeed5, &TakeoffSpeed10, &TakeoffSpeed15};
    for (int k = 0; k < 6; ++k)
        *speeds[k] = Round16((AddManSpeedFlap(k) + velocityRef_) * q, "takeoff flap speed");
    const float alpha = static_cast<float>((dep.AptWDG - dep.RwAzim) * 3.14159265358979 / 180);
    r.THW = static_cast<float>(dep.AptWSG * std::cos(alpha));
    r.TCW = static_cast<float>(dep.AptWSG * std::sin(alpha));

    ReadProfiles(r, dep.AptTempMSL);

    // FMS speed and stall speed for the present flap setting.
    if (context_->FlapIndex() == 0) {
        VelocityFmc = TakeoffSpeedVGD;
        velocityStall_ = static_cast<float>(q * CStallIas);
    } else {
        float a = 0;
        const int k = FlapDetent(a);
        VelocityFmc = Round16(AddManSpeedFlap(k) + velocityRef_, "FMS speed");
        velocityStall_ = static_cast<float>((AStallIas * a * a + BStallIas * a + CStallIas) * q);
    }

    // Landing speeds.
    int16_t* const landing[] = {&LandingSpeed0, &LandingSpeed1, &LandingSpeed2};
    const double flaps[] = {5, 15, 30};
    for (int i = 0; i < 3; ++i) {
        const double f = flaps[i];
        *landing[i] =
            Round16((AStallIas * f * f + BStallIas * f + CStallIas) * 1.3 * q + WindCorrection, "landing speed");
    }
    LandingSpeedFinal = Round16(WindCorrection + velocityRef_, "final landing speed");
}

void clsAcft::ReadProfiles(TripResults& r, float TMSL)
{
    const QString& A = name;
    struct Corrected {
        float v2, v3, mach2, mach3;
    };
    auto correct = [&](const PerfTables::ProfileRow& row) {
        const double lv = row.level / 10.0;
        double T = -57, delta = 0;
        if (row.level < 360) {
            T = (TMSL - 15) / 36.0 * (36 - lv) + 15 - 2 * lv;
            delta = T - (15 - 2 * lv);
        }
        const double sound = 643 * Sqrt((T + 273) / 273, "speed of sound");
        Corrected c{};
        c.v2 = static_cast<float>(HalfUp(row.speed2 + delta * 0.00202 * row.speed2));
        c.v3 = static_cast<float>(HalfUp(row.speed3 + delta * 0.00202 * row.speed3));
        c.mach2 = static_cast<float>(TwoDecimals(c.v2 / sound));
        c.mach3 = static_cast<float>(TwoDecimals(c.v3 / sound));
        return c;
    };
    auto file = [&](const char* ext) {
        const QString path = PlanPaths::AircraftFile(context_->FMCShare(), A, QLatin1String(ext));
        if (path.isEmpty())
            throw RuntimeError(ErrBadFileName, QStringLiteral("Bad file name (aircraft \"%1\")").arg(A.left(60)));
        return PerfTables::ParseProfile(PerfTables::ReadTableFile(path), path);
    };

    const std::vector<PerfTables::ProfileRow> climb = file("clsp");
    for (size_t i = 0; i < climb.size(); ++i) {
        const Corrected c = correct(climb[i]);
        ClimbProfileTable[i + 1] = {0, static_cast<float>(climb[i].level), c.v2, c.v3, c.mach3};
        VelocityMachFmc = c.mach3;
    }
    // The climb up to the first row at or above the maximum cruise level.
    size_t last = 0;
    int16_t level = 0;
    while (level < maxCruiseFL_) {
        if (last >= climb.size())
            throw RuntimeError(ErrInputPastEnd, RuntimeErrorDescription(ErrInputPastEnd) +
                                                    QStringLiteral(" (climb profile below cruise level)"));
        level = climb[last].level;
        VelocityMachFmc = correct(climb[last]).mach3;
        ++last;
    }
    r.Clbgemtas = Round16((correct(climb[last - 1]).v2 + correct(climb[0]).v2) / 2.0, "mean climb speed");

    const std::vector<PerfTables::ProfileRow> descent = file("dsp");
    if (descent.empty())
        throw RuntimeError(ErrInputPastEnd,
                           RuntimeErrorDescription(ErrInputPastEnd) + QStringLiteral(" (descent profile)"));
    for (size_t i = 0; i < descent.size(); ++i) {
        const Corrected c = correct(descent[i]);
        DescentProfileTable[i + 1] = {0, static_cast<float>(descent[i].level), c.v2, c.v3, c.mach2};
    }
    descentRows = static_cast<int>(descent.size());
    r.Dscgemtas = Round16((correct(descent.back()).v2 + correct(descent.front()).v2) / 2.0, "mean descent speed");
}
