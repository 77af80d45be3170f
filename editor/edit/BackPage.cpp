#include "editor/edit/BackPage.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include "editor/core/IndexCheck.h"
#include "tridomo/control/UserTridomo.h"

BackPage::BackPage(frmTest& main, QWidget* parent) : EditPage(main, QStringLiteral("Back"), true, parent)
{
    cmdApply->setObjectName(QStringLiteral("SaveBack"));
    PictureFields::Members b;
    b.colour = [](const UserTridomo& g) { return g.BackColor(); };
    b.setColour = [](UserTridomo& g, int32_t c) { g.SetBackColor(c); };
    b.scale = [](const UserTridomo& g) { return g.BackPicScale(); };
    b.setScale = [](UserTridomo& g, double v) { g.SetBackPicScale(v); };
    b.picture = [](const UserTridomo& g) { return g.BackPicture(); };
    b.setPicture = [](UserTridomo& g, const QString& p) { g.SetBackPicture(p); };
    back = PictureFields::Make(*this, std::move(b), QStringLiteral("Back"), 240);
    PictureFields::Members m;
    m.colour = [](const UserTridomo& g) { return g.MaskColor(); };
    m.setColour = [](UserTridomo& g, int32_t c) { g.SetMaskColor(c); };
    m.scale = [](const UserTridomo& g) { return g.MaskPicScale(); };
    m.setScale = [](UserTridomo& g, double v) { g.SetMaskPicScale(v); };
    m.picture = [](const UserTridomo& g) { return g.MaskPicture(); };
    m.setPicture = [](UserTridomo& g, const QString& p) { g.SetMaskPicture(p); };
    mask = PictureFields::Make(*this, std::move(m), QStringLiteral("Mask"), 1440);
    Label(QStringLiteral("MaskDraworder"), 240, 2520);
    txtMaskDrawOrder = Box(2040, 2520, 1200);
    Label(QStringLiteral("Rotation"), 240, 2880);
    txtRotation = Box(2040, 2880, 1200);
    Label(QStringLiteral("BackPicScale"), 240, 3480);
    auto* sldBack = new QSlider(Qt::Horizontal, this);
    sldBack->setObjectName(QStringLiteral("sldBack"));
    Place(sldBack, 240, 3780, 4500);
    back->SetSlider(sldBack);
    Label(QStringLiteral("MaskPicScale"), 240, 4260);
    auto* sldMask = new QSlider(Qt::Horizontal, this);
    sldMask->setObjectName(QStringLiteral("sldMask"));
    Place(sldMask, 240, 4560, 4500);
    mask->SetSlider(sldMask);
}

BackPage::~BackPage() = default;

void BackPage::Load()
{
    back->Load();
    mask->Load();
    txtMaskDrawOrder->setText(QString::number(PageGauge().MaskDrawOrder()));
}

QWidget* BackPage::BadField(const UserTridomo& /*gauge*/) const
{
    if (QWidget* bad = back->BadField())
        return bad;
    if (QWidget* bad = mask->BadField())
        return bad;
    if (!NumberBox::Int16(txtMaskDrawOrder->text()))
        return txtMaskDrawOrder;
    if (!NumberBox::Real(txtRotation->text()))
        return txtRotation;
    return nullptr;
}

void BackPage::StoreFields(UserTridomo& gauge)
{
    back->Store(gauge);
    mask->Store(gauge);
    gauge.SetMaskDrawOrder(*NumberBox::Int16(txtMaskDrawOrder->text()));
    gauge.SetBackPicValue(*NumberBox::Real(txtRotation->text()));
}
