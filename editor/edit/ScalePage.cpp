#include "editor/edit/ScalePage.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include "editor/core/Degrees.h"
#include "editor/core/IndexCheck.h"
#include "editor/edit/PositionSliders.h"
#include "tridomo/control/UserTridomo.h"

namespace {

ElementPage::Kind ScaleKind()
{
    ElementPage::Kind k = ElementPage::KindOf(QStringLiteral("Scale"), &UserTridomo::Scales, &UserTridomo::ScaleID,
                                              &UserTridomo::SetScaleID, &UserTridomo::AddScale);
    return k;
}

}  // namespace

ScalePage::ScalePage(frmTest& main, QWidget* parent) : ElementPage(main, ScaleKind(), parent)
{
    Label(QStringLiteral("X"), 240, 1320);
    txtScaleX = Box(1200, 1320);
    Label(QStringLiteral("Y"), 240, 1680);
    txtScaleY = Box(1200, 1680);
    const char* checks[4] = {"ScaleOn", "ScaleClipAnnular", "ScaleClipTic", "ScaleClipNeedle"};
    for (int i = 0; i < 4; ++i)
        chkScale[static_cast<size_t>(i)] =
            CheckBox(QString::fromLatin1(checks[i]), i == 0 ? 360 : 4200, i == 0 ? 2040 : 2400 + 360 * (i - 1));
    const char* labels[9] = {"ScaleMinValue", "ScaleMaxValue",  "ScaleStartAngle", "ScaleStopAngle", "ScaleDirection",
                             "ScaleRelSize",  "ScaleDrawOrder", "ScaleClipMin",    "ScaleClipMax"};
    for (int i = 0; i < 9; ++i) {
        Label(QString::fromLatin1(labels[i]), 240, 2400 + 330 * i);
        txtScale[static_cast<size_t>(i)] = Box(1800, 2400 + 330 * i, 2160);
    }
    cmdApply->setObjectName(QStringLiteral("SaveScales"));

    PositionSliders::Members m;
    m.select = [this] { return SelectShownScale(); };
    m.setX = [this](double x) { Gauge().SetScaleOriginX(static_cast<float>(x)); };
    m.setY = [this](double y) { Gauge().SetScaleOriginY(static_cast<float>(y)); };
    m.xText = [this] { return NumberBox::Text(Gauge().ScaleOriginX()); };
    m.yText = [this] { return NumberBox::Text(Gauge().ScaleOriginY()); };
    sliders = std::make_unique<PositionSliders>(*this, txtScaleX, txtScaleY, std::move(m));
}

ScalePage::~ScalePage() = default;

bool ScalePage::SelectShownScale()
{
    const std::optional<int16_t> id = NumberBox::Int16(txtId->text());
    if (!id || *id < 0 || *id >= Gauge().Scales())
        return false;
    Gauge().SetScaleID(*id);
    return true;
}

void ScalePage::LoadFields(UserTridomo& g)
{
    txtScale[0]->setText(NumberBox::Text(g.ScaleMinValue()));
    txtScale[1]->setText(NumberBox::Text(g.ScaleMaxValue()));
    txtScale[2]->setText(NumberBox::Text(g.ScaleStartAngle() * Degrees::kPerRadian));
    txtScale[3]->setText(NumberBox::Text(g.ScaleStopAngle() * Degrees::kPerRadian));
    txtScale[4]->setText(QString::number(g.ScaleDirection()));
    txtScale[5]->setText(NumberBox::Text(g.ScaleRelSize()));
    txtScale[6]->setText(QString::number(g.ScaleDrawOrder()));
    txtScale[7]->setText(NumberBox::Text(g.ScaleClipMinRaw()));
    txtScale[8]->setText(NumberBox::Text(g.ScaleClipMax()));
    chkScale[0]->setChecked(g.ScaleON());
    chkScale[1]->setChecked(g.ScaleClipAnnular());
    chkScale[2]->setChecked(g.ScaleClipTic());
    chkScale[3]->setChecked(g.ScaleClipNeedle());
    // Showing a scale must not round its origin to the sliders' steps.
    sliders->Show(g.ScaleOriginX(), g.ScaleOriginY(), NumberBox::Text(g.ScaleOriginX()),
                  NumberBox::Text(g.ScaleOriginY()));
}

QWidget* ScalePage::BadField(const UserTridomo& /*gauge*/) const
{
    if (const std::optional<QWidget*> verdict = CountAndIdVerdict())
        return *verdict;
    for (size_t i : {0U, 1U, 2U, 3U})
        if (!NumberBox::Real(txtScale[i]->text()))
            return txtScale[i];
    for (size_t i : {4U, 6U})
        if (!NumberBox::Int16(txtScale[i]->text()))
            return txtScale[i];
    for (size_t i : {5U, 7U, 8U})
        if (!NumberBox::Single(txtScale[i]->text()))
            return txtScale[i];
    return nullptr;
}

void ScalePage::StoreFields(UserTridomo& g)
{
    const int16_t scales = *NumberBox::Int16(txtCount->text());
    if (scales <= 0) {
        g.SetScales(scales);
        return;
    }
    g.SetScaleID(*NumberBox::Int16(txtId->text()));
    // Written even when unchanged: the reload after Apply computes the
    // ranges again.
    g.SetScales(scales);
    g.SetScaleMinValue(*NumberBox::Real(txtScale[0]->text()));
    g.SetScaleMaxValue(*NumberBox::Real(txtScale[1]->text()));
    g.SetScaleStartAngle(*NumberBox::Real(txtScale[2]->text()) * Degrees::kRadiansPer);
    g.SetScaleStopAngle(*NumberBox::Real(txtScale[3]->text()) * Degrees::kRadiansPer);
    g.SetScaleDirection(*NumberBox::Int16(txtScale[4]->text()));
    g.SetScaleRelSize(*NumberBox::Single(txtScale[5]->text()));
    g.SetScaleDrawOrder(*NumberBox::Int16(txtScale[6]->text()));
    g.SetScaleClipMin(*NumberBox::Single(txtScale[7]->text()));
    g.SetScaleClipMax(*NumberBox::Single(txtScale[8]->text()));
    g.SetScaleON(chkScale[0]->isChecked());
    g.SetScaleClipAnnular(chkScale[1]->isChecked());
    g.SetScaleClipTic(chkScale[2]->isChecked());
    g.SetScaleClipNeedle(chkScale[3]->isChecked());
}
