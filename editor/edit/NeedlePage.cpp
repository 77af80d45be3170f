#include "editor/edit/NeedlePage.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <limits>
#include "common/classic/RuntimeError.h"
#include "editor/core/Degrees.h"
#include "editor/core/GaugeSizing.h"
#include "editor/core/IndexCheck.h"
#include "editor/edit/ColourSwatch.h"
#include "editor/edit/PictureFields.h"
#include "tridomo/control/UserTridomo.h"

namespace {

constexpr size_t kImage = 8;
constexpr size_t kFirstColour = 9;
constexpr size_t kValue = 14;

ElementPage::Kind NeedleKind()
{
    ElementPage::Kind k = ElementPage::KindOf(QStringLiteral("Needle"), &UserTridomo::Needles, &UserTridomo::NeedleID,
                                              &UserTridomo::SetNeedleID, &UserTridomo::AddNeedle);
    k.defaultsWord = QStringLiteral("Needle");
    return k;
}

// A scale limit as a slider end; none beyond the slider's whole numbers.
std::optional<int> SliderEnd(double limit)
{
    if (!std::isfinite(limit) || std::fabs(limit) > std::numeric_limits<int>::max() / 2.0)
        return std::nullopt;
    return GaugeSizing::RoundEven(limit);
}

}  // namespace

NeedlePage::NeedlePage(frmTest& main, QWidget* parent) : ElementPage(main, NeedleKind(), parent)
{
    Label(QStringLiteral("ScaleID"), 240, 1200);
    txtNeedleScaleID = Box(1200, 1200);
    chkNeedle[0] = CheckBox(QStringLiteral("NeedleOn"), 240, 1560);
    chkNeedle[1] = CheckBox(QStringLiteral("NeedleDigital"), 3480, 1920);
    const char* labels[16] = {"NeedleLength",          "NeedleWidth",         "NeedleBase",
                              "NeedleNormal",          "NeedleDigitalX",      "NeedleDigitalY",
                              "NeedleDigitalDecimals", "NeedleDigitalFontID", "NeedleImage",
                              "NeedleColor",           "NeedleDigitalColor",  "NeedleDigitalBackColor",
                              "NeedleShape",           "NeedleStyle",         "NeedleValue",
                              "NeedleScalar"};
    // Left column: boxes 0 to 9; right column: 10 to 15.
    for (size_t i = 0; i < 16; ++i) {
        const bool left = i < 10;
        const int row = left ? static_cast<int>(i) : static_cast<int>(i) - 9;
        const int y = 1920 + 330 * row;
        Label(QString::fromLatin1(labels[i]), left ? 240 : 3480, y);
        const bool colour = i >= kFirstColour && i < kFirstColour + 3;
        txtNeedle[i] = Box(left ? 2400 : 6360, y, colour ? kColourBoxTwips : 855);
    }
    txtNeedle[12]->setEnabled(false);
    txtNeedle[13]->setEnabled(false);
    cmdBrowseNeedleImage = new QPushButton(QStringLiteral("....."), this);
    Place(cmdBrowseNeedleImage, 3300, 1920 + 330 * 8, 435);
    for (size_t i = 0; i < 3; ++i) {
        clrNeedle[i] = new ColourSwatch(this);
        const size_t box = kFirstColour + i;
        Place(clrNeedle[i], i == 0 ? 2040 : 6000, i == 0 ? 1920 + 330 * 9 : 1920 + 330 * static_cast<int>(box - 9));
        clrNeedle[i]->onChosen = [this, i, box](int32_t colour) {
            // Only the needle's own colour is written at once; the readout's
            // colours reach the needle with the next store.
            if (i == 0 && Gauge().Needles() > 0)
                Gauge().SetNeedleColor(colour);
            txtNeedle[box]->setText(QString::number(colour));
        };
        connect(txtNeedle[box], &QLineEdit::textChanged, this, [this, i] { ColourBoxChanged(i); });
    }
    cmdApply->setObjectName(QStringLiteral("SaveNeedles"));
    sldNeedle = new QSlider(Qt::Horizontal, this);
    UnderFrame(sldNeedle);
    sldNeedle->setRange(-1000, 1000);

    WatchIndexBox(txtNeedleScaleID, &UserTridomo::Scales, [this](int16_t scale) {
        if (Gauge().Needles() > 0)
            Gauge().SetNeedleScaleID(scale);
    });
    connect(sldNeedle, &QSlider::valueChanged, this, &NeedlePage::SliderChanged);
    SliderFollowsBox(txtNeedle[kValue], sldNeedle, [this] { valueGiven_ = true; });
    // The readout's font is stored with the whole page as it is typed.
    connect(txtNeedle[7], &QLineEdit::textEdited, this, [this] { Store(); });
    connect(cmdBrowseNeedleImage, &QPushButton::clicked, this, [this] {
        Browse(txtNeedle[kImage], [this](const QString& path) {
            if (Gauge().Needles() > 0)
                Gauge().SetNeedleImage(path);
        });
    });
}

void NeedlePage::ColourBoxChanged(size_t row)
{
    const std::optional<int32_t> colour = NumberBox::Int32(txtNeedle[kFirstColour + row]->text());
    if (colour)
        clrNeedle[row]->SetColour(*colour == -1 ? 255 : *colour);
}

void NeedlePage::SliderChanged(int value)
{
    if (Gauge().Needles() <= 0)
        return;
    valueGiven_ = true;
    try {
        Gauge().SetNeedleValue(value);
    } catch (const RuntimeError&) {
        // A needle the selector does not name moves nothing.
        return;
    }
    txtNeedle[kValue]->setText(QString::number(value));
}

void NeedlePage::LoadFields(UserTridomo& g)
{
    txtNeedleScaleID->setText(QString::number(g.NeedleScaleID()));
    clrNeedle[0]->SetColour(g.NeedleColor());
    txtNeedle[0]->setText(NumberBox::Text(g.NeedleLength()));
    txtNeedle[1]->setText(NumberBox::Text(g.NeedleWidth()));
    txtNeedle[2]->setText(NumberBox::Text(g.NeedleBase()));
    txtNeedle[3]->setText(QString::number(g.NeedleNormal()));
    txtNeedle[4]->setText(NumberBox::Text(g.NeedleDigitalX()));
    txtNeedle[5]->setText(NumberBox::Text(g.NeedleDigitalY()));
    txtNeedle[6]->setText(QString::number(g.NeedleDigitalDecimals()));
    txtNeedle[7]->setText(QString::number(g.NeedleDigitalFontID()));
    txtNeedle[kImage]->setText(PictureFields::PlainName(g.NeedleImage()));
    txtNeedle[9]->setText(QString::number(g.NeedleColor()));
    txtNeedle[10]->setText(QString::number(g.NeedleDigitalColor()));
    txtNeedle[11]->setText(QString::number(g.NeedleDigitalBackColor()));
    txtNeedle[12]->setText(g.NeedleShape());
    txtNeedle[13]->setText(QString::number(g.NeedleStyle()));
    txtNeedle[kValue]->setText(NumberBox::Text(g.NeedleValue() * Degrees::kPerRadian));
    txtNeedle[15]->setText(NumberBox::Text(g.NeedleScalar()));
    chkNeedle[0]->setChecked(g.NeedleOn());
    chkNeedle[1]->setChecked(g.NeedleDigital());

    // The slider spans the needle's scale; showing it moves no needle.
    const QSignalBlocker block(sldNeedle);
    sldNeedle->setRange(-1000, 1000);
    const int16_t scale = g.NeedleScaleID();
    if (scale >= 0 && scale < g.Scales()) {
        g.SetScaleID(scale);
        if (const std::optional<int> high = SliderEnd(g.ScaleMaxValue()))
            sldNeedle->setMaximum(*high);
        if (const std::optional<int> low = SliderEnd(g.ScaleMinValue()))
            sldNeedle->setMinimum(*low);
    }
    sldNeedle->setSingleStep(1);
    valueGiven_ = false;
}

QWidget* NeedlePage::BadField(const UserTridomo& /*gauge*/) const
{
    if (const std::optional<QWidget*> verdict = CountAndIdVerdict())
        return *verdict;
    for (size_t i : {0U, 1U, 2U, 4U, 5U, 15U})
        if (!NumberBox::Real(txtNeedle[i]->text()))
            return txtNeedle[i];
    for (size_t i : {3U, 6U, 7U, 13U})
        if (!NumberBox::Int16(txtNeedle[i]->text()))
            return txtNeedle[i];
    for (size_t i : {9U, 10U, 11U})
        if (!NumberBox::Int32(txtNeedle[i]->text()))
            return txtNeedle[i];
    if (valueGiven_ && !NumberBox::Real(txtNeedle[kValue]->text()))
        return txtNeedle[kValue];
    return nullptr;
}

void NeedlePage::StoreFields(UserTridomo& g)
{
    if (!StoreIdThenCount(g, &UserTridomo::SetNeedles))
        return;
    g.SetNeedleLength(*NumberBox::Real(txtNeedle[0]->text()));
    g.SetNeedleWidth(*NumberBox::Real(txtNeedle[1]->text()));
    g.SetNeedleBase(*NumberBox::Real(txtNeedle[2]->text()));
    g.SetNeedleNormal(*NumberBox::Int16(txtNeedle[3]->text()));
    g.SetNeedleDigitalX(*NumberBox::Real(txtNeedle[4]->text()));
    g.SetNeedleDigitalY(*NumberBox::Real(txtNeedle[5]->text()));
    g.SetNeedleDigitalDecimals(*NumberBox::Int16(txtNeedle[6]->text()));
    g.SetNeedleDigitalFontID(*NumberBox::Int16(txtNeedle[7]->text()));
    const QString name = PictureFields::PlainName(txtNeedle[kImage]->text());
    g.SetNeedleImage(name.isEmpty() ? QString() : g.BitmapPath() + QLatin1Char('\\') + name);
    g.SetNeedleColor(*NumberBox::Int32(txtNeedle[9]->text()));
    g.SetNeedleDigitalColor(*NumberBox::Int32(txtNeedle[10]->text()));
    g.SetNeedleDigitalBackColor(*NumberBox::Int32(txtNeedle[11]->text()));
    g.SetNeedleShape(txtNeedle[12]->text());
    g.SetNeedleStyle(*NumberBox::Int16(txtNeedle[13]->text()));
    if (valueGiven_)
        g.SetNeedleValue(*NumberBox::Real(txtNeedle[kValue]->text()));
    g.SetNeedleScalar(*NumberBox::Real(txtNeedle[15]->text()));
    g.SetNeedleOn(chkNeedle[0]->isChecked());
    g.SetNeedleDigital(chkNeedle[1]->isChecked());
}
