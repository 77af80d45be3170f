#include "client/designers/DigitalDesigner.h"

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "platform/agauge/IAGauge.h"

QString DigitalDesigner::Lacks(const IAGauge& readout)
{
    if (readout.Tics() < 2 || readout.Captions() < 3)
        return QStringLiteral(
                   "This readout has %1 tics and %2 captions where a readout needs 2 and 3: "
                   "it cannot be edited here.")
            .arg(readout.Tics())
            .arg(readout.Captions());
    return QString();
}

QString DigitalDesigner::Load()
{
    form_ = DigitalForm();
    const QString lacks = Lacks(readout_);
    if (!lacks.isEmpty())
        return lacks;
    readout_.SetTicID(0);
    // A box that is on shows checked; its radii stay as the file has them
    // until the box is clicked.
    form_.Box = readout_.TicInnerRadius() != -99;
    readout_.SetCaptionID(0);
    form_.TextColour = static_cast<int32_t>(readout_.CaptionColor());
    readout_.SetTicID(1);
    form_.BackColour = static_cast<int32_t>(readout_.TicColor());
    readout_.SetCaptionID(2);
    form_.Scalar = readout_.Caption();
    // A file without a scalar reads as 1, and so the box shows it.
    if (form_.Scalar.trimmed().isEmpty())
        form_.Scalar = QStringLiteral("1");
    loaded_ = form_;
    return QString();
}

void DigitalDesigner::SetBox(bool on)
{
    form_.Box = on;
    if (!Lacks(readout_).isEmpty())
        return;
    readout_.SetTicID(0);
    readout_.SetTicInnerRadius(on ? 0.7 : -99);
    readout_.SetTicOuterRadius(on ? -0.7 : -99);
}

QString DigitalDesigner::Check() const
{
    try {
        (void)CSng(form_.Scalar);
    } catch (const RuntimeError&) {
        return QStringLiteral("\"Scalar\" holds \"%1\", which is not a number: nothing was changed.").arg(form_.Scalar);
    }
    return QString();
}

void DigitalDesigner::ApplySettings(IAGauge& readout) const
{
    if (!Lacks(readout).isEmpty())
        return;
    // Only what the user changed: a field left alone leaves its element.
    if (form_.TextColour != loaded_.TextColour) {
        readout.SetCaptionID(0);
        readout.SetCaptionColor(static_cast<OleColor>(form_.TextColour));
    }
    if (form_.BackColour != loaded_.BackColour) {
        readout.SetTicID(1);
        readout.SetTicColor(static_cast<OleColor>(form_.BackColour));
    }
    if (form_.Scalar != loaded_.Scalar) {
        readout.SetCaptionID(2);
        readout.SetCaption(form_.Scalar);
    }
}

QString DigitalDesigner::Ok(const std::vector<IAGauge*>& copies)
{
    const QString refusal = Check();
    if (!refusal.isEmpty())
        return refusal;
    ApplySettings(readout_);
    if (form_.Repeat)
        for (IAGauge* copy : copies)
            if (copy && copy != &readout_ && copy->Name() == readout_.Name())
                ApplySettings(*copy);
    return QString();
}
