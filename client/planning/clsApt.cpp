#include "client/planning/clsApt.h"
#include "client/planning/PlanKeys.h"
#include "client/planning/PlanningContext.h"
#include "common/classic/Conversions.h"
#include "common/ini/IniDocument.h"

using namespace PlanKeys;

clsApt::clsApt(const IPlanningContext* context) : context_(context) { Class_Initialize(); }

int16_t clsApt::AptBaro() const { return CInt(baro_); }

void clsApt::Class_Initialize()
{
    AptVar = 0;
    AptState = QStringLiteral("State");
    IsDisc = IsMod = 0;
    Color = 0xFF00FF;
    AptIcao = QStringLiteral("Icao");
    AptName = QStringLiteral("Name");
    AptAtis = AptTower = QStringLiteral("000.00");
    rwlon = rwlat = 0;
    RwElev = RwLgt = RwAzim = 0;
    RwNr = QStringLiteral("0");
    RwILS = QStringLiteral("ILSCode");
    RwFreq = QStringLiteral("IlsFreq");
    AptWDG = AptWSG = AptWDLev1 = AptWSLev1 = AptWDLev2 = AptWSLev2 = AptVis = 0;
    AptCloudC1 = AptCloudB1 = AptCloudT1 = AptCloudC2 = AptCloudB2 = AptCloudT2 = 0;
    scenery_ = QStringLiteral("ScenerySource");
    AptTempGL = CInt(context_->CurrentOAT());
    AptTempMSL = CInt(context_->CurrentAlt() * 2.0 / 1000.0 + AptTempGL);
    AptTempLL = static_cast<int16_t>(AptTempMSL - 6);
    AptTempFL = CInt(AptTempMSL / 30.0 * 6.0 - 60.0);
    baro_ = context_->CurrentBaro();
}

void clsApt::ReadAptSection(const QString& file, const QString& section)
{
    IniDocument doc;
    doc.Load(file);
    ReadAptSection(doc, section, file);
}

void clsApt::ReadAptSection(const IniDocument& doc, const QString& section, const QString& file)
{
    auto text = [&](const char* key, const char* fallback) {
        const QString v = Text(doc, section, QLatin1String(key));
        return v.isEmpty() ? QString::fromLatin1(fallback) : v;
    };
    auto whole = [&](const char* key, double fallback) {
        const QString k = QLatin1String(key);
        return ToInteger(Number(doc, file, section, k, fallback), Where(file, section, k));
    };
    auto single = [&](const char* key) {
        const QString k = QLatin1String(key);
        return ToSingle(Number(doc, file, section, k, 0), Where(file, section, k));
    };
    AptName = text("Name", "None");
    AptIcao = text("Icaocode", "XXXX");
    scenery_ = text("ScenerySource", "None");
    AptVar = whole("MagneticVar", 0);
    rwlat = single("Latitude");
    rwlon = single("Longitude");
    RwElev = whole("Elevation", 0);
    AptAtis = text("Atis", "000.00");
    AptTower = text("Tower", "000.00");
    RwNr = text("RwNumber", "None");
    if (RwNr.size() == 1)
        RwNr.prepend(QLatin1Char('0'));
    RwAzim = whole("RwDir", 0);
    RwLgt = whole("RwLength", 3000);
    RwILS = text("ILSCode", "None");
    RwFreq = text("ILSFreq", "000.00");
}

void clsApt::WriteAptSection(IniDocument& doc, const QString& section) const
{
    auto text = [&](const char* key, const QString& v) { Put(doc, section, QLatin1String(key), Variant::FromText(v)); };
    auto whole = [&](const char* key, int16_t v) { Put(doc, section, QLatin1String(key), Variant::FromInteger(v)); };
    auto single = [&](const char* key, float v) { Put(doc, section, QLatin1String(key), Variant::FromSingle(v)); };
    text("Name", AptName);
    text("Icaocode", AptIcao);
    text("ScenerySource", scenery_);
    whole("MagneticVar", AptVar);
    single("Latitude", rwlat);
    single("Longitude", rwlon);
    whole("Elevation", RwElev);
    text("Atis", AptAtis);
    text("Tower", AptTower);
    text("RwNumber", RwNr);
    whole("RwDir", RwAzim);
    whole("RwLength", RwLgt);
    text("ILSCode", RwILS);
    text("ILSFreq", RwFreq);
}

bool clsApt::WriteAptSection(const QString& file, const QString& section) const
{
    IniDocument doc;
    if (doc.Load(file) == IniDocument::LoadResult::Unreadable)
        return false;
    WriteAptSection(doc, section);
    return doc.Store(file);
}
