#include "client/designers/MiscDesigner.h"

#include "client/panel/FunctionList.h"
#include "client/state/ClientGlobals.h"
#include "platform/agauge/AGaugeError.h"
#include "platform/agauge/IAGauge.h"

namespace {

enum class MElem { Caption, Needle, Tic, Gauge };
enum class MMember {
    CaptionColor,
    NeedleColor,
    NeedleDigitalColor,
    TicColor,
    TicWidth,
    CaptionText,
    Outline,
    BevelOuter
};

struct Target {
    MElem elem;
    int first, last;
    MMember member;
};

struct MiscRow {
    const char* kind;
    MiscControl control;
    Target load;
    std::vector<Target> writes;
    const char* tag = nullptr;  // shown only on the gauge with this tag
};

const std::vector<MiscRow>& Rows()
{
    using C = MiscControl;
    using E = MElem;
    using M = MMember;
    static const std::vector<MiscRow> rows = {
        {"NavCom", C::Needle, {E::Needle, 0, 0, M::NeedleDigitalColor}, {{E::Needle, 0, 1, M::NeedleDigitalColor}}},
        {"NavCom", C::Caption, {E::Caption, 0, 0, M::CaptionColor}, {{E::Caption, 0, 5, M::CaptionColor}}},
        {"NavCom", C::Second, {E::Caption, 6, 6, M::CaptionColor}, {{E::Caption, 6, 6, M::CaptionColor}}},
        {"NavCom",
         C::Bevel,
         {E::Gauge, 0, 0, M::BevelOuter},
         {{E::Gauge, 0, 0, M::BevelOuter}},
         "Jet frequency display"},
        {"ApGa",
         C::Caption,
         {E::Caption, 0, 0, M::CaptionColor},
         {{E::Caption, 0, 5, M::CaptionColor}, {E::Caption, 10, 11, M::CaptionColor}}},
        {"ApGa",
         C::Second,
         {E::Caption, 6, 6, M::CaptionColor},
         {{E::Caption, 6, 9, M::CaptionColor}, {E::Needle, 0, 1, M::NeedleDigitalColor}}},
        {"FlapLin",
         C::Needle,
         {E::Needle, 0, 0, M::NeedleColor},
         {{E::Tic, 3, 3, M::TicColor}, {E::Needle, 0, 0, M::NeedleColor}}},
        {"FlapLin", C::Wide, {E::Tic, 3, 3, M::TicWidth}, {{E::Tic, 3, 3, M::TicWidth}}},
        {"FlapLin", C::Caption, {E::Caption, 0, 0, M::CaptionColor}, {{E::Caption, 0, 4, M::CaptionColor}}},
        {"FlapLin", C::Second, {E::Caption, 5, 5, M::CaptionColor}, {{E::Caption, 5, 5, M::CaptionColor}}},
        {"FlapLin", C::Blue, {E::Tic, 1, 1, M::TicColor}, {{E::Tic, 1, 1, M::TicColor}}},
        {"GearInd",
         C::Caption,
         {E::Caption, 0, 0, M::CaptionColor},
         {{E::Tic, 0, 0, M::TicColor}, {E::Caption, 0, 0, M::CaptionColor}}},
        {"GearInd", C::Second, {E::Caption, 1, 1, M::CaptionColor}, {{E::Caption, 1, 1, M::CaptionColor}}},
        {"ModeInd",
         C::Caption,
         {E::Caption, 0, 0, M::CaptionColor},
         {{E::Tic, 0, 0, M::TicColor}, {E::Caption, 0, 0, M::CaptionColor}}},
        {"GenAnn", C::Acft, {E::Caption, 0, 0, M::CaptionText}, {{E::Caption, 0, 0, M::CaptionText}}},
        {"TrimInd", C::Outline, {E::Gauge, 0, 0, M::Outline}, {{E::Gauge, 0, 0, M::Outline}}},
        {"TrimInd", C::Bevel, {E::Gauge, 0, 0, M::BevelOuter}, {{E::Gauge, 0, 0, M::BevelOuter}}},
        {"TrimInd", C::Direction, {E::Caption, 1, 1, M::CaptionText}, {{E::Caption, 1, 1, M::CaptionText}}},
    };
    return rows;
}

int Count(const IAGauge& g, MElem elem)
{
    switch (elem) {
        case MElem::Caption:
            return g.Captions();
        case MElem::Needle:
            return g.Needles();
        case MElem::Tic:
            return g.Tics();
        case MElem::Gauge:
            return 1;
    }
    return 0;
}

bool Holds(const IAGauge& g, const Target& t) { return t.last < Count(g, t.elem); }

QString Name(const Target& t)
{
    static const char* const kinds[] = {"caption", "needle", "tic", "gauge"};
    QString n = QStringLiteral("%1 %2").arg(QString::fromLatin1(kinds[static_cast<int>(t.elem)])).arg(t.first);
    if (t.last > t.first)
        n += QStringLiteral(" to %1").arg(t.last);
    return n;
}

void Select(IAGauge& g, MElem elem, int index)
{
    if (elem == MElem::Caption)
        g.SetCaptionID(index);
    else if (elem == MElem::Needle)
        g.SetNeedleID(index);
    else if (elem == MElem::Tic)
        g.SetTicID(index);
}

bool Applies(const MiscRow& row, const IAGauge& g)
{
    return g.Name() == QLatin1String(row.kind) && (!row.tag || g.Tag() == QLatin1String(row.tag));
}

}  // namespace

MiscDesigner::MiscDesigner(IAGauge& gauge, ClientGlobals& globals, MiscLampColours lamps)
    : gauge_(gauge), globals_(globals), lamps_(lamps)
{
}

bool MiscDesigner::HasOptions() const { return form_.Annunciators || !form_.Shown.isEmpty(); }

QString MiscDesigner::Load(const QString& functionList)
{
    form_ = MiscForm();
    missing_.clear();
    if (gauge_.Name() == QLatin1String("NavCom"))
        form_.Labels = {QStringLiteral("Digits"), QStringLiteral("Labels"), QStringLiteral("Brand")};
    for (const MiscRow& row : Rows()) {
        if (!Applies(row, gauge_))
            continue;
        form_.Shown[row.control] = true;
        for (const Target& t : row.writes)
            if (!Holds(gauge_, t) && !missing_.contains(Name(t)))
                missing_ << Name(t);
        if (!Holds(gauge_, row.load)) {
            if (!missing_.contains(Name(row.load)))
                missing_ << Name(row.load);
            continue;
        }
        Select(gauge_, row.load.elem, row.load.first);
        switch (row.load.member) {
            case MMember::CaptionColor:
                form_.Colours[row.control] = int32_t(gauge_.CaptionColor());
                break;
            case MMember::NeedleColor:
                form_.Colours[row.control] = int32_t(gauge_.NeedleColor());
                break;
            case MMember::NeedleDigitalColor:
                form_.Colours[row.control] = int32_t(gauge_.NeedleDigitalColor());
                break;
            case MMember::TicColor:
                form_.Colours[row.control] = int32_t(gauge_.TicColor());
                break;
            case MMember::TicWidth:
                form_.Checks[row.control] = gauge_.TicWidth() > 0.6 ? 1 : 0;
                break;
            case MMember::Outline:
                form_.Checks[row.control] = gauge_.Outline() ? 1 : 0;
                break;
            case MMember::BevelOuter:
                form_.Checks[row.control] = gauge_.BevelOuter() > 0 ? 2 : 0;
                break;
            case MMember::CaptionText:
                if (row.control == MiscControl::Direction)
                    form_.Checks[row.control] = gauge_.Caption() == QLatin1String("1") ? 1 : 0;
                else
                    form_.Acft = gauge_.Caption();
                break;
        }
    }
    loaded_ = form_;
    if (gauge_.Name() != QLatin1String("Cntls"))
        return QString();

    // The annunciator bar.
    form_.Annunciators = true;
    // The box shows the bar's state; the lamps keep their colours until it
    // is clicked.
    form_.Invert = globals_.CntlsInvertColors == 1 ? 1 : 0;
    for (int i = 0; i < 18 && i < gauge_.Captions(); ++i) {
        gauge_.SetCaptionID(i);
        form_.Boxes[size_t(i)] = gauge_.Caption();
    }
    FunctionList list;
    const QString path = functionList.isEmpty() ? FunctionList::DefaultPath() : functionList;
    if (!FunctionList::Load(path, list)) {
        form_.Annunciators = false;
        return path + QStringLiteral(" not found");
    }
    for (const FunctionList::Row& row : list.Rows)
        form_.Functions << row.Caption;
    ClickBox(0);
    if (form_.Functions.isEmpty())
        return path + QStringLiteral(" holds no functions: no box can be assigned.");
    form_.Function = 0;
    return QString();
}

void MiscDesigner::ClickBox(int box)
{
    if (box < 0 || box >= 18)
        return;
    form_.BoxDown = box;
    form_.AssignEnabled = !form_.Functions.isEmpty();
}

void MiscDesigner::Assign()
{
    const int box = form_.BoxDown;
    if (!form_.Annunciators || form_.Function < 0 || form_.Function >= form_.Functions.size() || box < 0 || box >= 18)
        return;
    const QString name = form_.Functions[form_.Function];
    form_.Boxes[size_t(box)] = name;
    if (box < gauge_.Captions()) {
        gauge_.SetCaptionID(box);
        gauge_.SetCaption(name);
    }
    globals_.Eng.SetAnnCapID(static_cast<int16_t>(box));
    globals_.Eng.SetAnnCaptions(name);
    form_.AssignEnabled = false;
}

void MiscDesigner::SetInvert(bool on)
{
    form_.Invert = on ? 1 : 0;
    globals_.CntlsInvertColors = form_.Invert;
    for (int i = 0; i < 18; ++i) {
        if (i < gauge_.Tics()) {
            gauge_.SetTicID(i);
            gauge_.SetTicColor(static_cast<OleColor>(on ? lamps_.Amber : lamps_.Off));
        }
        if (i < gauge_.Captions()) {
            gauge_.SetCaptionID(i);
            gauge_.SetCaptionColor(static_cast<OleColor>(on ? 0 : lamps_.Amber));
        }
    }
}

QString MiscDesigner::Ok()
{
    try {
        for (const MiscRow& row : Rows()) {
            if (!Applies(row, gauge_))
                continue;
            const int32_t colour = form_.Colours.value(row.control, 0x00C0C0C0);
            const int check = form_.Checks.value(row.control, 0);
            // Only a field the user changed is written.
            const bool changed = colour != loaded_.Colours.value(row.control, 0x00C0C0C0) ||
                                 check != loaded_.Checks.value(row.control, 0) ||
                                 (row.control == MiscControl::Acft && form_.Acft != loaded_.Acft);
            if (!changed)
                continue;
            for (const Target& t : row.writes) {
                if (!Holds(gauge_, t))
                    continue;
                for (int k = t.first; k <= t.last; ++k) {
                    Select(gauge_, t.elem, k);
                    switch (t.member) {
                        case MMember::CaptionColor:
                            gauge_.SetCaptionColor(OleColor(colour));
                            break;
                        case MMember::NeedleColor:
                            gauge_.SetNeedleColor(OleColor(colour));
                            break;
                        case MMember::NeedleDigitalColor:
                            gauge_.SetNeedleDigitalColor(OleColor(colour));
                            break;
                        case MMember::TicColor:
                            gauge_.SetTicColor(OleColor(colour));
                            break;
                        case MMember::TicWidth:
                            gauge_.SetTicWidth(check ? 0.9 : 0.6);
                            break;
                        case MMember::Outline:
                            gauge_.Setoutline(check ? 1 : 0);
                            break;
                        case MMember::BevelOuter:
                            gauge_.SetBevelOuter(check ? 2 : 0);
                            break;
                        case MMember::CaptionText:
                            gauge_.SetCaption(row.control == MiscControl::Direction
                                                  ? QString::fromLatin1(check ? "1" : "0")
                                                  : form_.Acft);
                            break;
                    }
                }
            }
        }
        // The live update expects these selected as the bar's set-up left them.
        if (gauge_.Name() == QLatin1String("ApGa")) {
            gauge_.SetCaptionID(0);
            gauge_.SetNeedleID(0);
        } else if (gauge_.Name() == QLatin1String("GearInd")) {
            gauge_.SetCaptionID(0);
        }
    } catch (const AGaugeError& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}
