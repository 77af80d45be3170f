#include "editor/edit/IconPage.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include "common/classic/RuntimeError.h"
#include "editor/core/Degrees.h"
#include "editor/core/GaugeSizing.h"
#include "editor/core/IndexCheck.h"
#include "editor/edit/ColourSwatch.h"
#include "editor/edit/PictureFields.h"
#include "tridomo/control/UserTridomo.h"

namespace {

constexpr double kSliderSteps = 20.0;  // a slider step is 0.05 gauge units

ElementPage::Kind IconKind()
{
    ElementPage::Kind k = ElementPage::KindOf(QStringLiteral("Icon"), &UserTridomo::Icons, &UserTridomo::IconID,
                                              &UserTridomo::SetIconID, &UserTridomo::AddIcon);
    k.defaultsWord = QStringLiteral("Icon");
    k.idEditable = true;
    return k;
}

int SliderPosition(double value, int sign)
{
    return GaugeSizing::RoundEven(std::clamp(sign * value * kSliderSteps, -1e6, 1e6));
}

}  // namespace

IconPage::IconPage(frmTest& main, QWidget* parent) : ElementPage(main, IconKind(), parent)
{
    Label(QStringLiteral("X"), 240, 1320);
    txtIconX = Box(1200, 1320);
    Label(QStringLiteral("Y"), 240, 1680);
    txtIconY = Box(1200, 1680);
    chkIcon = CheckBox(QStringLiteral("IconOn"), 360, 2280);
    const char* labels[6] = {"IconHeight", "IconWidth", "IconColor", "IconOpacity", "IconImage", "Value"};
    for (int i = 0; i < 6; ++i) {
        Label(QString::fromLatin1(labels[i]), 240, 2640 + 360 * i);
        txtIcon[static_cast<size_t>(i)] = Box(2040, 2640 + 360 * i, i == 4 ? 1000 : i == 2 ? kColourBoxTwips : 855);
    }
    clrIcon = new ColourSwatch(this);
    Place(clrIcon, 1680, 3360);
    cmdBrowseIconImage = new QPushButton(QStringLiteral("....."), this);
    Place(cmdBrowseIconImage, 3120, 4080, 435);
    cmdApply->setObjectName(QStringLiteral("SaveIcons"));
    sldIconX = new QSlider(Qt::Horizontal, this);
    sldIconY = new QSlider(Qt::Vertical, this);
    for (QSlider* s : {sldIconX, sldIconY})
        s->setRange(-500, 500);
    sldIconY->setInvertedAppearance(true);  // the minimum at the top
    UnderFrame(sldIconX);
    RightOfFrame(sldIconY);

    // The Y slider counts the other way from the gauge's Y.
    connect(sldIconX, &QSlider::valueChanged, this,
            [this](int position) { SliderMoved(position, 1, txtIconX, Axis::X); });
    connect(sldIconY, &QSlider::valueChanged, this,
            [this](int position) { SliderMoved(position, -1, txtIconY, Axis::Y); });
    connect(txtIconX, &QLineEdit::textEdited, this, [this] { PositionTyped(txtIconX, sldIconX, 1); });
    connect(txtIconY, &QLineEdit::textEdited, this, [this] { PositionTyped(txtIconY, sldIconY, -1); });
    // The angle turns the icon while it is typed.
    connect(txtIcon[5], &QLineEdit::textEdited, this, [this] { Store(); });
    // The render loop selects icon 0 before every frame: each change selects
    // the shown icon again.
    clrIcon->onChosen = [this](int32_t colour) {
        if (!SelectShown())
            return;
        Gauge().SetIconColor(colour);
        txtIcon[2]->setText(QString::number(colour));
    };
    connect(cmdBrowseIconImage, &QPushButton::clicked, this, [this] {
        Browse(txtIcon[4], [this](const QString& path) {
            if (SelectShown())
                Gauge().SetIconImage(path);
        });
    });
}

void IconPage::SliderMoved(int position, int sign, QLineEdit* box, Axis axis)
{
    if (Gauge().Icons() <= 0 || !SelectShown())
        return;
    const double v = sign * position / kSliderSteps;
    if (axis == Axis::X)
        Gauge().SetIconX(v);
    else
        Gauge().SetIconY(v);
    box->setText(NumberBox::Text(v));
    Gauge().SetIconFlag(true);
}

void IconPage::PositionTyped(QLineEdit* box, QSlider* slider, int sign)
{
    if (const std::optional<double> v = NumberBox::Real(box->text()))
        slider->setValue(SliderPosition(*v, sign));
}

void IconPage::LoadFields(UserTridomo& g)
{
    txtIcon[0]->setText(NumberBox::Text(g.IconHeight()));
    txtIcon[1]->setText(NumberBox::Text(g.IconWidth()));
    clrIcon->SetColour(g.IconColor());
    txtIcon[2]->setText(QString::number(g.IconColor()));
    txtIcon[3]->setText(QString::number(g.IconOpacity()));
    txtIcon[4]->setText(PictureFields::PlainName(g.IconImage()));
    txtIcon[5]->setText(NumberBox::Text(g.IconValue() * Degrees::kPerRadian));
    chkIcon->setChecked(g.IconOn());
    // Showing an icon must not round its place to the sliders' steps.
    const double x = g.IconX();
    const double y = g.IconY();
    {
        const QSignalBlocker bx(sldIconX);
        const QSignalBlocker by(sldIconY);
        sldIconX->setValue(SliderPosition(x, 1));
        sldIconY->setValue(SliderPosition(y, -1));
    }
    txtIconX->setText(NumberBox::Text(x));
    txtIconY->setText(NumberBox::Text(y));
}

QWidget* IconPage::BadField(const UserTridomo& /*gauge*/) const
{
    if (const std::optional<QWidget*> verdict = CountAndIdVerdict())
        return *verdict;
    if (!NumberBox::Real(txtIcon[0]->text()))
        return txtIcon[0];
    if (!NumberBox::Real(txtIcon[1]->text()))
        return txtIcon[1];
    if (!NumberBox::Int32(txtIcon[3]->text()))
        return txtIcon[3];
    if (!NumberBox::Real(txtIcon[5]->text()))
        return txtIcon[5];
    return nullptr;
}

void IconPage::StoreFields(UserTridomo& g)
{
    if (!StoreCountThenId(g, &UserTridomo::SetIcons))
        return;
    g.SetIconHeight(*NumberBox::Real(txtIcon[0]->text()));
    g.SetIconWidth(*NumberBox::Real(txtIcon[1]->text()));
    g.SetIconColor(clrIcon->Colour());
    g.SetIconOpacity(*NumberBox::Int32(txtIcon[3]->text()));
    const QString name = PictureFields::PlainName(txtIcon[4]->text());
    g.SetIconImage(name.isEmpty() ? QString() : g.BitmapPath() + QLatin1Char('\\') + name);
    g.SetIconValue(*NumberBox::Real(txtIcon[5]->text()));
    g.SetIconOn(chkIcon->isChecked());
}
