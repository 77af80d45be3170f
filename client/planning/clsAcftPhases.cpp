// The recalculations by flight phase: climb, cruise, descent, approach. Each
// continues from what the trip calculation and earlier recalculations left in
// the aircraft object.
#include <algorithm>
#include "client/planning/PerfMath.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsApt.h"
#include "common/classic/RuntimeError.h"

using namespace PerfMath;

// The temperature at the maximum cruise level, then the departure's deviation
// at 25,000 ft; the sea-level deviation fades to 0 at 36,000 ft as in the
// profile rows.
float clsAcft::Tcr(float& D25, float& Dw) const
{
    const clsApt& dep = *sources_.dep;
    const double FL = maxCruiseFL_;
    const double Edep = dep.RwElev, TLL = dep.AptTempLL, TMSL = dep.AptTempMSL;
    if (maxCruiseFL_ == 0)
        throw RuntimeError(ErrDivisionByZero,
                           RuntimeErrorDescription(ErrDivisionByZero) + QStringLiteral(" (MaxCruiseFL)"));
    double tcr = -57;
    if (FL < 360)
        tcr = Round16((TMSL - 15) / 36 * (36 - FL / 10) + 15 - 2 * FL / 10, "cruise level temperature");
    const double lapse = Div(TLL - tcr, FL / 10 - (Edep / 1000 + 3), "temperature lapse");
    const double T25 = TLL - (22 - Edep / 1000) * lapse;
    D25 = static_cast<float>(T25 + 35);
    Dw = T25 >= -35 ? D25 : 0;
    return static_cast<float>(tcr);
}

Kilograms clsAcft::PresentWeight() const { return context_->GrossWeight().ToKilograms(); }

bool clsAcft::FlightparsClimb(int32_t TRX, TripResults& r)
{
    return Guarded("FlightparsClimb", [&] {
        const QString& A = name;
        const clsApt& dep = *sources_.dep;
        const float OAT = context_->CurrentOAT(), TAT = context_->CurrentTAT();
        const double TA = sources_.transAltitude / 100.0;
        float D25 = 0, Dw = 0;
        Tcr(D25, Dw);
        const int32_t Wmid = Round32((EndOfCruiseWeight + TopOfClimbWeight) / 2.0, "weight at mid-cruise");
        float cfl = ReadABC(A, QStringLiteral("cfl"), ActualCruiseFL, Dw);
        float cfh = ReadABC(A, QStringLiteral("cfh"), ActualCruiseFL, Dw);
        if (maxCruiseFL_ < 110) {
            cfl = static_cast<float>(cfl * ActualCruiseFL / 110.0);
            cfh = static_cast<float>(cfh * ActualCruiseFL / 110.0);
        }
        const float ffl = ReadABC(A, QStringLiteral("ffl"), maxCruiseFL_, Dw);
        const float ffh = ReadABC(A, QStringLiteral("ffh"), maxCruiseFL_, Dw);
        const double plow = Div(TableWeightCCLow * 100.0, TableWeightCCHigh, "TableWeightCCHigh");
        // The record's gross weight is in pounds, the table weights in kilograms.
        const double pgw = PresentWeight().value * 100 / TableWeightCCHigh;
        const double w = Div(pgw - plow, 100 - plow, "table weight span");
        ClimbFuel = static_cast<float>((cfl + (cfh - cfl) * w) * (AInterpolClimbFuelCorr * w * w +
                                                                  BInterpolClimbFuelCorr * w + CInterpolClimbFuelCorr));
        if (D25 > 10 && ActualCruiseFL > 250)
            ClimbFuel = static_cast<float>(ClimbFuel * ((D25 - 10) * CorrFacClimbFuelHighHot + 1));
        const float FF =
            static_cast<float>(ffl + (ffh - ffl) * ((Wmid * 100.0 / TableWeightCCHigh - plow) / (100 - plow)));

        const ProfileTable& t = ClimbProfileTable;
        float sA = t[1][3];
        VelocityMachFmc = t[1][4];
        const int32_t upTo = std::min<int32_t>(ActualCruiseFL, MaxInitialCruiseLevel);
        for (size_t i = 1; i < t.size() && t[i][1] > 0 && t[i][1] <= upTo; ++i) {
            sA = TA > ActualCruiseFL ? t[i][3] : t[i][2];
            VelocityMachFmc = t[i][4];
        }
        float sB = 0;
        for (size_t i = 1; i < t.size() && t[i][1] > 0 && t[i][1] <= maxCruiseFL_; ++i)
            sB = TA > maxCruiseFL_ ? t[i][3] : t[i][2];
        const float Vclb = (sA + sB) / 2;
        const float VS = (ClimbRate + PreviousClimbRate) / 2;
        PreviousClimbRate = ClimbRate;
        if (VS > 0) {
            const float hours = static_cast<float>(1.0 / 60 * (maxCruiseFL_ - ActualCruiseFL) * 100 / VS);
            timeToTC_ = hours;
            r.CLX = hours * Vclb;
        }
        distanceToTC_ = context_->IndexBeyondTC(context_->ActiveWaypoint()) ? r.CLX : PlannedClimbDistance;
        const float X = static_cast<float>(TRX - distanceToTC_ - r.DDX);
        distanceToTD_ = X;
        TakeoffN1 = ReadABC(A, QStringLiteral("gn1"), dep.RwElev, dep.AptTempGL);
        ClimbN1 = ReadABC(A, QStringLiteral("cn1"), ActualCruiseFL, TAT);
        const float t2 = static_cast<float>(Div(X, (r.CRTI + r.CRTF) / 2.0, "mean cruise speed"));
        timeToTD_ = t2;
        const float Fc = FF * t2 * 2;
        EndOfCruiseWeight = TopOfClimbWeight - Fc;
        const float s = ReadPairTable(A, QStringLiteral("csp"), computedFinalCruiseFL_, true);
        r.CRTF = static_cast<float>(s - s * ((TableWeightTas - EndOfCruiseWeight) * CorrCruiseIasForWeight));
        float mach = 0;
        cruiseIAS_ = Round16(IasFromTas(OAT, static_cast<float>(computedFinalCruiseFL_), s, mach), "cruise IAS");
        const int16_t target = TA > ActualCruiseFL ? ClimbIasLowSegment : ClimbIasHighSegment;
        if (context_->FlapIndex() == 0) {
            VelocityFmc = target;
        } else {
            float a = 0;
            const int k = FlapDetent(a);
            VelocityFmc = Round16(AddManSpeedFlap(k) + velocityRef_, "FMS speed");
        }
    });
}

bool clsAcft::FlightparsCruise(int32_t TRX, TripResults& r)
{
    return Guarded("FlightparsCruise", [&] {
        const QString& A = name;
        const clsApt& dep = *sources_.dep;
        const float OAT = context_->CurrentOAT(), TAT = context_->CurrentTAT();
        float D25 = 0, Dw = 0;
        Tcr(D25, Dw);
        const int32_t Wmid = Round32((TopOfClimbWeight + EndOfCruiseWeight) / 2.0, "weight at mid-cruise");
        const float ffl = ReadABC(A, QStringLiteral("ffl"), maxCruiseFL_, Dw);
        const float ffh = ReadABC(A, QStringLiteral("ffh"), maxCruiseFL_, Dw);
        const double plow = Div(TableWeightCCLow * 100.0, TableWeightCCHigh, "TableWeightCCHigh");
        const float FF =
            static_cast<float>(ffl + (ffh - ffl) * ((Wmid * 100.0 / TableWeightCCHigh - plow) / (100 - plow)));
        const float X = static_cast<float>(TRX - r.CLX - r.DDX);
        distanceToTD_ = X;
        const float t = static_cast<float>(Div(X, (r.CRTI + r.CRTF) / 2.0, "mean cruise speed"));
        timeToTD_ = t;
        const float Fc = FF * t * 2;
        const float d = ReadPairTable(A, QStringLiteral("dsp"), computedFinalCruiseFL_, true);
        const float Fd = static_cast<float>(Div(r.DDX, d, "descent speed") * FF);
        EndOfCruiseWeight = static_cast<float>(PresentWeight().value - Fc);
        landingWeight_ = EndOfCruiseWeight - Fd;
        fuelAtDestination_ = landingWeight_ - zeroFuelWeight_;
        const float s = ReadPairTable(A, QStringLiteral("csp"), computedFinalCruiseFL_, true);
        r.CRTF = static_cast<float>(s - s * ((TableWeightTas - EndOfCruiseWeight) * CorrCruiseIasForWeight));
        float mach = 0;
        cruiseIAS_ = Round16(IasFromTas(OAT, static_cast<float>(computedFinalCruiseFL_), s, mach), "cruise IAS");
        TakeoffN1 = ReadABC(A, QStringLiteral("gn1"), dep.RwElev, dep.AptTempGL);
        ClimbN1 = ReadABC(A, QStringLiteral("cn1"), ActualCruiseFL, TAT);
        if (context_->FlapIndex() == 0) {
            VelocityFmc = cruiseIAS_;
        } else {
            float a = 0;
            const int k = FlapDetent(a);
            VelocityFmc = Round16(AddManSpeedFlap(k) + velocityRef_, "FMS speed");
        }
    });
}

bool clsAcft::FlightparsDescent(TripResults& r)
{
    return Guarded("FlightparsDescent", [&] {
        const QString& A = name;
        const clsApt& des = *sources_.des;
        const float OAT = context_->CurrentOAT(), TAT = context_->CurrentTAT();
        const double TA = sources_.transAltitude / 100.0;
        r.DDX = static_cast<float>(3 * (ActualCruiseFL - HalfUp((des.RwElev + 2000) / 100.0)) / 10);
        const ProfileTable& t = DescentProfileTable;
        float sA = t[1][3];
        VelocityMachFmc = t[1][4];
        const int32_t upTo = std::min<int32_t>(ActualCruiseFL, 370);
        // The walk ends at the last row the profile holds.
        const size_t rows = static_cast<size_t>(std::clamp(descentRows, 0, 17));
        for (size_t i = 1; i <= rows && t[i][1] <= upTo; ++i) {
            sA = TA > ActualCruiseFL ? t[i][3] : t[i][2];
            VelocityMachFmc = t[i][4];
        }
        const float m = CalcMachForFL(280, ActualCruiseFL * 100);
        int16_t target;
        float mach = 0;
        if (m <= 0.78f)
            target = TA > ActualCruiseFL ? DescentIasLowSegment : DescentIasHighSegment;
        else
            target = Round16(IasFromTas(OAT, static_cast<float>(ActualCruiseFL), sA, mach), "descent IAS");
        TakeoffN1 = ReadABC(A, QStringLiteral("gn1"), des.RwElev, des.AptTempGL);
        ClimbN1 = ReadABC(A, QStringLiteral("cn1"), ActualCruiseFL, TAT);
        landingWeight_ = static_cast<float>(PresentWeight().value);
        const double q = Sqrt(Div(landingWeight_, TableWeightHigh, "TableWeightHigh"), "weight ratio");
        TakeoffSpeedVGD = Round16(AddManSpeedFlap(0) * q, "VGD speed");
        if (context_->FlapIndex() == 0) {
            VelocityFmc = target;
            velocityStall_ = static_cast<float>(q * CStallIas);
        } else {
            float a = 0;
            const int k = FlapDetent(a);
            VelocityFmc = Round16(AddManSpeedFlap(k) + velocityRef_, "FMS speed");
            velocityStall_ = static_cast<float>(q * (AStallIas * a * a + BStallIas * a + CStallIas));
        }
        int16_t* const landing[] = {&LandingSpeed0, &LandingSpeed1, &LandingSpeed2};
        const double flaps[] = {5, 15, 30};
        for (int i = 0; i < 3; ++i) {
            const double f = flaps[i];
            *landing[i] =
                Round16(q * ((AStallIas * f * f + BStallIas * f + CStallIas) * 1.3) + WindCorrection, "landing speed");
        }
        velocityRef_ = static_cast<float>(q * ((AStallIas * 1600.0 + BStallIas * 40.0 + CStallIas) * 1.3));
        LandingSpeedFinal = Round16(WindCorrection + velocityRef_, "final landing speed");
    });
}

bool clsAcft::FlightparsApproach(TripResults&)
{
    return Guarded("FlightparsApproach", [&] {
        const QString& A = name;
        const clsApt& des = *sources_.des;
        const float TAT = context_->CurrentTAT();
        TakeoffN1 = ReadABC(A, QStringLiteral("gn1"), des.RwElev, des.AptTempGL);
        ClimbN1 = ReadABC(A, QStringLiteral("cn1"), ActualCruiseFL, TAT);
        // Before any cruise or descent recalculation there is no landing
        // weight yet: the present gross weight stands for it.
        if (landingWeight_ == 0)
            landingWeight_ = static_cast<float>(PresentWeight().value);
        const double q = Sqrt(Div(landingWeight_, TableWeightHigh, "TableWeightHigh"), "weight ratio");
        TakeoffSpeedVGD = Round16(AddManSpeedFlap(0) * q, "VGD speed");
        int16_t* const landing[] = {&LandingSpeed0, &LandingSpeed1, &LandingSpeed2};
        const double flaps[] = {5, 15, 30};
        for (int i = 0; i < 3; ++i) {
            const double f = flaps[i];
            *landing[i] =
                Round16((AStallIas * f * f + BStallIas * f + CStallIas) * 1.3 * q + WindCorrection, "landing speed");
        }
        velocityRef_ = static_cast<float>((AStallIas * 1600.0 + BStallIas * 40.0 + CStallIas) * 1.3 * q);
        LandingSpeedFinal = Round16(WindCorrection + velocityRef_, "final landing speed");
        if (context_->FlapIndex() == 0) {
            VelocityFmc = TakeoffSpeedVGD;
            velocityStall_ = static_cast<float>(q * CStallIas);
            return;
        }
        float a = 0;
        const int k = FlapDetent(a);
        velocityStall_ = static_cast<float>((AStallIas * a * a + BStallIas * a + CStallIas) * q);
        if (a == 5)
            VelocityFmc = LandingSpeed0;
        else if (a == 15)
            VelocityFmc = LandingSpeed1;
        else if (a == 30)
            VelocityFmc = LandingSpeed2;
        else if (a == 40)
            VelocityFmc = LandingSpeedFinal;
        else
            VelocityFmc = Round16(AddManSpeedFlap(k) + velocityRef_, "FMS speed");
    });
}
