#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include "client/planning/Units.h"

class IniDocument;

class IPlanningContext;
class clsApt;
class clsCfg;

// What the trip calculation hands back besides the aircraft's members:
// runway wind components, climb and descent distances, cruise true airspeeds
// at the beginning and end of the cruise, mean climb and descent speeds.
// DHW and DCW are carried along and never touched.
struct TripResults {
    float THW = 0, TCW = 0, DHW = 0, DCW = 0;
    float CLX = 0, DDX = 0;
    float CRTI = 0, CRTF = 0;
    int16_t Clbgemtas = 0, Dscgemtas = 0;
};

// The inputs of the trip calculation that live outside the aircraft: the
// trip's airports and settings and the planner's settings. The trip fills it.
struct TripSources {
    const clsApt* dep = nullptr;
    const clsApt* des = nullptr;
    int16_t toFlap = 0;
    int32_t transAltitude = 0;
    const clsCfg* cfg = nullptr;
};

// The aircraft model: the constants of one aircraft file, the results of the
// last performance calculation, and the values entered in the planner or on
// the CDU, which take precedence over computed ones.
//
// Aircraft file: ten ini sections read one key at a time; section names are
// compared exactly. A numeric key without a default whose text is empty or no
// number fails with RuntimeError 13, one beyond its range with 6; the
// description names file, section and key, and the keys before it keep their
// new values. Weights and fuel are kilograms throughout.
class clsAcft {
public:
    explicit clsAcft(const IPlanningContext* context);

    void SetSources(const TripSources& sources) { sources_ = sources; }

    void ReadAcftSection(const QString& file, const QString& section);
    // The same from the file's content read once (`file` names it in the
    // errors): a load of every section opens the file once.
    void ReadAcftSection(const IniDocument& doc, const QString& file, const QString& section);
    // False when the file could not be written.
    bool WriteAcftSection(const QString& file, const QString& section) const;
    // The section names in file order.
    static const std::array<const char*, 10>& SectionNames();

    // Table lookups beside the aircraft file (PerfTables.h for the layouts).
    float ReadABC(const QString& acft, const QString& table, int32_t key, float arg) const;
    float ReadPairTable(const QString& acft, const QString& table, int32_t key, bool average) const;

    // Whole-trip calculation; false when a step failed (logged with the step's
    // table or value). Members written before the failing step keep their
    // new values.
    bool Flightpars(int32_t TRX, int32_t ADX, TripResults& r, int16_t minTripDist);
    bool FlightparsClimb(int32_t TRX, TripResults& r);
    bool FlightparsCruise(int32_t TRX, TripResults& r);
    bool FlightparsDescent(TripResults& r);
    bool FlightparsApproach(TripResults& r);

    // Atmosphere.
    float CalcMachForFL(float ias, int32_t alt) const;
    static double DensityRatio(int32_t flightLevel);
    static double IasFromTas(float temperature, float flightLevel, float tas, float& mach);

    // Properties.
    int16_t VelocityFmc = 0;
    float VelocityMachFmc = 0;
    int16_t Velocity1() const;
    void SetVelocity1(int16_t v) { enteredV_[1] = v; }
    int16_t Velocity2() const;
    void SetVelocity2(int16_t v) { enteredV_[2] = v; }
    int16_t VelocityR() const;
    void SetVelocityR(int16_t v) { enteredV_[0] = v; }
    int16_t VelocityStall() const;
    void SetVelocityStall(int16_t v) { velocityStall_ = v; }
    int16_t VelocityRef() const;
    void SetVelocityRef(int16_t v) { velocityRef_ = v; }
    int16_t ClimbRate = 0;
    float TakeoffN1 = 0, ClimbN1 = 0;
    int16_t TakeoffSpeed0 = 0, TakeoffSpeed1 = 0, TakeoffSpeed2 = 0, TakeoffSpeed5 = 0, TakeoffSpeed10 = 0,
            TakeoffSpeed15 = 0, TakeoffSpeedVGD = 0;
    int16_t TakeoffFlapPos1() const { return takeOffFlap_[0]; }
    int16_t TakeoffFlapPos2() const { return takeOffFlap_[1]; }
    int16_t TakeoffFlapPos3() const { return takeOffFlap_[2]; }
    int16_t LandingSpeed0 = 0, LandingSpeed1 = 0, LandingSpeed2 = 0, LandingSpeedFinal = 0, LandingSpeedTreshold = 0;
    QString name = QStringLiteral("737-300");
    QString FSModel = QStringLiteral("737-300");
    QString EngineRating(int index) const;
    void SetEngineRating(int index, const QString& text);
    QString filename;
    int16_t MaxToLdgTemp = 0, MinToTemp = 0;
    QString FPCalculated() const { return fpCalculated_ ? QStringLiteral("True") : QStringLiteral("False"); }
    float ZeroFuelWeight() const { return zeroFuelWeight_; }
    float TripFuel() const { return tripFuel_; }
    float FuelAtDestination() const { return fuelAtDestination_; }
    float TakeoffWeight() const { return takeoffWeight_; }
    float LandingWeight() const { return landingWeight_; }
    float FuelReserve() const { return enteredReserve_ > 0 ? enteredReserve_ : computedFuelReserve_; }
    void SetFuelReserve(float v) { enteredReserve_ = v; }
    int32_t CruiseFL() const { return enteredCruiseFL_ > 0 ? enteredCruiseFL_ : maxCruiseFL_; }
    void SetCruiseFL(int32_t v) { enteredCruiseFL_ = v; }
    int32_t ActualCruiseFL = 0;
    int32_t FinalCruiseFL() const { return enteredCruiseFL_ > 0 ? enteredCruiseFL_ : computedFinalCruiseFL_; }
    int32_t MaxCruiseFL() const { return maxCruiseFL_; }
    int16_t InitialCruiseIAS() const { return initialCruiseIAS_; }
    int16_t CruiseIAS() const { return cruiseIAS_; }
    int16_t ClimbIasLowSegment = 0, ClimbIasHighSegment = 0;
    float ClimbMach = 0;
    int16_t DistanceToTC() const;
    void SetDistanceToTC(int16_t v) { distanceToTC_ = v; }
    float TimeToTC() const { return timeToTC_; }
    int16_t DescentIasLowSegment = 0, DescentIasHighSegment = 0;
    float DescentMach = 0;
    int16_t DistanceToTD() const;
    void SetDistanceToTD(int16_t v) { distanceToTD_ = v; }
    float TimeToTD() const { return timeToTD_; }
    float CruiseMach = 0;
    float TurnRangeVor = 0, TurnRangeWpt = 0, ControlFactor = 0;
    int16_t MaxBankCourseDeviation = 0, BankLimitLowAlt = 0, BankLimitHighAlt = 0;
    int16_t AddManSpeedFlap(int index) const;
    void SetAddManSpeedFlap(int index, int16_t v);
    int16_t WindCorrection = 0;  // key AddRefIas

    // File constants the calculation reads (kilograms, knots, feet).
    QString ThrustUnit, ProcExe;  // ProcExe is kept, never started
    int16_t TaxiFuel = 0, HoldingFuel = 0, ApproachFuel = 0;
    float AFuel = 0, BFuel = 0, CFuel = 0;
    float AStallIas = 0, BStallIas = 0, CStallIas = 0;
    double CorrCruiseIasForWeight = 0;
    int32_t DryOperatingWeight = 0, TableWeightTakeoff = 0, TableWeightLow = 0, TableWeightHigh = 0,
            TableWeightCCLow = 0, TableWeightCCHigh = 0, TableWeightTas = 0;
    int16_t TakeOffPitch = 0, AddSafetyIas = 0;
    // Index 0..2: takeoff flaps 1..3.
    std::array<float, 3> BVeeOne{}, CVeeOne{}, BVeeRotate{}, CVeeRotate{};
    int16_t ClimbFuelTOC = 0, CorFacClimbDistanceForLevel = 0;
    float CorFacClimbDistanceForTemp = 0, CorrFacClimbFuelHighHot = 0;
    float AEstimatedClimbFuel = 0, BEstimatedClimbFuel = 0, CEstimatedClimbFuel = 0;
    float AInterpolClimbFuelCorr = 0, BInterpolClimbFuelCorr = 0, CInterpolClimbFuelCorr = 0;
    int16_t InitialCruiseDist = 0, DistanceInitialCruiseLevel = 0;
    // Index 0..5: weight percentages 79, 82, 86, 91, 95, 100; within each A, B, C.
    std::array<std::array<float, 3>, 6> WeightPercLimitCruiseLevel{};
    float ACalcCruiseLevel = 0, BCalcCruiseLevel = 0, CCalcCruiseLevel = 0;
    std::array<int16_t, 11> Approach{};  // [Approach] keys in file order
    int16_t LandingFlap1 = 0, LandingFlap2 = 0;
    std::array<float, 3> LandingDistanceFlap2{}, LandingDistanceFlap3{};
    int16_t MaxDestinationHeadwind = 0, MaxDestinationCrosswind = 0;
    std::array<int16_t, 3> LandingHeadwindExtension{}, LandingTailwindExtension{}, LandingAltitudeExtension{};
    int16_t TresholdWindCorrectionOn = 0, WindCorrectionDivider = 0, AltAglFlare = 0;
    int32_t MaxZeroFuel = 0, MaxTaxi = 0, MaxLanding = 0, MaxTakeoff = 0, MaxFuel = 0;
    int16_t MaxTakeOffElevation = 0, MinTripDist = 0, MaxInitialCruiseLevel = 0;

    // Working fields shared by the trip calculation and the phase
    // recalculations. Profile rows 1..17, columns 1 level, 2 and 3 speeds,
    // 4 Mach number.
    using ProfileTable = std::array<std::array<float, 5>, 18>;
    std::array<float, 3> TableVSpeeds{};  // VR, V1, V2
    float PlannedClimbDistance = 0, ClimbFuel = 0, TopOfClimbWeight = 0, EndOfCruiseWeight = 0;
    float PreviousClimbRate = 0;
    ProfileTable ClimbProfileTable{}, DescentProfileTable{};
    int descentRows = 0;  // rows the last descent profile reading filled
    float computedFuelReserve() const { return computedFuelReserve_; }
    int32_t computedFinalCruiseFL() const { return computedFinalCruiseFL_; }

private:
    struct Key;
    std::vector<Key> SectionKeys(const QString& section);
    void RunTrip(int32_t TRX, int32_t ADX, TripResults& r, int16_t minTripDist, int16_t levelOverride);
    void ReadProfiles(TripResults& r, float TMSL);
    int FlapDetent(float& angle) const;
    float Tcr(float& D25, float& Dw) const;
    Kilograms PresentWeight() const;
    bool Guarded(const char* step, const std::function<void()>& body);

    const IPlanningContext* context_;
    TripSources sources_;
    std::array<float, 3> enteredV_{};
    float velocityStall_ = 0;
    float velocityRef_ = 0;
    std::array<int16_t, 3> takeOffFlap_{};
    std::array<QString, 4> ratings_;
    std::array<int16_t, 9> addManSpeedFlap_{};
    bool fpCalculated_ = false;
    float zeroFuelWeight_ = 0, tripFuel_ = 0, fuelAtDestination_ = 0, takeoffWeight_ = 0, landingWeight_ = 0;
    float enteredReserve_ = 0, computedFuelReserve_ = 0;
    int32_t enteredCruiseFL_ = 0, maxCruiseFL_ = 0, computedFinalCruiseFL_ = 0;
    int16_t initialCruiseIAS_ = 0, cruiseIAS_ = 0;
    float distanceToTC_ = 0, timeToTC_ = 0, distanceToTD_ = 0, timeToTD_ = 0;
};
