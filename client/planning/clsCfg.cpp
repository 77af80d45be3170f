#include "client/planning/clsCfg.h"
#include "client/planning/PlanPaths.h"
#include "client/planning/PlanningContext.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniBatch.h"
#include "common/ini/IniDocument.h"
#include "common/ini/clsIniRw.h"
#include "common/log/Log.h"

namespace {

QString Text(const IniDocument& doc, const QString& section, const char* key, const char* fallback)
{
    const QString v = doc.Get(section, QLatin1String(key));
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

double Number(const IniDocument& doc, const QString& section, const char* key, double fallback)
{
    const Variant v = clsIniRw::KeyValue(doc.Get(section, QLatin1String(key)));
    if (v.IsEmpty() || !v.IsNumber())
        return fallback;
    return v.ToDouble();
}

}  // namespace

clsCfg::clsCfg(const IPlanningContext* context) : context_(context) {}

void clsCfg::SetThRedAltitude(float feet) { thRedAltitude_ = CInt(feet); }

void clsCfg::SetAircraft(const QString& name)
{
    aircraft_ = name;
    aircraftFile_ = PlanPaths::AircraftFile(context_->FMCShare(), name, QStringLiteral("acf"));
    if (aircraftFile_.isEmpty())
        WriteLog(QStringLiteral("Planner: refused aircraft name \"%1\": not a plain name").arg(name.left(60)));
}

void clsCfg::ReadCfgSection(const QString& file, const QString& section)
{
    IniDocument doc;
    doc.Load(file);
    if (section == QLatin1String("General")) {
        version_ = doc.Get(section, QStringLiteral("Version"));
    } else if (section == QLatin1String("Company")) {
        WgtFac = Number(doc, section, "WeightFactor", 1);
        TFuelResPerc = static_cast<float>(Number(doc, section, "TripFuelResPerc", 7));
        HoldTime = static_cast<float>(Number(doc, section, "HoldingTime", 45));
        try {
            thRedAltitude_ = CInt(Number(doc, section, "TRA", 1500));
        } catch (const RuntimeError&) {
            thRedAltitude_ = 1500;
        }
    } else if (section == QLatin1String("Flight")) {
        CfgTrip = Text(doc, section, "ActiveTrip", "Default");
        try {
            AcftPld = CLng(Number(doc, section, "Payload", 10000));
        } catch (const RuntimeError&) {
            AcftPld = 10000;
        }
        SetAircraft(Text(doc, section, "Aircraft", "Bo7373"));
    } else if (section == QLatin1String("Units")) {
        UWgt = Text(doc, section, "Weight", "LB");
        UTem = Text(doc, section, "Temperature", "C");
        UPress = Text(doc, section, "Pressure", "HP");
        UDist = Text(doc, section, "Distance", "M");
        UAlt = Text(doc, section, "DisplayAltitudes", "MSL");
        UMs = Text(doc, section, "MS$", "ON");
    } else if (section == QLatin1String("Position")) {
        LastLatitude = static_cast<float>(Number(doc, section, "Latitude", 38.71111));
        LastLongitude = static_cast<float>(Number(doc, section, "Longitude", 77.75111));
    }
}

bool clsCfg::WriteCfgSection(const QString& file, const QString& section) const
{
    IniBatch batch(file);
    auto put = [&](const char* key, const Variant& value) { batch.WriteKey(section, QLatin1String(key), value); };
    auto text = [&](const char* key, const QString& value) { put(key, Variant::FromText(value)); };
    if (section == QLatin1String("General")) {
        text("Version", version_);
    } else if (section == QLatin1String("Company")) {
        put("WeightFactor", Variant::FromDouble(WgtFac));
        put("TripFuelResPerc", Variant::FromSingle(TFuelResPerc));
        put("HoldingTime", Variant::FromSingle(HoldTime));
    } else if (section == QLatin1String("Flight")) {
        text("ActiveTrip", CfgTrip);
        put("Payload", Variant::FromLong(AcftPld));
        text("Aircraft", aircraft_);
    } else if (section == QLatin1String("Units")) {
        text("Weight", UWgt);
        text("Temperature", UTem);
        text("Pressure", UPress);
        text("Distance", UDist);
        text("Profile", UProf);
        text("DisplayAltitudes", UAlt);
        text("MS$", UMs);
    } else if (section == QLatin1String("Position")) {
        put("Latitude", Variant::FromSingle(static_cast<float>(context_->MapLat())));
        put("Longitude", Variant::FromSingle(static_cast<float>(context_->MapLon())));
    } else {
        return true;
    }
    return batch.Commit();
}
