#include "client/panel/AGaugeHost.h"
#include <QFile>
#include <memory>
#include "client/panel/FunctionList.h"
#include "client/panel/MiscSettings.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"
#include "platform/agauge/AGauge.h"

AGaugeHost::AGaugeHost(QString functionList) : functionList_(std::move(functionList)) {}

QWidget* AGaugeHost::Create(const QString& control, int index, QWidget* parent)
{
    auto* gauge = new AGauge(control, index, parent);
    gauge->setEnabled(false);
    return gauge;
}

AGauge* AGaugeHost::Gauge(QWidget* box)
{
    auto* gauge = qobject_cast<AGauge*>(box);
    if (gauge) {
        const QVariant tag = box->property("Tag");
        if (tag.isValid())
            gauge->SetTag(tag.toString());
    }
    return gauge;
}

AGaugeSetup AGaugeHost::Setup(const PanelColours& colours, AGaugeSetup::FunctionCaption functions) const
{
    return AGaugeSetup(colours, ProgramPaths::ProgramFolder(), std::move(functions));
}

void AGaugeHost::SetStart(QWidget* box, const std::vector<GaugeStep>& steps)
{
    // The start steps address only elements every designed layout has; a
    // refusal would leave the designed colour, which the file then sets.
    if (AGauge* g = Gauge(box))
        (void)Setup(PanelColours{}).Start(*g, steps);
}

int AGaugeHost::Fonts(QWidget* box) const
{
    const auto* g = qobject_cast<const AGauge*>(box);
    return g ? g->Fonts() : 0;
}

QString AGaugeHost::ApplyIndicator(QWidget* box, const ReadoutSettings& s, const PanelColours& colours)
{
    AGauge* g = Gauge(box);
    return g ? Setup(colours).Indicator(*g, s) : QString();
}

QString AGaugeHost::ApplyReadout(QWidget* box, const ReadoutSettings& s, const PanelColours& colours)
{
    AGauge* g = Gauge(box);
    return g ? Setup(colours).Readout(*g, s) : QString();
}

QString AGaugeHost::ApplyTape(QWidget* box, const TapeSettings& s, const PanelColours& colours)
{
    AGauge* g = Gauge(box);
    return g ? Setup(colours).Tape(*g, s) : QString();
}

QString AGaugeHost::ApplyMisc(QWidget* box, const MiscSettings& s, const PanelColours& colours)
{
    AGauge* g = Gauge(box);
    if (!g)
        return {};
    if (g->Name() != QLatin1String("Cntls"))
        return Setup(colours).Misc(*g, s);
    const QString path = functionList_.isEmpty() ? FunctionList::DefaultPath() : functionList_;
    auto list = std::make_shared<FunctionList>();
    if (!FunctionList::Load(path, *list)) {
        // Without its list the bar keeps its captions; the rest of it is set.
        const QString refused = Setup(colours).Misc(*g, s);
        return refused.isEmpty() ? path + " not found" : refused;
    }
    QString refused = Setup(colours, [list](double code) { return list->Caption(code); }).Misc(*g, s);
    if (refused.isEmpty())
        refused = list->AssignBoxes(s.BoxCodes, s.BoxCodes.size() == 18, s.InvertColors, Globals());
    // Kept for the whole run, box indexes and all.
    std::vector<std::array<QString, 3>>& kept = Globals().FunctionList;
    kept.clear();
    for (const FunctionList::Row& row : list->Rows)
        kept.push_back({row.Caption, row.Code, row.Box});
    return refused.isEmpty() && !list->Error.isEmpty() ? path + ": " + list->Error : refused;
}

QString AGaugeHost::ApplyRadio(QWidget* box, const RadioSettings& s, const PanelColours& colours)
{
    AGauge* g = Gauge(box);
    return g ? Setup(colours).Radio(*g, s) : QString();
}

void AGaugeHost::SetBackColor(QWidget* box, int32_t colour)
{
    if (AGauge* g = Gauge(box))
        g->SetBackColor(static_cast<OleColor>(colour));
}

int AGaugeHost::Tics(QWidget* box) const
{
    const AGauge* g = Gauge(box);
    return g ? g->Tics() : 0;
}

int32_t AGaugeHost::TicColor(QWidget* box, int tic) const
{
    AGauge* g = Gauge(box);
    if (!g || tic < 0 || tic >= g->Tics())
        return -1;
    g->SetTicID(tic);
    return static_cast<int32_t>(g->TicColor());
}

void AGaugeHost::SetTicColor(QWidget* box, int tic, int32_t colour)
{
    AGauge* g = Gauge(box);
    if (!g || tic < 0 || tic >= g->Tics())
        return;
    g->SetTicID(tic);
    g->SetTicColor(static_cast<OleColor>(colour));
}

void AGaugeHost::SetNeedleColor(QWidget* box, int needle, int32_t colour)
{
    AGauge* g = Gauge(box);
    if (!g || needle < 0 || needle >= g->Needles())
        return;
    g->SetNeedleID(needle);
    g->SetNeedleColor(static_cast<OleColor>(colour));
}
