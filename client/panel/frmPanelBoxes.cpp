// The 2D boxes and labels set up from their files: engine indicators,
// digital readouts, tapes, misc boxes, radios and labels.
#include <QDir>
#include <QFile>
#include <QLabel>
#include "client/panel/IAGauges.h"
#include "client/panel/LabelSettings.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/TapeSettings.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmPanelParts.h"
#include "client/state/LabelColourPair.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"

using namespace PanelParts;

QString frmPanel::BoxFilePath(QWidget* box) const
{
    QString name = box->objectName();
    if (box->property("array").toBool())
        name += QString::number(box->property("index").toInt() + 1);
    return ProgramPaths::ToLocalPath(QDir(Globals().CockpitDir).filePath(GaugesFolder() + "/" + name + ".cfg"));
}

bool frmPanel::ReadBoxFile(QWidget* box, QByteArray& bytes)
{
    const QString path = BoxFilePath(box);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // One missing file leaves its box out; the rest of the panel builds.
        MsgBox(path + " not found", MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"));
        box->hide();
        box->setEnabled(false);
        return false;
    }
    bytes = f.read(1024 * 1024);
    return true;
}

bool frmPanel::RefuseBoxFile(QWidget* box, bool placed, const QString& error)
{
    if (placed || error.isEmpty())
        return false;
    const QString text = BoxFilePath(box) + " cannot be read: " + error + "; the box is left out";
    Report(QStringLiteral("File error: "), text);
    MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"));
    box->hide();
    box->setEnabled(false);
    return true;
}

void frmPanel::InitEngIndicators(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    const ReadoutSettings s = ReadoutSettings::ParseIndicator(bytes);
    if (RefuseBoxFile(box, s.Top && s.Left, s.Error))
        return;
    const QString refused = agauges_->ApplyIndicator(box, s, colours_);
    if (!s.PictureRefused.isEmpty())
        Report(QStringLiteral("Init EngInd: "),
               "BmpFile: " + s.PictureRefused + " is not a picture of the image folders");
    if (!refused.isEmpty() || !s.Error.isEmpty())
        Report(QStringLiteral("Init EngInd: "), refused.isEmpty() ? s.Error : refused);
}

void frmPanel::InitDigitals(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    const ReadoutSettings s = ReadoutSettings::ParseReadout(bytes, agauges_->Fonts(box));
    if (RefuseBoxFile(box, s.Top && s.Left, s.Error))
        return;
    const QString refused = agauges_->ApplyReadout(box, s, colours_);
    if (!s.PictureRefused.isEmpty())
        Report(QStringLiteral("Init Dig: "), "BmpFile: " + s.PictureRefused + " is not a picture of the image folders");
    if (!refused.isEmpty() || !s.Error.isEmpty())
        Report(QStringLiteral("Init Dig: "), refused.isEmpty() ? s.Error : refused);
}

void frmPanel::InitTapes(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    static const QStringList engineTapes = {"tpEPR", "tpN1", "tpN2", "tpEGT"};
    const TapeSettings s = TapeSettings::Parse(bytes, engineTapes.contains(box->objectName()), agauges_->Fonts(box));
    if (RefuseBoxFile(box, s.Top && s.Left, s.Error))
        return;
    const QString refused = agauges_->ApplyTape(box, s, colours_);
    if (!refused.isEmpty() || !s.Error.isEmpty())
        Report(QStringLiteral("Init Tapes: "), refused.isEmpty() ? s.Error : refused);
}

void frmPanel::InitMisc(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    const MiscSettings s = MiscSettings::Parse(bytes, box->objectName(), agauges_->Fonts(box));
    if (RefuseBoxFile(box, s.Top && s.Left, s.Error))
        return;
    const QString refused = agauges_->ApplyMisc(box, s, colours_);
    if (!refused.isEmpty() || !s.Error.isEmpty())
        Report(QStringLiteral("Init Misc: "), refused.isEmpty() ? s.Error : refused);
}

void frmPanel::InitRadio(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    const RadioSettings s = RadioSettings::Parse(bytes, agauges_->Fonts(box));
    if (RefuseBoxFile(box, s.Top && s.Left, s.Error))
        return;
    const QString refused = agauges_->ApplyRadio(box, s, colours_);
    // The normal layout takes its height from the width; the file's height
    // is the box's own (its digits-only height), which the savers keep as
    // long as the box stands at the height its layout gave it.
    box->setProperty("fileHeight", s.Height ? QVariant(double(*s.Height)) : QVariant());
    box->setProperty("layoutHeight", box->height());
    const QString tag = box->property("Tag").toString();
    // The marker lamps and the jet frequency display have no digits-only
    // layout; any other box that has it turns the panel's flag on.
    if (s.DigitsOnly && *s.DigitsOnly == 1 && tag != QLatin1String("Markers") &&
        tag != QLatin1String("Jet frequency display"))
        radioDigitsOnly_ = true;
    if (s.Offset && refused.isEmpty()) {
        radioOffset_ = s.RadioOffset();
        box->setProperty("radioOffset", radioOffset_);  // each radio saves its own
    }
    if (!refused.isEmpty() || !s.Error.isEmpty()) {
        Report(QStringLiteral("Init Radio: "), refused.isEmpty() ? s.Error : refused);
        return;
    }
    // Whichever box was set up, the standby frequencies start from these.
    static constexpr std::pair<int, float> standby[] = {
        {9, 119.0f}, {10, 109.0f}, {11, 108.0f}, {12, 201.0f}, {17, 119.0f}};
    for (const auto& [entry, frequency] : standby)
        radioFrequencies_[size_t(entry)] = frequency;
}

void frmPanel::InitVBControls(QLabel* label)
{
    if (!label)
        return;
    QByteArray bytes;
    if (!ReadBoxFile(label, bytes))
        return;
    const LabelSettings s = LabelSettings::Parse(bytes);
    if (RefuseBoxFile(label, s.Top && s.Left, s.Error))
        return;
    const auto px = [](float v) { return std::isfinite(v) ? Pixels(v) : 0; };
    if (s.Tag)
        SetTagOf(label, *s.Tag);
    QRect r = label->geometry();
    if (s.Top)
        r.moveTop(px(*s.Top));
    if (s.Left)
        r.moveLeft(px(*s.Left));
    if (s.Height)
        r.setHeight(px(*s.Height));
    if (s.Width)
        r.setWidth(px(*s.Width));
    label->setGeometry(r);
    QFont font = label->font();
    if (s.Font) {
        font.setFamily(s.Font->Name);
        if (s.Font->Size > 0 && s.Font->Size < 1000)
            font.setPointSizeF(s.Font->Size);
        font.setBold(s.Font->Bold);
        font.setItalic(s.Font->Italic);
        font.setStrikeOut(s.Font->Strikethru);
        font.setUnderline(s.Font->Underline);
    } else if (s.FontSize && *s.FontSize > 0 && *s.FontSize < 1000) {
        font.setPointSizeF(*s.FontSize);
    }
    label->setFont(font);
    QPalette p = label->palette();
    if (s.ForeColor)
        p.setColor(QPalette::WindowText, Colour(*s.ForeColor));
    if (s.BackColor) {
        p.setColor(QPalette::Window, Colour(*s.BackColor));
        label->setAutoFillBackground(true);
    }
    label->setPalette(p);
    if (s.Caption)
        label->setText(*s.Caption);
    // An empty pair takes back a pair the label showed, but leaves the tag
    // the build gave it as its tool tip.
    if (s.ActiveColor && (!s.ActiveColor->isEmpty() || LabelColourPair::IsPair(label->toolTip())))
        label->setToolTip(*s.ActiveColor);
    if (!s.Error.isEmpty())
        Report(QStringLiteral("Init VBC: "), s.Error);
}
