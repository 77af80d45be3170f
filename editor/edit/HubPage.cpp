#include "editor/edit/HubPage.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include "editor/core/IndexCheck.h"
#include "editor/edit/ColourSwatch.h"
#include "tridomo/control/UserTridomo.h"

namespace {

ElementPage::Kind HubKind()
{
    ElementPage::Kind k = ElementPage::KindOf(QStringLiteral("Hub"), &UserTridomo::Hubs, &UserTridomo::HubID,
                                              &UserTridomo::SetHubID, &UserTridomo::AddHub);
    k.idEditable = true;
    return k;
}

// The file name of a picture path in either separator.
QString PlainName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

}  // namespace

HubPage::HubPage(frmTest& main, QWidget* parent) : ElementPage(main, HubKind(), parent)
{
    Label(QStringLiteral("Scale ID"), 240, 1440);
    txtHubScaleID = Box(1200, 1440);
    chkHub = CheckBox(QStringLiteral("HubOn"), 360, 2280);
    Label(QStringLiteral("HubRadius"), 240, 2640);
    txtHubRadius = Box(2040, 2640);
    Label(QStringLiteral("HubColor"), 240, 3000);
    clrHub = new ColourSwatch(this);
    Place(clrHub, 1680, 3000);
    txtHubColor = Box(2040, 3000, kColourBoxTwips);
    Label(QStringLiteral("HubImage"), 240, 3360);
    txtHubImage = Box(2040, 3360, 1000);
    cmdBrowseHubImage = new QPushButton(QStringLiteral("....."), this);
    Place(cmdBrowseHubImage, 3120, 3360, 435);
    cmdApply->setObjectName(QStringLiteral("SaveHubs"));

    WatchIndexBox(txtHubScaleID, &UserTridomo::Scales, [this](int16_t scale) {
        if (Gauge().Hubs() > 0)
            Gauge().SetHubScaleID(scale);
    });
    clrHub->onChosen = [this](int32_t colour) {
        Gauge().SetHubColor(colour);
        txtHubColor->setText(QString::number(colour));
    };
    connect(cmdBrowseHubImage, &QPushButton::clicked, this,
            [this] { Browse(txtHubImage, [this](const QString& path) { Gauge().SetHubImage(path); }); });
}

void HubPage::LoadFields(UserTridomo& g)
{
    txtHubScaleID->setText(QString::number(g.HubScaleID()));
    txtHubRadius->setText(NumberBox::Text(g.HubRadius()));
    clrHub->SetColour(g.HubColor());
    txtHubColor->setText(QString::number(g.HubColor()));
    txtHubImage->setText(PlainName(g.HubImage()));
    chkHub->setChecked(g.HubOn());
}

QWidget* HubPage::BadField(const UserTridomo& /*gauge*/) const
{
    if (const std::optional<QWidget*> verdict = CountAndIdVerdict())
        return *verdict;
    if (!NumberBox::Int16(txtHubScaleID->text()))
        return txtHubScaleID;
    if (!NumberBox::Real(txtHubRadius->text()))
        return txtHubRadius;
    if (!txtHubImage->text().isEmpty() && PlainName(txtHubImage->text()).isEmpty())
        return txtHubImage;
    return nullptr;
}

void HubPage::StoreFields(UserTridomo& g)
{
    if (!StoreCountThenId(g, &UserTridomo::SetHubs))
        return;
    g.SetHubScaleID(*NumberBox::Int16(txtHubScaleID->text()));
    g.SetHubRadius(*NumberBox::Real(txtHubRadius->text()));
    g.SetHubColor(clrHub->Colour());
    // Only the copy in the gauge's image folder, by its plain name.
    const QString name = PlainName(txtHubImage->text());
    g.SetHubImage(name.isEmpty() ? QString() : g.BitmapPath() + QLatin1Char('\\') + name);
    g.SetHubOn(chkHub->isChecked());
}
