#include "client/planning/clsAcft.h"
#include <optional>
#include "client/planning/PlanKeys.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniBatch.h"
#include "common/ini/IniDocument.h"
#include "common/ini/clsIniRw.h"

using namespace PlanKeys;

// One key of a section: where it goes, its type, and the value an empty text
// gives (none: the read fails).
struct clsAcft::Key {
    enum class Type { Text, Integer, Long, Single, Double, WholeSingle };
    const char* name;
    Type type;
    void* target;
    std::optional<double> whenEmpty;
    const char* textWhenEmpty = nullptr;
};

clsAcft::clsAcft(const IPlanningContext* context) : context_(context) {}

const std::array<const char*, 10>& clsAcft::SectionNames()
{
    static const std::array<const char*, 10> names = {"General", "Weights",  "TakeOff", "Climb",  "Cruise",
                                                      "Descent", "Approach", "Landing", "Limits", "ApConfig"};
    return names;
}

std::vector<clsAcft::Key> clsAcft::SectionKeys(const QString& section)
{
    using T = Key::Type;
    auto txt = [](const char* n, QString* t) { return Key{n, T::Text, t, std::nullopt, ""}; };
    auto i16 = [](const char* n, int16_t* t, std::optional<double> d = std::nullopt) {
        return Key{n, T::Integer, t, d};
    };
    auto i32 = [](const char* n, int32_t* t) { return Key{n, T::Long, t, std::nullopt}; };
    auto sng = [](const char* n, float* t, std::optional<double> d = std::nullopt) { return Key{n, T::Single, t, d}; };
    std::vector<Key> k;
    if (section == QLatin1String("General")) {
        k = {txt("Name", &name),
             txt("FSName", &FSModel),
             txt("Rating1", &ratings_[1]),
             txt("Rating2", &ratings_[2]),
             txt("Rating3", &ratings_[3]),
             txt("ThrustUnit", &ThrustUnit),
             txt("ProcExe", &ProcExe),
             i16("TaxiFuel", &TaxiFuel),
             i16("HoldingFuel", &HoldingFuel),
             i16("ApproachFuel", &ApproachFuel),
             sng("AFuel", &AFuel),
             sng("BFuel", &BFuel),
             sng("CFuel", &CFuel),
             sng("AStallIas", &AStallIas),
             sng("BStallIas", &BStallIas),
             sng("CStallIas", &CStallIas),
             Key{"CorrCruiseIasForWeight", T::Double, &CorrCruiseIasForWeight, std::nullopt}};
    } else if (section == QLatin1String("Weights")) {
        k = {i32("DryOperatingWeight", &DryOperatingWeight), i32("TableWeightTakeoff", &TableWeightTakeoff),
             i32("TableWeightLow", &TableWeightLow),         i32("TableWeightHigh", &TableWeightHigh),
             i32("TableWeightCCLow", &TableWeightCCLow),     i32("TableWeightCCHigh", &TableWeightCCHigh),
             i32("TableWeightTas", &TableWeightTas)};
    } else if (section == QLatin1String("TakeOff")) {
        k = {i16("TakeOffFlap1", &takeOffFlap_[0]),
             i16("TakeOffFlap2", &takeOffFlap_[1]),
             i16("TakeOffFlap3", &takeOffFlap_[2], 0),
             i16("TakeOffPitch", &TakeOffPitch),
             i16("AddSafetyIas", &AddSafetyIas),
             sng("BVeeOneTakeOffFlap1", &BVeeOne[0]),
             sng("CVeeOneTakeOffFlap1", &CVeeOne[0]),
             sng("BVeeOneTakeOffFlap2", &BVeeOne[1]),
             sng("CVeeOneTakeOffFlap2", &CVeeOne[1]),
             sng("BVeeOneTakeOffFlap3", &BVeeOne[2], 0),
             Key{"CVeeOneTakeOffFlap3", T::WholeSingle, &CVeeOne[2], 0.0},
             sng("BVeeRotateTakeOffFlap1", &BVeeRotate[0]),
             sng("CVeeRotateTakeOffFlap1", &CVeeRotate[0]),
             sng("BVeeRotateTakeOffFlap2", &BVeeRotate[1]),
             sng("CVeeRotateTakeOffFlap2", &CVeeRotate[1]),
             sng("BVeeRotateTakeOffFlap3", &BVeeRotate[2], 0),
             Key{"CVeeRotateTakeOffFlap3", T::WholeSingle, &CVeeRotate[2], 0.0},
             i16("AddManSpeedFlap0", &addManSpeedFlap_[0], 70),
             i16("AddManSpeedFlap1", &addManSpeedFlap_[1], 50),
             i16("AddManSpeedFlap2", &addManSpeedFlap_[2], 40),
             i16("AddManSpeedFlap5", &addManSpeedFlap_[3], 30),
             i16("AddManSpeedFlap10", &addManSpeedFlap_[4], 30),
             i16("AddManSpeedFlap15", &addManSpeedFlap_[5], 20),
             i16("AddManSpeedFlap25", &addManSpeedFlap_[6], 10)};
    } else if (section == QLatin1String("Climb")) {
        k = {i16("ClimbFuelTOC", &ClimbFuelTOC),
             i16("CorFacClimbDistanceForLevel", &CorFacClimbDistanceForLevel),
             sng("CorFacClimbDistanceForTemp", &CorFacClimbDistanceForTemp),
             sng("CorrFacClimbFuelHighHot", &CorrFacClimbFuelHighHot),
             sng("AEstimatedClimbFuel", &AEstimatedClimbFuel),
             sng("BEstimatedClimbFuel", &BEstimatedClimbFuel),
             sng("CEstimatedClimbFuel", &CEstimatedClimbFuel),
             sng("AInterpolClimbFuelCorr", &AInterpolClimbFuelCorr),
             sng("BInterpolClimbFuelCorr", &BInterpolClimbFuelCorr),
             sng("CInterpolClimbFuelCorr", &CInterpolClimbFuelCorr),
             i16("ClimbIasLowSegment", &ClimbIasLowSegment),
             i16("ClimbIasHighSegment", &ClimbIasHighSegment),
             sng("ClimbMach", &ClimbMach)};
    } else if (section == QLatin1String("Cruise")) {
        k = {i16("InitialCruiseDist", &InitialCruiseDist),
             i16("DistanceInitialCruiseLevel", &DistanceInitialCruiseLevel)};
        static const char* const percKeys[6][3] = {
            {"AWeightPerc79LimitCruiseLevel", "BWeightPerc79LimitCruiseLevel", "CWeightPerc79LimitCruiseLevel"},
            {"AWeightPerc82LimitCruiseLevel", "BWeightPerc82LimitCruiseLevel", "CWeightPerc82LimitCruiseLevel"},
            {"AWeightPerc86LimitCruiseLevel", "BWeightPerc86LimitCruiseLevel", "CWeightPerc86LimitCruiseLevel"},
            {"AWeightPerc91LimitCruiseLevel", "BWeightPerc91LimitCruiseLevel", "CWeightPerc91LimitCruiseLevel"},
            {"AWeightPerc95LimitCruiseLevel", "BWeightPerc95LimitCruiseLevel", "CWeightPerc95LimitCruiseLevel"},
            {"AWeightPerc100LimitCruiseLevel", "BWeightPerc100LimitCruiseLevel", "CWeightPerc100LimitCruiseLevel"}};
        for (int p = 0; p < 6; ++p)
            for (int c = 0; c < 3; ++c)
                k.push_back(sng(percKeys[p][c], &WeightPercLimitCruiseLevel[p][c]));
        k.push_back(sng("ACalcCruiseLevel", &ACalcCruiseLevel));
        k.push_back(sng("BCalcCruiseLevel", &BCalcCruiseLevel));
        k.push_back(sng("CCalcCruiseLevel", &CCalcCruiseLevel));
        k.push_back(sng("CruiseMach", &CruiseMach));
    } else if (section == QLatin1String("Descent")) {
        k = {i16("DescentIasLowSegment", &DescentIasLowSegment), i16("DescentIasHighSegment", &DescentIasHighSegment),
             sng("DescentMach", &DescentMach)};
    } else if (section == QLatin1String("Approach")) {
        static const char* const names[11] = {"ApproachFlap1",       "ApproachFlap2",       "AddApproachIAS0",
                                              "AddApproachIAS1",     "AddApproachIAS2",     "ApproachThrustFlap0",
                                              "ApproachThrustFlap1", "ApproachThrustFlap2", "ApproachThrustFlap3",
                                              "AltAglFlap2",         "AltAglFlap3"};
        for (int i = 0; i < 11; ++i)
            k.push_back(i16(names[i], &Approach[static_cast<size_t>(i)]));
    } else if (section == QLatin1String("Landing")) {
        k = {i16("LandingFlap1", &LandingFlap1),
             i16("LandingFlap2", &LandingFlap2),
             sng("ALandingDistanceFlap2", &LandingDistanceFlap2[0]),
             sng("BLandingDistanceFlap2", &LandingDistanceFlap2[1]),
             sng("CLandingDistanceFlap2", &LandingDistanceFlap2[2]),
             sng("ALandingDistanceFlap3", &LandingDistanceFlap3[0]),
             sng("BLandingDistanceFlap3", &LandingDistanceFlap3[1]),
             sng("CLandingDistanceFlap3", &LandingDistanceFlap3[2]),
             i16("MaxDestinationHeadwind", &MaxDestinationHeadwind),
             i16("MaxDestinationCrosswind", &MaxDestinationCrosswind),
             i16("LandingHeadwindExtensionFlap0", &LandingHeadwindExtension[0]),
             i16("LandingHeadwindExtensionFlap2", &LandingHeadwindExtension[1]),
             i16("LandingHeadwindExtensionFlap3", &LandingHeadwindExtension[2]),
             i16("LandingTailwindExtensionFlap0", &LandingTailwindExtension[0]),
             i16("LandingTailwindExtensionFlap2", &LandingTailwindExtension[1]),
             i16("LandingTailwindExtensionFlap3", &LandingTailwindExtension[2]),
             i16("TresholdWindCorrectionOn", &TresholdWindCorrectionOn),
             i16("WindCorrectionDivider", &WindCorrectionDivider),
             i16("LandingAltitudeExtensionFlap0", &LandingAltitudeExtension[0]),
             i16("LandingAltitudeExtensionFlap2", &LandingAltitudeExtension[1]),
             i16("LandingAltitudeExtensionFlap3", &LandingAltitudeExtension[2]),
             i16("AltAglFlare", &AltAglFlare),
             i16("AddRefIas", &WindCorrection)};
    } else if (section == QLatin1String("Limits")) {
        k = {i32("MaxZeroFuel", &MaxZeroFuel),
             i32("MaxTaxi", &MaxTaxi),
             i32("MaxLanding", &MaxLanding),
             i32("MaxTakeoff", &MaxTakeoff),
             i32("MaxFuel", &MaxFuel),
             i16("MaxTakeOffElevation", &MaxTakeOffElevation),
             i16("MaxTakeOffLandingTemp", &MaxToLdgTemp),
             i16("MinTakeoffTemp", &MinToTemp),
             i16("MinTripDist", &MinTripDist),
             i16("MaxInitialCruiseLevel", &MaxInitialCruiseLevel)};
    } else if (section == QLatin1String("ApConfig")) {
        k = {sng("TurnRangeVor", &TurnRangeVor, 5),
             sng("TurnRangeWpt", &TurnRangeWpt, 3),
             sng("ControlFactor", &ControlFactor, 0.2),
             i16("MaxBankCourseDeviation", &MaxBankCourseDeviation, 10),
             i16("BankLimitLowAltitude", &BankLimitLowAlt, 8),
             i16("BankLimitHighAltitude", &BankLimitHighAlt, 30)};
    }
    return k;
}

void clsAcft::ReadAcftSection(const QString& file, const QString& section)
{
    if (SectionKeys(section).empty())
        return;
    IniDocument doc;
    doc.Load(file);
    ReadAcftSection(doc, file, section);
}

void clsAcft::ReadAcftSection(const IniDocument& doc, const QString& file, const QString& section)
{
    const std::vector<Key> keys = SectionKeys(section);
    if (keys.empty())
        return;
    for (const Key& key : keys) {
        const QString keyName = QLatin1String(key.name);
        const QString where = Where(file, section, keyName);
        const QString raw = doc.Get(section, keyName);
        const Variant value = clsIniRw::KeyValue(raw);
        if (key.type == Key::Type::Text) {
            *static_cast<QString*>(key.target) = value.ToText();
            continue;
        }
        double number;
        if (raw.isEmpty() && key.whenEmpty) {
            number = *key.whenEmpty;
        } else {
            if (!value.IsNumber())
                throw RuntimeError(ErrTypeMismatch, Describe(ErrTypeMismatch, where));
            number = value.ToDouble();
        }
        switch (key.type) {
            case Key::Type::Integer:
                *static_cast<int16_t*>(key.target) = ToInteger(number, where);
                break;
            case Key::Type::Long:
                *static_cast<int32_t*>(key.target) = ToLong(number, where);
                break;
            case Key::Type::Single:
                *static_cast<float*>(key.target) = static_cast<float>(number);
                break;
            case Key::Type::Double:
                *static_cast<double*>(key.target) = number;
                break;
            case Key::Type::WholeSingle:
                *static_cast<float*>(key.target) = ToInteger(number, where);
                break;
            case Key::Type::Text:
                break;
        }
    }
}

bool clsAcft::WriteAcftSection(const QString& file, const QString& section) const
{
    if (section == QLatin1String("ApConfig"))
        return true;
    // The key list needs the members' addresses only; nothing is changed.
    std::vector<Key> keys = const_cast<clsAcft*>(this)->SectionKeys(section);
    if (keys.empty())
        return true;
    IniBatch batch(file);
    for (const Key& key : keys) {
        // The speed additives stay as the file holds them.
        if (QLatin1String(key.name).startsWith(QLatin1String("AddManSpeedFlap")))
            break;
        Variant v;
        switch (key.type) {
            case Key::Type::Text:
                v = Variant::FromText(*static_cast<QString*>(key.target));
                break;
            case Key::Type::Integer:
                v = Variant::FromInteger(*static_cast<int16_t*>(key.target));
                break;
            case Key::Type::Long:
                v = Variant::FromLong(*static_cast<int32_t*>(key.target));
                break;
            case Key::Type::Single:
            case Key::Type::WholeSingle:
                v = Variant::FromSingle(*static_cast<float*>(key.target));
                break;
            case Key::Type::Double:
                v = Variant::FromDouble(*static_cast<double*>(key.target));
                break;
        }
        batch.WriteKey(section, QLatin1String(key.name), v);
    }
    return batch.Commit();
}

static int16_t Entered(float entered, float table) { return CInt(entered > 0 ? entered : table); }

int16_t clsAcft::Velocity1() const { return Entered(enteredV_[1], TableVSpeeds[1]); }
int16_t clsAcft::Velocity2() const { return Entered(enteredV_[2], TableVSpeeds[2]); }
int16_t clsAcft::VelocityR() const { return Entered(enteredV_[0], TableVSpeeds[0]); }
int16_t clsAcft::VelocityStall() const { return CInt(velocityStall_); }
int16_t clsAcft::VelocityRef() const { return CInt(velocityRef_); }
int16_t clsAcft::DistanceToTC() const { return CInt(distanceToTC_); }
int16_t clsAcft::DistanceToTD() const { return CInt(distanceToTD_); }

QString clsAcft::EngineRating(int index) const
{
    if (index < 0 || index > 3)
        throw RuntimeError(ErrSubscript);
    return ratings_[static_cast<size_t>(index)];
}

void clsAcft::SetEngineRating(int index, const QString& text)
{
    if (index < 0 || index > 3)
        throw RuntimeError(ErrSubscript);
    ratings_[static_cast<size_t>(index)] = text;
}

int16_t clsAcft::AddManSpeedFlap(int index) const
{
    if (index < 0 || index > 8)
        throw RuntimeError(ErrSubscript, QStringLiteral("Subscript out of range (speed additive %1)").arg(index));
    return addManSpeedFlap_[static_cast<size_t>(index)];
}

void clsAcft::SetAddManSpeedFlap(int index, int16_t v)
{
    if (index < 0 || index > 8)
        throw RuntimeError(ErrSubscript);
    addManSpeedFlap_[static_cast<size_t>(index)] = v;
}
