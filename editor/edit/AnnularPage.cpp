#include "editor/edit/AnnularPage.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include "editor/core/Degrees.h"
#include "editor/core/IndexCheck.h"
#include "editor/edit/ColourSwatch.h"
#include "tridomo/control/UserTridomo.h"

namespace {

constexpr size_t kColour = 7;
constexpr size_t kValue = 8;

ElementPage::Kind AnnularKind()
{
    ElementPage::Kind k =
        ElementPage::KindOf(QStringLiteral("Annular"), &UserTridomo::Annulars, &UserTridomo::AnnularID,
                            &UserTridomo::SetAnnularID, &UserTridomo::AddAnnular);
    k.defaultsWord = QStringLiteral("Annular");
    k.savesOnApply = false;
    return k;
}

}  // namespace

AnnularPage::AnnularPage(frmTest& main, QWidget* parent) : ElementPage(main, AnnularKind(), parent)
{
    Label(QStringLiteral("Scale ID"), 240, 1320);
    txtAnnularScaleID = Box(1200, 1320);
    chkAnnular = CheckBox(QStringLiteral("AnnularOn"), 240, 1800);
    const char* labels[9] = {"AnnularInnerRadius", "AnnularOuterRadius", "AnnularStartValue",
                             "AnnularStopValue",   "AnnularFloatOffset", "AnnularNormal",
                             "AnnularOffset",      "AnnularColor",       "AnnularValue"};
    for (size_t i = 0; i < 9; ++i) {
        const bool value = i == kValue;
        const int y = value ? 1800 : 2280 + 360 * static_cast<int>(i);
        Label(QString::fromLatin1(labels[i]), value ? 3600 : 240, y);
        txtAnnular[i] = Box(value ? 5280 : 2400, y, i == kColour ? kColourBoxTwips : 855);
        connect(txtAnnular[i], &QLineEdit::textChanged, this, [this, i] { BoxChanged(i); });
    }
    clrAnnular = new ColourSwatch(this);
    Place(clrAnnular, 2040, 2280 + 360 * 7);
    clrAnnular->onChosen = [this](int32_t colour) {
        if (SelectShown())
            Gauge().SetAnnularColor(colour);
        txtAnnular[kColour]->setText(QString::number(colour));
    };
    cmdApply->setObjectName(QStringLiteral("SaveAnnulars"));
    sldAnnular = new QSlider(Qt::Horizontal, this);
    sldAnnular2 = new QSlider(Qt::Horizontal, this);
    UnderFrame(sldAnnular, true);
    UnderFrame(sldAnnular2);
    sldAnnular->setRange(0, 360);
    sldAnnular2->setRange(-500, 500);

    WatchIndexBox(txtAnnularScaleID, &UserTridomo::Scales, [this](int16_t scale) {
        if (SelectShown())
            Gauge().SetAnnularScaleID(scale);
    });
    connect(sldAnnular, &QSlider::valueChanged, this, &AnnularPage::SliderChanged);
    connect(sldAnnular2, &QSlider::actionTriggered, this, [this] { sldAnnular2_Click(sldAnnular2->sliderPosition()); });
    SliderFollowsBox(txtAnnular[kValue], sldAnnular);
}

void AnnularPage::BoxChanged(size_t index)
{
    if (index == kColour)
        if (const std::optional<int32_t> colour = NumberBox::Int32(txtAnnular[kColour]->text()))
            clrAnnular->SetColour(*colour);
    // The band is built again from its members at the next frame.
    if (SelectShown())
        Gauge().SetAnnularFlag(true);
}

void AnnularPage::SliderChanged(int value)
{
    if (!SelectShown())
        return;
    Gauge().SetAnnularValue(value);
    txtAnnular[kValue]->setText(QString::number(value));
}

void AnnularPage::sldAnnular2_Click(int position)
{
    if (Gauge().Annulars() <= 0)
        return;
    ForEveryElement([this, position](UserTridomo& g) {
        g.SetAnnularOrthoValue(position);
        g.SetAnnularFlag(true);
    });
    txtAnnular[kValue]->setText(QString::number(position));
}

void AnnularPage::LoadFields(UserTridomo& g)
{
    txtAnnularScaleID->setText(QString::number(g.AnnularScaleID()));
    SelectShown();
    clrAnnular->SetColour(g.AnnularColor());
    txtAnnular[kColour]->setText(QString::number(g.AnnularColor()));
    txtAnnular[0]->setText(NumberBox::Text(g.AnnularInnerRadius()));
    txtAnnular[1]->setText(NumberBox::Text(g.AnnularOuterRadius()));
    txtAnnular[2]->setText(NumberBox::Text(g.AnnularStartValue()));
    txtAnnular[3]->setText(NumberBox::Text(g.AnnularStopValue()));
    txtAnnular[4]->setText(NumberBox::Text(g.AnnularFloatOffset() * Degrees::kPerRadian));
    txtAnnular[5]->setText(QString::number(g.AnnularNormal()));
    txtAnnular[6]->setText(NumberBox::Text(g.AnnularOffset()));
    chkAnnular->setChecked(g.AnnularOn());
}

QWidget* AnnularPage::BadField(const UserTridomo& g) const
{
    if (g.Annulars() <= 0)
        return nullptr;
    if (const std::optional<QWidget*> verdict = CountAndIdVerdict())
        return *verdict;
    for (size_t i : {0U, 1U, 2U, 3U, 4U})
        if (!NumberBox::Real(txtAnnular[i]->text()))
            return txtAnnular[i];
    if (!NumberBox::Int16(txtAnnular[5]->text()))
        return txtAnnular[5];
    if (!NumberBox::Single(txtAnnular[6]->text()))
        return txtAnnular[6];
    return nullptr;
}

void AnnularPage::StoreFields(UserTridomo& g)
{
    if (!StoreIdThenCount(g, &UserTridomo::SetAnnulars))
        return;
    g.SetAnnularColor(clrAnnular->Colour());
    g.SetAnnularInnerRadius(*NumberBox::Real(txtAnnular[0]->text()));
    g.SetAnnularOuterRadius(*NumberBox::Real(txtAnnular[1]->text()));
    g.SetAnnularStartValue(*NumberBox::Real(txtAnnular[2]->text()));
    g.SetAnnularStopValue(*NumberBox::Real(txtAnnular[3]->text()));
    g.SetAnnularFloatOffset(*NumberBox::Real(txtAnnular[4]->text()) * Degrees::kRadiansPer);
    g.SetAnnularNormal(*NumberBox::Int16(txtAnnular[5]->text()));
    g.SetAnnularOffset(*NumberBox::Single(txtAnnular[6]->text()));
    g.SetAnnularOn(chkAnnular->isChecked());
}
