#include "client/setupwindows/PanelDesignerSession.h"
#include <algorithm>
#include "client/panel/frmPanel.h"
#include "client/state/DataItemCatalogue.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "platform/agauge/AGaugeError.h"
#include "platform/agauge/IAGauge.h"
#include "tridomo/control/UserTridomo.h"

PanelDesignerSession::PanelDesignerSession(frmPanel& panel, QWidget* gauge, GaugeFamily family, const QString& title,
                                           QPoint position)
    : panel_(panel), gauge_(gauge), family_(family), title_(title), position_(position)
{
}

QString PanelDesignerSession::GaugeName() const { return gauge_ ? gauge_->objectName() : QString(); }

bool PanelDesignerSession::Is3D() const { return gauge_ && SetupFamily::Is3D(family_, gauge_->objectName()); }

TridomoModel* PanelDesignerSession::Gauge3D() { return Is3D() ? qobject_cast<UserTridomo*>(gauge_.data()) : nullptr; }

IAGauge* PanelDesignerSession::Gauge2D() { return gauge_ && !Is3D() ? dynamic_cast<IAGauge*>(gauge_.data()) : nullptr; }

std::vector<QWidget*> PanelDesignerSession::Copies() const
{
    if (!gauge_)
        return {};
    // The custom gauges share one Name without being engine copies.
    if (!SetupFamily::Repeats(family_))
        return {gauge_.data()};
    const std::vector<QWidget*>& all = panel_.Collection(SetupFamily::CollectionOf(family_));
    const auto at = std::find(all.begin(), all.end(), gauge_.data());
    if (at == all.end())
        return {gauge_.data()};
    const QString name = gauge_->objectName();
    auto first = at;
    while (first != all.begin() && (*(first - 1))->objectName() == name)
        --first;
    auto last = at;
    while (last + 1 != all.end() && (*(last + 1))->objectName() == name)
        ++last;
    return {first, last + 1};
}

std::vector<IAGauge*> PanelDesignerSession::EngineCopies()
{
    std::vector<IAGauge*> copies;
    if (Is3D())
        return copies;
    for (QWidget* w : Copies())
        if (auto* g = dynamic_cast<IAGauge*>(w))
            copies.push_back(g);
    return copies;
}

std::vector<TridomoModel*> PanelDesignerSession::EngineCopies3D()
{
    std::vector<TridomoModel*> copies;
    if (!Is3D())
        return copies;
    for (QWidget* w : Copies())
        if (auto* g = qobject_cast<UserTridomo*>(w))
            copies.push_back(g);
    return copies;
}

std::vector<DesignerDataItem> PanelDesignerSession::DataItems(bool engineGroup) const
{
    std::vector<DesignerDataItem> items;
    for (const DataItemCatalogue::Item& item : DataItemCatalogue::Sorted(engineGroup))
        items.push_back({QLatin1String(item.text), item.slot});
    return items;
}

// The airspeed indicator's TAS window is its icon 0, the Mach window icon 1.
int16_t PanelDesignerSession::Indication(IndicationFlag flag) const
{
    switch (flag) {
        case IndicationFlag::Tas:
            return static_cast<int16_t>(panel_.AsiWindowState[0]);
        case IndicationFlag::Mach:
            return static_cast<int16_t>(panel_.AsiWindowState[1]);
        case IndicationFlag::Ttg:
            return static_cast<int16_t>(panel_.HsiTimeToGo);
    }
    return 0;
}

void PanelDesignerSession::SetIndication(IndicationFlag flag, int16_t value)
{
    switch (flag) {
        case IndicationFlag::Tas:
            panel_.AsiWindowState[0] = value;
            break;
        case IndicationFlag::Mach:
            panel_.AsiWindowState[1] = value;
            break;
        case IndicationFlag::Ttg:
            panel_.HsiTimeToGo = value;
            break;
    }
}

int32_t PanelDesignerSession::GaugeColour() const { return panel_.Colours().PanelGaugeColor; }

void PanelDesignerSession::ResizeGauge(int width, int height)
{
    if (gauge_)
        gauge_->resize(width, height);
}

// The live update keeps no needle value it can be asked for (the needle
// holds an angle): a custom gauge's reading is its smoothed table entry
// times the scalar, a fuel tank's the contents worked out from the newest
// record as the tank display does.
std::optional<double> PanelDesignerSession::NeedleReading(int needle) const
{
    auto* dial = Is3D() ? qobject_cast<UserTridomo*>(gauge_.data()) : nullptr;
    if (!dial || needle < 0 || needle >= dial->Needles())
        return std::nullopt;
    const QString name = dial->objectName();
    try {
        if (name == QLatin1String("Custom")) {
            const auto& table = panel_.CustomNeedleTable();
            const int column = dial->property("index").toInt();
            if (needle >= static_cast<int>(table.size()) || column < 0 ||
                column >= static_cast<int>(table[static_cast<size_t>(needle)].size()))
                return std::nullopt;
            dial->SetNeedleID(static_cast<int16_t>(needle));
            return dial->NeedleScalar() * table[static_cast<size_t>(needle)][static_cast<size_t>(column)];
        }
        if (name == QLatin1String("SFuel")) {
            dial->SetNeedleID(static_cast<int16_t>(needle));
            const int field = CInt(Val(dial->NeedleParameter()));
            const auto& fields = panel_.RecordFields();
            if (field < 0 || field >= static_cast<int>(fields.size()))
                return std::nullopt;
            const double scalar = dial->NeedleScalar();
            dial->SetScaleID(dial->NeedleScaleID());
            return CDbl(fields[static_cast<size_t>(field)]) * dial->ScaleMaxValue() * scalar / 100;
        }
    } catch (const RuntimeError&) {
    }
    return std::nullopt;
}

float PanelDesignerSession::FuelWeightPerGallon() const { return panel_.State().FuelWeight; }

void PanelDesignerSession::SetFuelFlowDivisor(float divisor) { panel_.Memory().FuelFlowDivisor = divisor; }

int32_t PanelDesignerSession::LampAmberColour() const { return panel_.Colours().LampCautionColor; }

int32_t PanelDesignerSession::LampOffColour() const { return panel_.Colours().LampOffColor; }

QString PanelDesignerSession::GaugeTitle() const { return title_.isEmpty() ? GaugeName() : title_; }

void PanelDesignerSession::DesignerReturned(const DesignerReturn& how) { returned_ = how; }
