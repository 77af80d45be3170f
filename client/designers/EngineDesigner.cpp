#include "client/designers/EngineDesigner.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/designers/DesignerFields.h"
#include "client/designers/FlightInstrumentEditor.h"
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "tridomo/model/TridomoModel.h"

namespace {

using FlightInstrumentMap::kToDegrees;
using FlightInstrumentMap::kToRadians;

// The needle selected on the gauge.
void ShapeNeedle(TridomoModel& g, double length, double width, double base)
{
    g.SetNeedleLength(length);
    g.SetNeedleWidth(width);
    g.SetNeedleBase(base);
}

QString ImageOf(int style, const QString& bitmapPath)
{
    static const char* const stock[] = {"pointer.png", "triangle.png", "arrow.png"};
    return bitmapPath + QLatin1Char('\\') + QLatin1String(stock[style]);
}

}  // namespace

const EngineKind& EngineDesigner::KindOf(const QString& name)
{
    static const std::vector<EngineKind> kinds = [] {
        using L = EngineKind::Layout;
        using N = EngineKind::Numeral;
        std::vector<EngineKind> k(7);
        k[0].names = {QStringLiteral("Oil")};
        k[0].layout = L::Oil;
        k[0].scaleRing = false;
        k[1].names = {QStringLiteral("Fuel")};
        k[1].layout = L::Fuel;
        k[1].engineItems = false;
        k[1].repeat = false;
        k[1].scaleRing = false;
        k[2].names = {QStringLiteral("Custom")};
        k[2].engineItems = false;
        k[2].repeat = false;
        k[2].numeral = N::Custom;
        k[2].columnsByScales = true;
        k[3].names = {QStringLiteral("SFuel")};
        k[3].engineItems = false;
        k[3].repeat = false;
        k[3].numeral = N::SFuel;
        k[3].scaleRing = false;
        k[4].names = {QStringLiteral("FFlow")};
        k[4].unitFrame = true;
        k[5].names = {QStringLiteral("VoltsEng"), QStringLiteral("AmpsEng")};
        k[5].meters = true;
        // k[6]: every other engine kind.
        return k;
    }();
    for (size_t i = 0; i + 1 < kinds.size(); ++i)
        if (kinds[i].names.contains(name))
            return kinds[i];
    return kinds.back();
}

EngineDesigner::EngineDesigner(TridomoModel& gauge, IDesignerSession& session)
    : gauge_(gauge), session_(session), name_(session.GaugeName()), kind_(KindOf(session.GaugeName()))
{
}

bool EngineDesigner::Has(TridomoModel& g, Elem elem, int index)
{
    int count = 0;
    switch (elem) {
        case Elem::Tic:
            count = g.tics();
            break;
        case Elem::Needle:
            count = g.Needles();
            break;
        case Elem::Caption:
            count = g.Captions();
            break;
        case Elem::Annular:
            count = g.Annulars();
            break;
        case Elem::Hub:
            count = g.Hubs();
            break;
        case Elem::Scale:
            count = std::min<int>(g.Scales(), int(g.ScaleEntries().size()));
            break;
        default:
            count = 1;
            break;
    }
    if (index >= 0 && index < count) {
        const auto i = static_cast<int16_t>(index);
        switch (elem) {
            case Elem::Tic:
                g.SetTicID(i);
                break;
            case Elem::Needle:
                g.SetNeedleID(i);
                break;
            case Elem::Caption:
                g.SetCaptionID(i);
                break;
            case Elem::Annular:
                g.SetAnnularID(i);
                break;
            case Elem::Hub:
                g.SetHubID(i);
                break;
            case Elem::Scale:
                g.SetScaleID(i);
                break;
            default:
                break;
        }
        return true;
    }
    const QString missing = FlightInstrumentMap::ElementName(elem, index);
    if (&g == &gauge_ && !missing_.contains(missing))
        missing_ << missing;
    return false;
}

int EngineDesigner::BoxNeedle() const { return DesignerFields::BoxNeedle(form_.NeedleID, gauge_.Needles()); }

void EngineDesigner::SelectDataItem(const QString& parameter)
{
    form_.DataItem = DesignerFields::DataItem(items_, parameter);
}

void EngineDesigner::NeedleNumber(const QString& typed)
{
    const int needles = gauge_.Needles();
    if (needles <= 0) {
        // No needle to select: the box keeps "0" and the list chooses none.
        form_.NeedleID = QStringLiteral("0");
        form_.DataItem = -1;
        return;
    }
    QString text;
    const int needle = DesignerFields::TypedNeedle(typed, needles, text);
    form_.NeedleID = text;
    gauge_.SetNeedleID(static_cast<int16_t>(needle));
    const int style = gauge_.NeedleStyle();
    if (style >= 0 && style <= 2)
        form_.NeedleType = style;
    form_.Colour(ESwatch::Needle) = gauge_.NeedleColor();
    // The needle's image changes with its style (OK); looking at a needle
    // changes nothing of it.
    form_.Scalar = DoubleText(gauge_.NeedleScalar());
    const double stop = gauge_.NeedleStopValue();
    form_.Check(ECheck::Stop) = stop != 0 ? 1 : 0;
    form_.NeedleStop = stop != 0 ? DoubleText(stop) : QStringLiteral("0");
    SelectDataItem(gauge_.NeedleParameter());
    // The needle's fields as shown now count as unchanged.
    loaded_.NeedleID = form_.NeedleID;
    loaded_.NeedleType = form_.NeedleType;
    loaded_.Colour(ESwatch::Needle) = form_.Colour(ESwatch::Needle);
    loaded_.Scalar = form_.Scalar;
    loaded_.Check(ECheck::Stop) = form_.Check(ECheck::Stop);
    loaded_.NeedleStop = form_.NeedleStop;
    loaded_.DataItem = form_.DataItem;
}

void EngineDesigner::SetNeedleType(int style)
{
    form_.NeedleType = style;
    DesignerFields::SetNeedleStyle(gauge_, BoxNeedle(), style);
}

void EngineDesigner::SetNeedleColour(int32_t colour)
{
    form_.Colour(ESwatch::Needle) = colour;
    DesignerFields::SetNeedleColour(gauge_, BoxNeedle(), colour);
}

void EngineDesigner::SetUnit(int option)
{
    form_.UnitOption = option;
    form_.Unit = option == 0 ? QStringLiteral("USG/Hr") : QStringLiteral("Lbs/Hr");
    session_.SetFuelFlowDivisor(option == 0 ? session_.FuelWeightPerGallon() : 1.0f);
}

void EngineDesigner::ShowSteps(const QString& boxes, bool on)
{
    const QString first = boxes + QStringLiteral("(0)"), second = boxes + QStringLiteral("(1)");
    form_.Shown[first] = on;
    if (!on || kind_.layout != EngineKind::Layout::Other)
        form_.Shown[second] = on;
    // A two-scale dial opens with the step boxes of a tic ring that is off
    // disabled; switched on, the ring takes a step again.
    if (on && kind_.layout != EngineKind::Layout::Other) {
        form_.Enabled[first] = true;
        form_.Enabled[second] = true;
    }
}

void EngineDesigner::SetStops(bool on)
{
    form_.Check(ECheck::Tics) = on ? 1 : 0;
    ShowSteps(QStringLiteral("txtDelta"), on);
}

void EngineDesigner::SetSmallStops(bool on)
{
    form_.Check(ECheck::Tic1) = on ? 1 : 0;
    ShowSteps(QStringLiteral("txtDelta1"), on);
}

void EngineDesigner::FillParameterList(bool engineItemsOnly)
{
    items_ = session_.DataItems(engineItemsOnly);
    std::stable_sort(items_.begin(), items_.end(), [](const DesignerDataItem& a, const DesignerDataItem& b) {
        return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0;
    });
    if (gauge_.Needles() <= 0) {
        NeedleNumber(QStringLiteral("0"));
        return;
    }
    gauge_.SetNeedleID(0);
    NeedleNumber(QStringLiteral("0"));
}

void EngineDesigner::LoadRing(int annular, EBox start, EBox stop, ESwatch swatch, int column)
{
    if (!Has(gauge_, Elem::Annular, annular))
        return;
    form_.Box(start, column) = DoubleText(gauge_.AnnularStartValue());
    form_.Box(stop, column) = DoubleText(gauge_.AnnularStopValue());
    const int32_t colour = gauge_.AnnularColor();
    form_.Tints[EngineForm::BoxName(start, column)] = colour;
    form_.Tints[EngineForm::BoxName(stop, column)] = colour;
    form_.Colour(swatch) = colour;
}

void EngineDesigner::Load()
{
    using L = EngineKind::Layout;
    form_ = EngineForm();
    missing_.clear();
    form_.Title = QStringLiteral("Advanced settings: ") + session_.GaugeTitle();
    auto enable = [&](const QString& c, bool on) { form_.Enabled[c] = on; };

    // Columns.
    const bool oil = kind_.layout == L::Oil, fuel = kind_.layout == L::Fuel;
    form_.Columns = (oil || fuel || (kind_.columnsByScales && gauge_.Scales() > 1)) ? 2 : 1;
    for (int c = 0; c < 2; ++c)
        for (int b = 0; b < int(EBox::Count); ++b)
            form_.Shown[EngineForm::BoxName(EBox(b), c)] = c < form_.Columns;
    for (int c = 0; c < form_.Columns; ++c) {
        enable(EngineForm::BoxName(EBox::BaseStart, c), oil);
        enable(EngineForm::BoxName(EBox::BaseStop, c), oil);
        if (oil) {
            // The "Oil" rings meet: their stops are the next ring's start, so
            // these two boxes would be dropped.
            enable(EngineForm::BoxName(EBox::GrStop, c), false);
            enable(EngineForm::BoxName(EBox::YelStop, c), false);
        }
    }
    if (!oil)
        enable(QStringLiteral("clrBase"), !fuel && form_.Columns == 1);
    if (kind_.columnsByScales && form_.Columns == 2)
        for (EBox b : {EBox::BaseStart, EBox::BaseStop, EBox::Greenline, EBox::GrStop, EBox::YellowLine, EBox::YelStop,
                       EBox::Redline, EBox::Top})
            enable(EngineForm::BoxName(b, 1), false);  // the second scale of a custom gauge has no rings here

    for (ECheck c :
         {ECheck::Tics, ECheck::Tic1, ECheck::Labels, ECheck::Annulars, ECheck::Name, ECheck::Unit, ECheck::Value})
        enable(EngineForm::CheckName(c), true);
    enable(QStringLiteral("clrValue"), true);
    enable(QStringLiteral("clrScale"), false);
    enable(QStringLiteral("lblScale"), false);
    form_.Shown[QStringLiteral("frmUnit")] = false;
    form_.Shown[QStringLiteral("chkRepeat")] = kind_.repeat;

    if (Has(gauge_, Elem::Tic, 0))
        form_.Colour(ESwatch::Tics) = gauge_.TicColor();
    bool sector = false;
    if (Has(gauge_, Elem::Needle, 0))
        sector = gauge_.NeedleStyle() == 3;
    if (sector) {
        enable(QStringLiteral("clrScale"), true);
        enable(QStringLiteral("lblScale"), true);
    }
    if (kind_.numeral == EngineKind::Numeral::SFuel) {
        if (Has(gauge_, Elem::Caption, 2))
            form_.Colour(ESwatch::Value) = gauge_.CaptionColor();
    } else if (Has(gauge_, Elem::Needle, 0)) {
        form_.Colour(ESwatch::Value) = gauge_.NeedleDigitalColor();
    }
    if (sector && Has(gauge_, Elem::Annular, 3))
        form_.Colour(ESwatch::Scale) = gauge_.AnnularColor();
    if (Has(gauge_, Elem::Caption, 0))
        form_.Colour(ESwatch::Name) = gauge_.CaptionColor();
    if (Has(gauge_, Elem::Caption, 1))
        form_.Colour(ESwatch::Unit) = gauge_.CaptionColor();
    form_.Shown[QStringLiteral("txtScalar")] = true;
    enable(QStringLiteral("txtNeedlestop"), true);
    enable(QStringLiteral("chkStop"), true);

    FillParameterList(kind_.engineItems);
    double R = 0;
    for (int c = 0; c < form_.Columns; ++c) {
        if (Has(gauge_, Elem::Scale, c)) {
            form_.Box(EBox::Min, c) = DoubleText(gauge_.ScaleMinValue());
            form_.Box(EBox::Max, c) = DoubleText(gauge_.ScaleMaxValue());
        }
        if (Has(gauge_, Elem::Needle, 0)) {
            const int style = gauge_.NeedleStyle();
            if (style >= 0 && style <= 3)
                SetNeedleType(style);  // needle 0 is in the box: the same style goes back
        }
        auto stops = [&](int tic, bool small, int column) {
            if (!Has(gauge_, Elem::Tic, tic))
                return;
            const bool on = gauge_.TicON();
            auto& deltas = small ? form_.Delta1 : form_.Delta;
            deltas[size_t(column)] = DoubleText(gauge_.TicDelta());
            form_.Check(small ? ECheck::Tic1 : ECheck::Tics) = on ? 1 : 0;
            const QString box = QStringLiteral("%1(%2)").arg(small ? "txtDelta1" : "txtDelta").arg(column);
            if (kind_.layout == L::Other) {
                form_.Shown[box] = on;
                form_.Shown[QStringLiteral("%1(1)").arg(small ? "txtDelta1" : "txtDelta")] = false;
            } else {
                form_.Enabled[box] = on;
            }
        };
        auto labels = [&]() {
            if (Has(gauge_, Elem::Tic, 0))
                form_.Check(ECheck::Labels) = gauge_.TicLabel() ? 1 : 0;
        };
        if (oil) {
            LoadRing(4 * c, EBox::BaseStart, EBox::BaseStop, ESwatch::Base, c);
            LoadRing(4 * c + 1, EBox::Greenline, EBox::GrStop, ESwatch::Green, c);
            LoadRing(4 * c + 2, EBox::YellowLine, EBox::YelStop, ESwatch::Yellow, c);
            LoadRing(4 * c + 3, EBox::Redline, EBox::Top, ESwatch::Red, c);
            // The rings meet, so a line whose own ring the dial lacks is where
            // the ring below it stops: OK writes that ring's stop from it.
            if (!Has(gauge_, Elem::Annular, 4 * c + 2) && Has(gauge_, Elem::Annular, 4 * c + 1))
                form_.Box(EBox::YellowLine, c) = form_.Box(EBox::GrStop, c);
            if (!Has(gauge_, Elem::Annular, 4 * c + 3) && Has(gauge_, Elem::Annular, 4 * c + 2))
                form_.Box(EBox::Redline, c) = form_.Box(EBox::YelStop, c);
            if (Has(gauge_, Elem::Annular, 4 * c + 1))
                R = gauge_.AnnularInnerRadius();
            labels();
            stops(c, false, c);
            stops(c + 2, true, c);
        } else if (fuel) {
            form_.Box(EBox::BaseStart, c) = QStringLiteral("0");
            form_.Box(EBox::BaseStop, c) = QStringLiteral("0");
            LoadRing(3 * c, EBox::Greenline, EBox::GrStop, ESwatch::Green, c);
            LoadRing(3 * c + 1, EBox::YellowLine, EBox::YelStop, ESwatch::Yellow, c);
            LoadRing(3 * c + 2, EBox::Redline, EBox::Top, ESwatch::Red, c);
            if (Has(gauge_, Elem::Annular, 3 * c + 2))
                R = gauge_.AnnularInnerRadius();
            enable(QStringLiteral("chkTic1"), false);
            labels();
            stops(c, false, c);
            enable(QStringLiteral("txtDelta1(%1)").arg(c), false);
        } else if (c == 0) {
            if (gauge_.Annulars() == 6) {
                LoadRing(5, EBox::BaseStart, EBox::BaseStop, ESwatch::Base, 0);
            } else {
                form_.Box(EBox::BaseStart, 0) = QStringLiteral("0");
                form_.Box(EBox::BaseStop, 0) = QStringLiteral("0");
            }
            LoadRing(0, EBox::Greenline, EBox::GrStop, ESwatch::Green, 0);
            LoadRing(1, EBox::YellowLine, EBox::YelStop, ESwatch::Yellow, 0);
            LoadRing(2, EBox::Redline, EBox::Top, ESwatch::Red, 0);
            if (Has(gauge_, Elem::Annular, 0))
                R = gauge_.AnnularInnerRadius();
            if (kind_.scaleRing && Has(gauge_, Elem::Annular, 3))
                form_.Colour(ESwatch::Scale) = gauge_.AnnularColor();
            labels();
            stops(0, false, 0);
            stops(1, true, 0);
        }
        if (Has(gauge_, Elem::Scale, c)) {
            form_.Box(EBox::ScStart, c) = DesignerFields::AngleText(gauge_.ScaleStartAngle());
            form_.Box(EBox::ScStop, c) = DesignerFields::AngleText(gauge_.ScaleStopAngle());
        }
    }
    if (kind_.unitFrame) {
        form_.Shown[QStringLiteral("txtCaption")] = false;
        form_.Shown[QStringLiteral("frmUnit")] = true;
        if (Has(gauge_, Elem::Caption, 1))
            SetUnit(gauge_.Caption() == QLatin1String("USG/Hr") ? 0 : 1);
    }
    const int red = oil ? 3 : fuel ? 0 : 2;
    if (Has(gauge_, Elem::Annular, red))
        form_.Check(ECheck::Redline) = gauge_.AnnularInnerRadius() < R - 0.34 ? 1 : 0;
    if (kind_.numeral == EngineKind::Numeral::SFuel) {
        if (Has(gauge_, Elem::Caption, 2))
            form_.Check(ECheck::Value) = gauge_.CaptionOn() ? 1 : 0;
    } else if (Has(gauge_, Elem::Needle, 0)) {
        form_.Check(ECheck::Value) = gauge_.NeedleDigital() ? 1 : 0;
    }
    if (Has(gauge_, Elem::Annular, 0))
        form_.Check(ECheck::Annulars) = gauge_.AnnularOn() ? 1 : 0;
    if (Has(gauge_, Elem::Caption, 0)) {
        form_.Check(ECheck::Name) = gauge_.CaptionOn() ? 1 : 0;
        form_.Name = gauge_.Caption();
    }
    if (Has(gauge_, Elem::Caption, 1)) {
        form_.Check(ECheck::Unit) = gauge_.CaptionOn() ? 1 : 0;
        form_.Unit = gauge_.Caption();
    }
    loaded_ = form_;
}

QString EngineDesigner::Check() const
{
    using L = EngineKind::Layout;
    auto bad = [](const QString& caption, const QString& text) {
        return QStringLiteral("\"%1\" holds \"%2\", which is not a number: nothing was changed.").arg(caption, text);
    };
    auto number = [](const QString& text) {
        try {
            (void)CDbl(text);
            return true;
        } catch (const RuntimeError&) {
            return false;
        }
    };
    // A ring box counts only when the gauge has a ring that OK writes from
    // it: the boxes of a ring the gauge lacks keep their unloaded texts.
    auto ReadsRing = [&](EBox b, int c) {
        std::vector<int> rings;
        const bool oil = kind_.layout == L::Oil, fuel = kind_.layout == L::Fuel;
        const int base = oil ? 4 * c : fuel ? 3 * c : 0;
        switch (b) {
            case EBox::BaseStart:
            case EBox::BaseStop:
                rings = {oil ? base : 5};
                break;
            case EBox::Greenline:
                rings = {oil ? base + 1 : base};
                break;
            case EBox::GrStop:
                rings = {base};
                break;
            case EBox::YellowLine:
                rings = oil ? std::vector<int>{base + 1, base + 2} : std::vector<int>{base + 1};
                break;
            case EBox::YelStop:
                rings = {base + 1};
                break;
            case EBox::Redline:
                rings = oil ? std::vector<int>{base + 2, base + 3} : std::vector<int>{base + 2};
                break;
            case EBox::Top:
                rings = {oil ? base + 3 : base + 2};
                break;
            default:
                return true;
        }
        for (int r : rings)
            if (r < gauge_.Annulars())
                return true;
        return false;
    };
    const bool two = kind_.layout != L::Other || form_.Columns == 2;
    for (int c = 0; c < (two ? 2 : 1); ++c) {
        std::vector<EBox> boxes = {EBox::Min, EBox::Max, EBox::ScStart, EBox::ScStop};
        if (c == 0 || kind_.layout != L::Other) {
            const std::vector<EBox> rings = kind_.layout == L::Oil
                                                ? std::vector<EBox>{EBox::BaseStart,  EBox::BaseStop, EBox::Greenline,
                                                                    EBox::YellowLine, EBox::Redline,  EBox::Top}
                                                : std::vector<EBox>{EBox::Greenline, EBox::GrStop,  EBox::YellowLine,
                                                                    EBox::YelStop,   EBox::Redline, EBox::Top};
            boxes.insert(boxes.end(), rings.begin(), rings.end());
            if (kind_.layout == L::Other && gauge_.Annulars() == 6) {
                boxes.push_back(EBox::BaseStart);
                boxes.push_back(EBox::BaseStop);
            }
        }
        for (EBox b : boxes)
            if (!number(form_.Box(b, c)) && ReadsRing(b, c))
                return bad(EngineForm::BoxCaption(b) + (c ? QStringLiteral(" (second scale)") : QString()),
                           form_.Box(b, c));
        if ((c == 0 || kind_.layout != L::Other) && !number(form_.Delta[size_t(c)]))
            return bad(QStringLiteral("Step"), form_.Delta[size_t(c)]);
        if ((c == 0 || kind_.layout == L::Oil) && !number(form_.Delta1[size_t(c)]) && kind_.layout != L::Fuel &&
            !kind_.meters)
            return bad(QStringLiteral("Step"), form_.Delta1[size_t(c)]);
    }
    if (!number(form_.Scalar))
        return bad(QStringLiteral("Scalar"), form_.Scalar);
    if (form_.Check(ECheck::Stop) && !number(form_.NeedleStop))
        return bad(QStringLiteral("Stopvalue"), form_.NeedleStop);
    return QString();
}

void EngineDesigner::ApplySettings(TridomoModel& g)
{
    using L = EngineKind::Layout;
    // The numeral shows the reading the live update last gave, taken before
    // the scale and the scalar it was worked out with change below.
    bool hasReading = false;
    double reading = 0;
    if (kind_.numeral != EngineKind::Numeral::Digital && &g == &gauge_) {
        if (const std::optional<double> r = session_.NeedleReading(0)) {
            hasReading = true;
            reading = *r;
        }
    }
    // Only what the user changed is written: an element the fields do not
    // show exactly keeps what its file says.
    const EngineForm& was = loaded_;
    auto boxChanged = [&](EBox b, int c) { return form_.Box(b, c) != was.Box(b, c); };
    auto colourChanged = [&](ESwatch w) { return form_.Colour(w) != was.Colour(w); };
    auto checkChanged = [&](ECheck k) { return form_.Check(k) != was.Check(k); };
    const bool styleChanged = form_.NeedleType != was.NeedleType;
    const bool sector = Has(g, Elem::Needle, 0) && g.NeedleStyle() == 3;
    const bool rings = form_.Check(ECheck::Annulars) != 0;
    // The sector needle's rings and the hub follow needle 0's style as the
    // gauge has it: the style option and the EICAS preset write the style
    // straight onto the gauge, so a style the box no longer shows as changed
    // (the preset walks the needle box over every needle) still brings its
    // rings with it.
    const bool sectorKind = kind_.layout != L::Oil && kind_.layout != L::Fuel && !kind_.meters;
    bool sectorMoved = styleChanged;
    for (int a : {3, 4})
        if (sectorKind && Has(g, Elem::Annular, a) && g.AnnularOn() != sector)
            sectorMoved = true;
    const int needle = BoxNeedle();
    if (needle >= 0 && Has(g, Elem::Needle, needle)) {
        const int style = g.NeedleStyle();
        if (styleChanged && style >= 0 && style <= 2) {
            g.SetNeedleImage(ImageOf(style, g.BitmapPath()));
        } else if (styleChanged && style == 3) {
            g.SetNeedleImage(QString());
            g.SetHasNeedleImage(false);
        }
        if (form_.Scalar != was.Scalar)
            g.SetNeedleScalar(CDbl(form_.Scalar));
        if (form_.DataItem != was.DataItem && form_.DataItem >= 0 && form_.DataItem < int(items_.size()))
            g.SetNeedleParameter(QString::number(items_[size_t(form_.DataItem)].Slot));
        if (checkChanged(ECheck::Stop) || form_.NeedleStop != was.NeedleStop)
            g.SetNeedleStopValue(form_.Check(ECheck::Stop) ? CDbl(form_.NeedleStop) : 0.0);
    }
    // A tic ring from column c: its top, its switch, its step and its start.
    auto tic = [&](int index, int c, ECheck on, bool small, bool withMin) {
        if (!Has(g, Elem::Tic, index))
            return;
        const auto& delta = small ? form_.Delta1 : form_.Delta;
        const auto& deltaWas = small ? was.Delta1 : was.Delta;
        if (withMin && boxChanged(EBox::Min, c))
            g.SetTicStartValue(CDbl(form_.Box(EBox::Min, c)));
        if (boxChanged(EBox::Max, c))
            g.SetTicStopValue(CDbl(form_.Box(EBox::Max, c)));
        if (checkChanged(on))
            g.SetTicON(form_.Check(on) != 0);
        if (delta[size_t(c)] != deltaWas[size_t(c)])
            g.SetTicDelta(CDbl(delta[size_t(c)]));
    };
    const int columns = kind_.layout != L::Other ? 2 : form_.Columns;
    for (int c = 0; c < columns; ++c) {
        auto ring = [&](int annular, EBox start, EBox stop, ESwatch swatch, bool on, bool writeOn = true) {
            if (!Has(g, Elem::Annular, annular))
                return;
            if (boxChanged(start, c))
                g.SetAnnularStartValue(CDbl(form_.Box(start, c)));
            if (boxChanged(stop, c))
                g.SetAnnularStopValue(CDbl(form_.Box(stop, c)));
            if (colourChanged(swatch))
                g.SetAnnularColor(form_.Colour(swatch));
            if (writeOn && checkChanged(ECheck::Annulars))
                g.SetAnnularOn(on);
        };
        if (Has(g, Elem::Scale, c)) {
            if (boxChanged(EBox::Min, c))
                g.SetScaleMinValue(CDbl(form_.Box(EBox::Min, c)));
            if (boxChanged(EBox::Max, c))
                g.SetScaleMaxValue(CDbl(form_.Box(EBox::Max, c)));
        }
        if (kind_.layout == L::Oil) {
            const int b = 4 * c;
            ring(b, EBox::BaseStart, EBox::BaseStop, ESwatch::Base, rings);
            ring(b + 1, EBox::Greenline, EBox::YellowLine, ESwatch::Green, rings);
            ring(b + 2, EBox::YellowLine, EBox::Redline, ESwatch::Yellow, rings);
            ring(b + 3, EBox::Redline, EBox::Top, ESwatch::Red, rings);
            tic(c, c, ECheck::Tics, false, false);
            // The small tics follow their own box, as shown.
            tic(c + 2, c, ECheck::Tic1, true, false);
        } else if (kind_.layout == L::Fuel) {
            const int b = 3 * c;
            ring(b, EBox::Greenline, EBox::GrStop, ESwatch::Green, rings);
            ring(b + 1, EBox::YellowLine, EBox::YelStop, ESwatch::Yellow, rings);
            ring(b + 2, EBox::Redline, EBox::Top, ESwatch::Red, rings);
            tic(c, c, ECheck::Tics, false, false);
        } else if (c == 0 && kind_.meters) {
            ring(0, EBox::Greenline, EBox::GrStop, ESwatch::Green, rings);
            ring(1, EBox::YellowLine, EBox::YelStop, ESwatch::Yellow, rings);
            ring(2, EBox::Redline, EBox::Top, ESwatch::Red, rings);
            tic(0, 0, ECheck::Tics, false, false);
        } else if (c == 0) {
            if (g.Annulars() == 6)
                ring(5, EBox::BaseStart, EBox::BaseStop, ESwatch::Base, rings, false);
            ring(0, EBox::Greenline, EBox::GrStop, ESwatch::Green, rings);
            ring(1, EBox::YellowLine, EBox::YelStop, ESwatch::Yellow, rings);
            ring(2, EBox::Redline, EBox::Top, ESwatch::Red, rings);
            if (sectorMoved && Has(g, Elem::Annular, 4))
                g.SetAnnularOn(sector);
            if (Has(g, Elem::Annular, 3)) {
                if (sectorMoved)
                    g.SetAnnularOn(sector);
                if (kind_.numeral != EngineKind::Numeral::SFuel && colourChanged(ESwatch::Scale))
                    g.SetAnnularColor(form_.Colour(ESwatch::Scale));
            }
            if (sector && (sectorMoved || colourChanged(ESwatch::Needle)) && Has(g, Elem::Annular, 4))
                g.SetAnnularColor(form_.Colour(ESwatch::Needle));
            tic(0, 0, ECheck::Tics, false, true);
            tic(1, 0, ECheck::Tic1, true, true);
        }
        if (Has(g, Elem::Scale, c)) {
            if (boxChanged(EBox::ScStart, c))
                g.SetScaleStartAngle(CDbl(form_.Box(EBox::ScStart, c)) * kToRadians);
            if (boxChanged(EBox::ScStop, c))
                g.SetScaleStopAngle(CDbl(form_.Box(EBox::ScStop, c)) * kToRadians);
        }
    }
    // The red line is laid out from the rings and the scale: again when
    // either or the line itself changed (the rings' switch and the needle's
    // style turn rings on and off under it).
    const bool boxesChanged = form_.Boxes != was.Boxes;
    if (checkChanged(ECheck::Redline) || boxesChanged || checkChanged(ECheck::Annulars) || sectorMoved) {
        ApplyRedLine(g, form_.Check(ECheck::Redline) != 0);
        if (form_.Check(ECheck::Redline) && Has(g, Elem::Annular, 2))
            g.SetAnnularOn(true);
    }
    if (Has(g, Elem::Tic, 0)) {
        if (checkChanged(ECheck::Labels))
            g.SetTicLabel(form_.Check(ECheck::Labels) != 0);
        if (colourChanged(ESwatch::Tics))
            g.SetTicColor(form_.Colour(ESwatch::Tics));
    }
    if (Has(g, Elem::Tic, 1) && colourChanged(ESwatch::Tics))
        g.SetTicColor(form_.Colour(ESwatch::Tics));
    if (needle >= 0 && Has(g, Elem::Needle, needle) && colourChanged(ESwatch::Needle))
        g.SetNeedleColor(form_.Colour(ESwatch::Needle));
    // The hub of a needle gauge is hub 0.
    if (Has(g, Elem::Hub, 0)) {
        if (sectorMoved)
            g.SetHubOn(!sector);
        if (colourChanged(ESwatch::Needle))
            g.SetHubColor(form_.Colour(ESwatch::Needle));
    }
    const bool numeral = form_.Check(ECheck::Value) != 0;
    const int32_t numeralColour = form_.Colour(ESwatch::Value);
    const bool numeralChanged = checkChanged(ECheck::Value) || colourChanged(ESwatch::Value);
    if (!numeralChanged) {
        // the numeral stays as it is
    } else if (kind_.numeral == EngineKind::Numeral::Digital) {
        if (Has(g, Elem::Needle, 0)) {
            g.SetNeedleDigital(numeral);
            g.SetNeedleDigitalColor(numeralColour);
        }
    } else {
        if (kind_.numeral == EngineKind::Numeral::Custom && Has(g, Elem::Needle, 0))
            g.SetNeedleDigitalColor(numeralColour);
        // The reading taken above, split into its whole part and its thousandths.
        for (int cap = 2; cap <= 3; ++cap) {
            if (!Has(g, Elem::Caption, cap))
                continue;
            g.SetCaptionOn(numeral);
            g.SetCaptionColor(numeralColour);
            g.SetCaptionFontID(cap == 2 ? 1 : 0);
            if (hasReading) {
                const double whole = std::floor(reading);
                g.SetCaption(cap == 2 ? QString::number(whole, 'f', 0)
                                      : QString::number(std::floor((reading - whole) * 1000), 'f', 0));
            }
        }
    }
    if (Has(g, Elem::Caption, 0)) {
        if (checkChanged(ECheck::Name))
            g.SetCaptionOn(form_.Check(ECheck::Name) != 0);
        if (colourChanged(ESwatch::Name))
            g.SetCaptionColor(form_.Colour(ESwatch::Name));
        if (form_.Name != was.Name)
            g.SetCaption(form_.Name);
    }
    if (Has(g, Elem::Caption, 1)) {
        if (checkChanged(ECheck::Unit))
            g.SetCaptionOn(form_.Check(ECheck::Unit) != 0);
        if (colourChanged(ESwatch::Unit))
            g.SetCaptionColor(form_.Colour(ESwatch::Unit));
        if (form_.Unit != was.Unit)
            g.SetCaption(form_.Unit);
    }
}

void EngineDesigner::ApplyRedLine(TridomoModel& g, bool on)
{
    using L = EngineKind::Layout;
    const bool two = kind_.layout != L::Other;
    float r = 9.35f;
    if (!two) {
        if (!Has(g, Elem::Annular, 3))
            return;
        r = g.AnnularOn() ? 15.5f : 12.5f;
    }
    if (!Has(g, Elem::Scale, 0))
        return;
    if (!Has(g, Elem::Annular, two ? 1 : 0))
        return;
    const float q = static_cast<float>(g.AnnularInnerRadius());
    struct Step {
        int scale, ring;
        bool toMax;
    };
    std::vector<Step> steps;
    if (kind_.layout == L::Oil)
        steps = {{0, 3, true}, {0, 0, false}, {1, 4, false}, {1, 7, true}};
    else if (kind_.layout == L::Fuel)
        steps = {{0, 0, false}, {1, 3, false}};
    else
        steps = {{0, 2, false}};
    for (const Step& s : steps) {
        if (!Has(g, Elem::Scale, s.scale))
            continue;
        const double range = g.ScaleMaxValue() - g.ScaleMinValue();
        const double max = g.ScaleMaxValue();
        if (!Has(g, Elem::Annular, s.ring))
            continue;
        if (on) {
            g.SetAnnularInnerRadius(r);
            if (kind_.layout == L::Fuel)
                g.SetAnnularStartValue(g.AnnularStopValue() - range / 150);
            else
                g.SetAnnularStopValue(g.AnnularStartValue() + range / 150);
        } else {
            g.SetAnnularInnerRadius(q);
            if (kind_.layout == L::Oil && s.toMax)
                g.SetAnnularStopValue(max);
        }
    }
}

QString EngineDesigner::Ok()
{
    const QString refusal = Check();
    if (!refusal.isEmpty())
        return refusal;
    try {
        ApplySettings(gauge_);
        if (form_.Check(ECheck::Repeat))
            for (TridomoModel* copy : session_.EngineCopies3D())
                if (copy && copy != &gauge_)
                    ApplySettings(*copy);
    } catch (const RuntimeError& e) {
        return e.Description();
    }
    return QString();
}

namespace {

// The "EICAS" look of each kind: the gauge's size, its two fonts, and the
// dialog fields the preset sets; the first row whose names hold the kind
// applies, the last row (no names) to every other kind.
struct EicasRow {
    QStringList names;
    int size;  // 0: the size stays
    float font0, font1;
    enum class Extra { None, N1SecondNeedle, Hub } extra;
    bool redLine, digits, stops, smallStops, rings;
    int step;
    bool numeral, name, unit;
    int scaleStart, scaleStop;
    bool ring3FromMax;
};

const std::vector<EicasRow>& EicasRows()
{
    using X = EicasRow::Extra;
    static const std::vector<EicasRow> rows = {
        {{"N1"}, 132, 22, 26, X::N1SecondNeedle, true, true, true, false, false, 2, true, false, false, 90, 300, false},
        {{"N2", "Egtemp"},
         132,
         22,
         26,
         X::None,
         true,
         false,
         false,
         false,
         false,
         2,
         true,
         false,
         false,
         90,
         300,
         false},
        {{"FFlow"}, 132, 22, 26, X::None, true, true, true, true, false, 5, true, false, false, 90, 300, false},
        {{"SFuel"}, 132, 26, 32, X::Hub, true, true, true, false, false, 1, true, true, false, 225, 135, false},
        {{"OilPress"}, 106, 26, 26, X::None, false, true, true, false, true, 50, false, false, false, 120, 60, true},
        {{"OilTemp"}, 106, 26, 26, X::None, false, true, true, false, true, 100, false, false, false, 120, 60, true},
        {{"VibInd"}, 106, 26, 26, X::None, false, true, true, false, false, 1, false, false, false, 210, 120, true},
        {{"HydPress"}, 106, 26, 26, X::None, false, true, true, false, true, 1, false, false, false, 120, 60, true},
        {{}, 0, 22, 26, X::None, true, true, true, false, false, 10, true, false, false, 90, 300, false},
    };
    return rows;
}

}  // namespace

void EngineDesigner::Standard()
{
    using L = EngineKind::Layout;
    form_.Check(ECheck::Redline) = 0;
    form_.Check(ECheck::Labels) = 1;
    form_.Check(ECheck::Annulars) = 1;
    SetStops(true);
    SetSmallStops(false);
    form_.Delta[0] = QStringLiteral("10");
    form_.Delta1[0] = QStringLiteral("1");
    form_.Check(ECheck::Value) = 0;
    form_.Check(ECheck::Name) = 1;
    form_.Check(ECheck::Unit) = 1;
    SetNeedleType(1);
    if (form_.NeedleID != QLatin1String("0"))
        NeedleNumber(QStringLiteral("0"));
    session_.ResizeGauge(145, 145);
    const bool two = kind_.layout != L::Other;
    if (two) {
        form_.Delta[1] = QStringLiteral("10");
        form_.Delta1[1] = QStringLiteral("1");
    }
    for (int c = 0; c < (two ? 2 : 1); ++c)
        form_.Box(EBox::Top, c) = form_.Box(EBox::Max, c);
    TridomoModel& g = gauge_;
    for (int a = 0; a < g.Annulars(); ++a)
        if (Has(g, Elem::Annular, a)) {
            g.SetAnnularInnerRadius(17);
            g.SetAnnularOuterRadius(19);
        }
    for (int a : {3, 4})
        if (Has(g, Elem::Annular, a))
            g.SetAnnularOn(false);
    if (Has(g, Elem::Caption, 0))
        g.SetCaptionY(6.12000024318696);
    if (Has(g, Elem::Caption, 1))
        g.SetCaptionY(-6.45999991893768);
    for (int f = 0; f < std::min<int>(g.Fonts(), int(g.FontTable().size())); ++f) {
        g.SetFontID(static_cast<int16_t>(f));
        try {
            g.SetFontSize(16);
        } catch (const RuntimeError&) {
        }
    }
    if (Has(g, Elem::Hub, 0))
        g.SetHubOn(true);
    for (int n = 0; n < g.Needles(); ++n)
        if (Has(g, Elem::Needle, n)) {
            g.SetNeedleLength(15.3);
            g.SetNeedleWidth(15.3);
        }
    for (int t : {0, 1})
        if (Has(g, Elem::Tic, t)) {
            g.SetTicInnerRadius(16);
            g.SetTicLabel(false);
            g.SetTicLabelRadius(13);
            g.SetTicLabelRotated(false);
            g.SetTicOuterRadius(19);
        }
    if (Has(g, Elem::Tic, 0))
        g.SetTicLabel(true);
    if (g.ScaleID() >= 0 && g.ScaleID() < int(g.ScaleEntries().size()))
        g.SetScaleRelSize(1);
    form_.Box(EBox::ScStart, 0) = QStringLiteral("225");
    form_.Box(EBox::ScStop, 0) = QStringLiteral("135");
}

void EngineDesigner::Eicas()
{
    TridomoModel& g = gauge_;
    SetNeedleType(3);
    for (int n = 0; n < g.Needles(); ++n)
        NeedleNumber(QString::number(n));
    for (int a = 0; a < g.Annulars(); ++a)
        if (Has(g, Elem::Annular, a)) {
            g.SetAnnularInnerRadius(18.53);
            g.SetAnnularOuterRadius(19.21);
        }
    if (Has(g, Elem::Hub, 0))
        g.SetHubOn(false);
    for (int n = 0; n < g.Needles(); ++n)
        if (Has(g, Elem::Needle, n)) {
            ShapeNeedle(g, 19.04, 0.6, 0);
        }
    if (g.ScaleID() >= 0 && g.ScaleID() < int(g.ScaleEntries().size()))
        g.SetScaleRelSize(0.95f);

    const EicasRow* row = &EicasRows().back();
    for (const EicasRow& r : EicasRows())
        if (r.names.contains(name_)) {
            row = &r;
            break;
        }
    if (row->size > 0)
        session_.ResizeGauge(row->size, row->size);
    const float fonts[] = {row->font0, row->font1};
    for (int f = 0; f < 2; ++f)
        if (f < std::min<int>(g.Fonts(), int(g.FontTable().size()))) {
            g.SetFontID(static_cast<int16_t>(f));
            try {
                g.SetFontSize(fonts[f]);
            } catch (const RuntimeError&) {
            }
        }
    if (row->extra == EicasRow::Extra::N1SecondNeedle && Has(g, Elem::Needle, 1)) {
        ShapeNeedle(g, 3, 3, 19);
    } else if (row->extra == EicasRow::Extra::Hub && Has(g, Elem::Hub, 0)) {
        g.SetHubOn(true);
    }
    form_.Check(ECheck::Redline) = row->redLine;
    form_.Check(ECheck::Labels) = row->digits;
    SetStops(row->stops);
    SetSmallStops(row->smallStops);
    form_.Check(ECheck::Annulars) = row->rings;
    form_.Delta[0] = QString::number(row->step);
    form_.Check(ECheck::Value) = row->numeral;
    form_.Colour(ESwatch::Value) = 0x00FFFFFF;
    form_.Check(ECheck::Name) = row->name;
    form_.Check(ECheck::Unit) = row->unit;
    form_.Box(EBox::ScStart, 0) = QString::number(row->scaleStart);
    form_.Box(EBox::ScStop, 0) = QString::number(row->scaleStop);
    if (row->ring3FromMax)
        form_.Box(EBox::Top, 0) = form_.Box(EBox::Max, 0);
}
