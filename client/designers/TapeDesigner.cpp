#include "client/designers/TapeDesigner.h"

#include "client/panel/EnginePresets.h"
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/locale/modLocale.h"
#include "platform/agauge/AGaugeError.h"
#include "platform/agauge/IAGauge.h"

namespace {

// Raised inside an apply to put the tape back and report.
struct Refusal {
    QString text;
};

// A field as the dialog's filter leaves it after a fill: the minus sign of
// a field that takes none goes character by character, down to "0".
QString Filtered(QString text, bool minusAllowed)
{
    for (;;) {
        const QString next = modClient::FilterNumericText(text, 0, minusAllowed);
        if (next == text)
            return text;
        text = next;
    }
}

bool Converts(const QString& text, bool single)
{
    try {
        if (single)
            (void)CSng(text);
        else
            (void)CDbl(text);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

double Radius(IAGauge& g, const TapeEnd& end)
{
    g.SetTicID(end.tic);
    return end.outer ? g.TicOuterRadius() : g.TicInnerRadius();
}

QString ValueText(double start, double end, double max, double radius)
{
    double value = 0;
    if (!TapeLayouts::LineValue(start, end, max, radius, value))
        return QStringLiteral("0");
    return DoubleText(value);
}

float MaxOf(const QString& text)
{
    try {
        return CSng(text);
    } catch (const RuntimeError&) {
        return 0;
    }
}

void Tic(IAGauge& g, int tic, OleColor colour)
{
    g.SetTicID(tic);
    g.SetTicColor(colour);
}

}  // namespace

TapeDesigner::TapeDesigner(IAGauge& tape, const EnginePresets& presets, int32_t gaugeColour)
    : tape_(tape), presets_(presets), gauge_(gaugeColour), primary_(TapeLayouts::IsPrimary(tape.Name()))
{
}

const TapeLayout& TapeDesigner::Layout() const
{
    return primary_ ? TapeLayouts::Primary() : TapeLayouts::Secondary(form_.Family);
}

void TapeDesigner::Enable(std::initializer_list<const char*> controls, bool on)
{
    for (const char* c : controls)
        form_.Enabled[QString::fromLatin1(c)] = on;
}

QString TapeDesigner::Load()
{
    form_ = TapeForm();
    loaded_.reset();
    const int tics = primary_ ? 19 : 16;
    const int captions = primary_ ? 5 : 4;
    if (tape_.Tics() < tics || tape_.Captions() < captions)
        return QStringLiteral(
                   "This tape has %1 tics and %2 captions where its layout needs %3 and %4: "
                   "it cannot be edited here.")
            .arg(tape_.Tics())
            .arg(tape_.Captions())
            .arg(tics)
            .arg(captions);
    try {
        tape_.SetCaptionID(1);
        const QString family = tape_.Caption();
        form_.Family = TapeLayouts::FamilyIndex(family);
        Enable({"cboAcft"}, false);
        const bool known =
            family == QLatin1String("747") || family == QLatin1String("F100") || family == QLatin1String("737");
        if (!primary_ && !known)
            return QString();
        const TapeLayout& layout = Layout();
        if (primary_) {
            keptWidth_ = tape_.Width();
            keptHeight_ = tape_.Height();
            // The 747 presets take no mirror flag.
            Enable({"chkLR"}, form_.Family == 1);
        } else if (form_.Family == 0) {
            // The numeral colour is applied on this layout too, so it is offered.
            Enable({"chkAmber", "txtAmberLine", "clrAmber", "chkRed", "txtRedline", "clrRed", "clrScale", "clrTape"},
                   false);
        } else if (form_.Family == 1) {
            Enable({"chkAmber", "txtAmberLine", "clrAmber", "chkRed", "txtRedline", "clrRed"}, false);
        }
        form_.Min = QStringLiteral("0");
        tape_.SetCaptionID(3);
        form_.Max = tape_.Caption();
        const float max = MaxOf(form_.Max);
        const double start = Radius(tape_, layout.start);
        const double end = Radius(tape_, layout.end);
        tape_.SetTicID(3);
        form_.AmberLine = ValueText(start, end, max, tape_.TicInnerRadius());
        tape_.SetTicID(4);
        form_.Redline = ValueText(start, end, max, tape_.TicInnerRadius());
        if (primary_) {
            tape_.SetTicID(layout.numeralTic);
            form_.ValueColour = static_cast<int32_t>(tape_.TicColor());
        } else {
            tape_.SetCaptionID(0);
            form_.ValueColour = static_cast<int32_t>(tape_.CaptionColor());
        }
        form_.Value = form_.ValueColour != gauge_;
        // A tape that never had a scalar keeps the box's designed "1".
        tape_.SetCaptionID(2);
        if (!tape_.Caption().isEmpty())
            form_.Scalar = tape_.Caption();
        auto swatch = [&](const char* name, int tic, int32_t& colour) {
            if (tic < 0 || !form_.IsEnabled(QString::fromLatin1(name)))
                return;
            tape_.SetTicID(tic);
            colour = static_cast<int32_t>(tape_.TicColor());
        };
        swatch("clrScale", 0, form_.ScaleColour);
        swatch("clrTape", layout.tapeReadTic, form_.TapeColour);
        swatch("clrAmber", 3, form_.AmberColour);
        swatch("clrRed", 4, form_.RedColour);
        tape_.SetTicID(3);
        form_.Amber = tape_.TicStartValue() == 0;
        tape_.SetTicID(4);
        form_.Red = tape_.TicStartValue() == 0;
        form_.Dual = family == QLatin1String("F100");
        if (primary_) {
            tape_.SetCaptionID(0);
            form_.Mirror = tape_.CaptionX() > 0;
        } else {
            form_.Mirror = tape_.ScaleID() >= 0 && tape_.ScaleID() < tape_.Scales() && tape_.ScaleOriginX() < 0;
        }
        form_.Max = Filtered(form_.Max, false);
        form_.Redline = Filtered(form_.Redline, false);
        form_.AmberLine = Filtered(form_.AmberLine, true);
    } catch (const AGaugeError& e) {
        return QString::fromUtf8(e.what());
    }
    loaded_ = form_;
    return QString();
}

QString TapeDesigner::Check() const
{
    auto bad = [](const char* caption, const QString& text) {
        return QStringLiteral("\"%1\" holds \"%2\", which is not a number: nothing was changed.")
            .arg(QString::fromLatin1(caption), text);
    };
    if (!Converts(form_.Max, true))
        return bad("Scale max", form_.Max);
    if (!Converts(form_.Scalar, true))
        return bad("Scalar", form_.Scalar);
    const bool lines = primary_ || form_.Family == 2;
    if (lines) {
        if (!Converts(form_.AmberLine, false))
            return bad("Amber line", form_.AmberLine);
        if (!Converts(form_.Redline, false))
            return bad("Red line", form_.Redline);
        if (CSng(form_.Max) == 0)
            return QStringLiteral("\"Scale max\" is 0, so the lines have no place on the scale: nothing was changed.");
    }
    return QString();
}

QString TapeDesigner::ApplySettings(IAGauge& tape) const
{
    const AGaugeModel before = tape;
    const int width = tape.Width(), height = tape.Height();
    try {
        return ApplyUnchecked(tape);
    } catch (const Refusal& r) {
        static_cast<AGaugeModel&>(tape) = before;
        tape.SetWidth(width);
        tape.SetHeight(height);
        return r.text;
    } catch (const AGaugeError& e) {
        static_cast<AGaugeModel&>(tape) = before;
        tape.SetWidth(width);
        tape.SetHeight(height);
        return QString::fromUtf8(e.what());
    } catch (const RuntimeError& e) {
        static_cast<AGaugeModel&>(tape) = before;
        tape.SetWidth(width);
        tape.SetHeight(height);
        return e.Description();
    }
}

QString TapeDesigner::ApplyUnchecked(IAGauge& tape) const
{
    const auto mirror = static_cast<std::int16_t>(form_.Mirror ? 1 : 0);
    const int family = form_.Family;
    const TapeLayout& layout = Layout();
    presets_.ApplyStyle(tape, primary_ ? (family == 1 ? 1 : 0) : family, mirror);
    const auto gauge = static_cast<OleColor>(gauge_);

    tape.SetCaptionID(3);
    tape.SetCaption(form_.Max);
    if (primary_ || family == 2) {
        tape.SetCaptionID(3);
        const float max = CSng(tape.Caption());
        const double start = Radius(tape, layout.start);
        const double end = Radius(tape, layout.end);
        auto place = [&](int tic, const QString& value) {
            double position = 0;
            if (!TapeLayouts::LinePosition(start, end, max, CDbl(value), position))
                throw Refusal{QStringLiteral("The scale of this tape begins where it ends: nothing was changed.")};
            const float stored = CSng(position);
            tape.SetTicID(tic);
            tape.SetTicInnerRadius(stored);
            tape.SetTicOuterRadius(static_cast<double>(stored) + layout.lineDepth);
        };
        place(3, form_.AmberLine);
        if (primary_) {
            tape.SetCaptionID(4);
            tape.SetCaption(form_.Redline);
        }
        place(4, form_.Redline);
    }
    const OleColor numeral = form_.Value ? static_cast<OleColor>(form_.ValueColour) : gauge;
    if (layout.numeralTic >= 0)
        Tic(tape, layout.numeralTic, numeral);
    for (int tic : layout.companionTics)
        Tic(tape, tic, gauge);
    tape.SetCaptionID(0);
    tape.SetCaptionColor(numeral);
    tape.SetCaptionID(2);
    tape.SetCaption(form_.Scalar);
    if (form_.IsEnabled(QStringLiteral("clrScale")))
        Tic(tape, 0, static_cast<OleColor>(form_.ScaleColour));
    if (form_.IsEnabled(QStringLiteral("clrTape")) && layout.tapeReadTic >= 0) {
        for (int tic : layout.tapeTics)
            Tic(tape, tic, static_cast<OleColor>(form_.TapeColour));
        if (tape.Name() == QLatin1String("tpVib"))
            for (int tic : layout.vibrationTapeTics)
                Tic(tape, tic, static_cast<OleColor>(form_.TapeColour));
    }
    if (layout.lines) {
        if (form_.IsEnabled(QStringLiteral("clrAmber")))
            Tic(tape, 3, static_cast<OleColor>(form_.AmberColour));
        tape.SetTicID(3);
        tape.SetTicStartValue(form_.Amber ? 0 : 1);
        if (form_.IsEnabled(QStringLiteral("clrRed")))
            Tic(tape, 4, static_cast<OleColor>(form_.RedColour));
        tape.SetTicID(4);
        tape.SetTicStartValue(form_.Red ? 0 : 1);
    }
    if (primary_) {
        tape.SetWidth(keptWidth_);
        tape.SetHeight(keptHeight_);
    }
    EnginePresets::FitReadoutBox(tape);
    return QString();
}

QString TapeDesigner::Ok(const std::vector<IAGauge*>& copies)
{
    // OK lays the tape out afresh from its style; with no field changed
    // the tape and its file stay as they are.
    TapeForm asLoaded = loaded_.value_or(TapeForm());
    asLoaded.Repeat = form_.Repeat;
    if (loaded_ && form_ == asLoaded)
        return QString();
    QString refusal = Check();
    if (refusal.isEmpty())
        refusal = ApplySettings(tape_);
    if (!refusal.isEmpty())
        return refusal;
    if (!form_.Repeat)
        return QString();
    for (IAGauge* copy : copies) {
        if (!copy || copy == &tape_ || copy->Name() != tape_.Name())
            continue;
        const QString r = ApplySettings(*copy);
        if (!r.isEmpty())
            refusal = QStringLiteral("Engine %1: %2").arg(copy->Index() + 1).arg(r);
    }
    return refusal;
}
