#include "editor/edit/GeneralPage.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include "common/paths/Names.h"
#include "editor/core/GaugeSizing.h"
#include "editor/core/IndexCheck.h"
#include "editor/window/frmTest.h"
#include "tridomo/control/UserTridomo.h"

namespace {

constexpr int kMaxSidePixels = 700;

}  // namespace

GeneralPage::GeneralPage(frmTest& main, QWidget* parent) : EditPage(main, QStringLiteral(" Global"), false, parent)
{
    txtHeight = Named(QStringLiteral("txtHeight"), QStringLiteral("Gauge Height"), 360);
    txtWidth = Named(QStringLiteral("txtWidth"), QStringLiteral("Gauge Width"), 720);
    txtFamily = Named(QStringLiteral("txtFamily"), QStringLiteral("Aircraft Family"), 1200);
    txtAcftType = Named(QStringLiteral("txtAcftType"), QStringLiteral("AircraftType"), 1560);
    txtGaugeName = Named(QStringLiteral("txtGaugeName"), QStringLiteral("Gauge Name"), 1920);
    Label(QStringLiteral("Advanced"), 240, 2400);
    txtCapDraworder = Named(QStringLiteral("txtCapDraworder"), QStringLiteral("CaptionDraworder"), 2760);
    txtIcoDraworder = Named(QStringLiteral("txtIcoDraworder"), QStringLiteral("IconDraworder"), 3120);
    txtFOV = Named(QStringLiteral("txtFOV"), QStringLiteral("GaugeFieldOfView"), 3480);
    txtInflate = Named(QStringLiteral("txtInflate"), QStringLiteral("InflateLinScale"), 3840);
    txtQuadsize = Named(QStringLiteral("txtQuadsize"), QStringLiteral("QuadSize"), 4200);
    txtFontRes = Named(QStringLiteral("txtFontRes"), QStringLiteral("RelativeResolution"), 4560);
    chkAspect = new QCheckBox(QStringLiteral("Keep aspect ratio"), this);
    chkAspect->setEnabled(false);
    Place(chkAspect, 240, 4980);
    cmdApply->setObjectName(QStringLiteral("Command19"));

    sldGHeight = new QSlider(Qt::Vertical, this);
    sldGWidth = new QSlider(Qt::Horizontal, this);
    for (QSlider* s : {sldGHeight, sldGWidth})
        s->setRange(0, kMaxSidePixels);
    sldGHeight->setInvertedAppearance(true);
    UnderFrame(sldGWidth);
    RightOfFrame(sldGHeight);

    connect(sldGHeight, &QSlider::valueChanged, this, [this] { SizeChanged(true); });
    connect(sldGWidth, &QSlider::valueChanged, this, [this] { SizeChanged(false); });
    connect(txtHeight, &QLineEdit::textEdited, this, [this] { SizeTyped(txtHeight, sldGHeight); });
    connect(txtWidth, &QLineEdit::textEdited, this, [this] { SizeTyped(txtWidth, sldGWidth); });
}

QLineEdit* GeneralPage::Named(const QString& name, const QString& label, int yTwips)
{
    Label(label, 240, yTwips);
    QLineEdit* box = Box(2400, yTwips, 2400);
    // Until the page is first shown each box shows its own name.
    box->setObjectName(name);
    box->setText(name);
    return box;
}

void GeneralPage::Load()
{
    const UserTridomo& g = Gauge();
    txtFamily->setText(g.Family());
    txtAcftType->setText(g.AircraftType());
    txtGaugeName->setText(g.GaugeName());
    txtCapDraworder->setText(QString::number(g.CaptionDrawOrder()));
    txtIcoDraworder->setText(QString::number(g.IconDrawOrder()));
    txtFOV->setText(NumberBox::Text(g.GaugeFieldOfView()));
    txtInflate->setText(NumberBox::Text(g.InflateLinScale()));
    txtQuadsize->setText(NumberBox::Text(g.QuadSize()));
    txtFontRes->setText(NumberBox::Text(g.RelativeResolution()));
    sldGHeight->setValue(GaugeSizing::RoundEven(Main().ControlHeightTwips() / GaugeSizing::kTwipsPerPixel));
    sldGWidth->setValue(GaugeSizing::RoundEven(Main().ControlWidthTwips() / GaugeSizing::kTwipsPerPixel));
    // A slider that kept its value ran no handler: the boxes still show the size.
    txtHeight->setText(NumberBox::Text(Main().ControlHeightTwips() / GaugeSizing::kTwipsPerPixel));
    txtWidth->setText(NumberBox::Text(Main().ControlWidthTwips() / GaugeSizing::kTwipsPerPixel));
}

void GeneralPage::SizeChanged(bool height)
{
    // A width of 0 has no ratio: the control keeps the one it had.
    if (sldGWidth->value() > 0)
        Gauge().SetAspectRatio(static_cast<float>(sldGHeight->value()) / static_cast<float>(sldGWidth->value()));
    // Only the slider's own side changes.
    const float twips = static_cast<float>((height ? sldGHeight : sldGWidth)->value()) * GaugeSizing::kTwipsPerPixel;
    if (height)
        Main().SizeControl(twips, Main().ControlWidthTwips());
    else
        Main().SizeControl(Main().ControlHeightTwips(), twips);
    (height ? txtHeight : txtWidth)->setText(NumberBox::Text(twips / GaugeSizing::kTwipsPerPixel));
}

void GeneralPage::SizeTyped(QLineEdit* box, QSlider* slider)
{
    // Beyond the slider's range the slider stops at its end.
    if (const std::optional<double> v = NumberBox::Real(box->text()))
        slider->setValue(GaugeSizing::RoundEven(std::clamp(*v, -1.0, kMaxSidePixels + 1.0)));
}

QWidget* GeneralPage::BadField(const UserTridomo& /*gauge*/) const
{
    // The family names the gauge's image folder below GBmp.
    if (!txtFamily->text().isEmpty() && !IsFolderName(txtFamily->text()))
        return txtFamily;
    for (QLineEdit* box : {txtCapDraworder, txtIcoDraworder})
        if (!NumberBox::Int16(box->text()))
            return box;
    for (QLineEdit* box : {txtFOV, txtInflate, txtQuadsize, txtFontRes})
        if (!NumberBox::Single(box->text()))
            return box;
    return nullptr;
}

QString GeneralPage::FaultText(const QWidget* bad) const
{
    if (bad == txtFamily)
        return QStringLiteral("\"%1\" is not a plain family name.").arg(txtFamily->text());
    return EditPage::FaultText(bad);
}

void GeneralPage::StoreFields(UserTridomo& g)
{
    g.SetFamily(txtFamily->text());
    g.SetAircraftType(txtAcftType->text());
    g.SetGaugeName(txtGaugeName->text());
    g.SetCaptionDrawOrder(*NumberBox::Int16(txtCapDraworder->text()));
    g.SetIconDrawOrder(*NumberBox::Int16(txtIcoDraworder->text()));
    g.SetGaugeFieldOfView(*NumberBox::Single(txtFOV->text()));
    g.SetInflateLinScale(*NumberBox::Single(txtInflate->text()));
    g.SetQuadSize(*NumberBox::Single(txtQuadsize->text()));
    g.SetRelativeResolution(*NumberBox::Single(txtFontRes->text()));
    Main().SizeControl(static_cast<float>(sldGHeight->value()) * GaugeSizing::kTwipsPerPixel,
                       static_cast<float>(sldGWidth->value()) * GaugeSizing::kTwipsPerPixel);
}
