#include "editor/edit/BugPage.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include "editor/core/Degrees.h"
#include "editor/core/GaugeSizing.h"
#include "editor/core/IndexCheck.h"
#include "editor/edit/ColourSwatch.h"
#include "editor/edit/PictureFields.h"
#include "tridomo/control/UserTridomo.h"

namespace {

constexpr size_t kImage = 4;
constexpr size_t kColour = 5;
constexpr size_t kValue = 6;

ElementPage::Kind BugKind()
{
    ElementPage::Kind k = ElementPage::KindOf(QStringLiteral("Bug"), &UserTridomo::Bugs, &UserTridomo::BugID,
                                              &UserTridomo::SetBugID, &UserTridomo::AddBug);
    k.defaultsWord = QStringLiteral("Bug");
    return k;
}

std::optional<int> SliderEnd(double limit)
{
    if (!std::isfinite(limit) || std::fabs(limit) > 1e9)
        return std::nullopt;
    return GaugeSizing::RoundEven(limit);
}

}  // namespace

BugPage::BugPage(frmTest& main, QWidget* parent) : ElementPage(main, BugKind(), parent)
{
    Label(QStringLiteral("ScaleID"), 240, 1320);
    txtBugScaleID = Box(1200, 1320);
    Label(QStringLiteral("TicID"), 240, 1680);
    txtBugTicID = Box(1200, 1680);
    chkBug = CheckBox(QStringLiteral("BugOn"), 360, 2400);
    struct Row {
        const char* label;
        int labelX, x, y;
    };
    const Row rows[7] = {{"BugLength", 240, 2040, 2760}, {"BugWidth", 240, 2040, 3120}, {"BugBase", 240, 2040, 3480},
                         {"BugNormal", 240, 2040, 3840}, {"BugImage", 240, 2040, 4200}, {"BugColor", 240, 2040, 4560},
                         {"BugValue", 3240, 4920, 2760}};
    for (size_t i = 0; i < 7; ++i) {
        Label(QString::fromLatin1(rows[i].label), rows[i].labelX, rows[i].y);
        txtBug[i] = Box(rows[i].x, rows[i].y, i == kImage ? 1150 : i == kColour ? kColourBoxTwips : 855);
    }
    clrBug = new ColourSwatch(this);
    Place(clrBug, 1680, 4560);
    clrBug->onChosen = [this](int32_t colour) {
        if (SelectShown())
            Gauge().SetBugColor(colour);
        txtBug[kColour]->setText(QString::number(colour));
    };
    cmdBrowseBugImage = new QPushButton(QStringLiteral("....."), this);
    Place(cmdBrowseBugImage, 3240, 4200, 435);
    cmdApply->setObjectName(QStringLiteral("SaveBugs"));
    sldBug = new QSlider(Qt::Horizontal, this);
    UnderFrame(sldBug);
    sldBug->setRange(-1000, 1000);

    WatchIndexBox(txtBugScaleID, &UserTridomo::Scales, [this](int16_t scale) {
        if (SelectShown())
            Gauge().SetBugScaleID(scale);
    });
    WatchIndexBox(txtBugTicID, &UserTridomo::tics, [this](int16_t tic) {
        if (SelectShown())
            Gauge().SetBugTicID(tic);
    });
    connect(sldBug, &QSlider::valueChanged, this, &BugPage::SliderChanged);
    SliderFollowsBox(txtBug[kValue], sldBug, [this] { valueGiven_ = true; });
    connect(cmdBrowseBugImage, &QPushButton::clicked, this, [this] {
        Browse(txtBug[kImage], [this](const QString& path) {
            if (SelectShown())
                Gauge().SetBugImage(path);
        });
    });
}

void BugPage::SliderChanged(int position)
{
    if (!SelectShown())
        return;
    const std::pair<int, int> tic = ticSliders ? ticSliders() : std::pair<int, int>{0, 0};
    Gauge().SetBugOrthoValue(360.0 - tic.second - tic.first);
    valueGiven_ = true;
    txtBug[kValue]->setText(QString::number(position));
}

void BugPage::LoadFields(UserTridomo& g)
{
    txtBugScaleID->setText(QString::number(g.BugScaleID()));
    txtBugTicID->setText(QString::number(g.BugTicID()));
    SelectShown();
    txtBug[0]->setText(NumberBox::Text(g.BugLength()));
    txtBug[1]->setText(NumberBox::Text(g.BugWidth()));
    txtBug[2]->setText(NumberBox::Text(g.BugBase()));
    txtBug[3]->setText(QString::number(g.BugNormal()));
    txtBug[kImage]->setText(PictureFields::PlainName(g.BugImage()));
    clrBug->SetColour(g.BugColor());
    txtBug[kColour]->setText(QString::number(g.BugColor()));
    txtBug[kValue]->setText(NumberBox::Text(g.BugValue() * Degrees::kPerRadian));
    chkBug->setChecked(g.BugOn());

    const QSignalBlocker block(sldBug);
    sldBug->setRange(-1000, 1000);
    const int16_t scale = g.BugScaleID();
    if (scale >= 0 && scale < g.Scales()) {
        g.SetScaleID(scale);
        const std::optional<int> high = SliderEnd(g.ScaleMaxValue());
        const std::optional<int> low = SliderEnd(g.ScaleMinValue());
        if (high && low)
            sldBug->setRange(std::min(*low, *high), std::max(*low, *high));
    }
    valueGiven_ = false;
}

QWidget* BugPage::BadField(const UserTridomo& g) const
{
    if (g.Bugs() <= 0)
        return nullptr;
    if (const std::optional<QWidget*> verdict = CountAndIdVerdict())
        return *verdict;
    for (size_t i : {0U, 1U, 2U})
        if (!NumberBox::Real(txtBug[i]->text()))
            return txtBug[i];
    if (!NumberBox::Int16(txtBug[3]->text()))
        return txtBug[3];
    if (!NumberBox::Int32(txtBug[kColour]->text()))
        return txtBug[kColour];
    if (valueGiven_ && !NumberBox::Real(txtBug[kValue]->text()))
        return txtBug[kValue];
    return nullptr;
}

void BugPage::StoreFields(UserTridomo& g)
{
    if (!StoreIdThenCount(g, &UserTridomo::SetBugs))
        return;
    g.SetBugLength(*NumberBox::Real(txtBug[0]->text()));
    g.SetBugWidth(*NumberBox::Real(txtBug[1]->text()));
    g.SetBugBase(*NumberBox::Real(txtBug[2]->text()));
    g.SetBugNormal(*NumberBox::Int16(txtBug[3]->text()));
    const QString name = PictureFields::PlainName(txtBug[kImage]->text());
    g.SetBugImage(name.isEmpty() ? QString() : g.BitmapPath() + QLatin1Char('\\') + name);
    // The number box decides the colour here, not the swatch.
    g.SetBugColor(*NumberBox::Int32(txtBug[kColour]->text()));
    if (valueGiven_)
        g.SetBugValue(*NumberBox::Real(txtBug[kValue]->text()));
    g.SetBugOn(chkBug->isChecked());
}
