#include "editor/edit/FramePage.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include "editor/edit/ColourSwatch.h"
#include "tridomo/control/UserTridomo.h"

FramePage::FramePage(frmTest& main, QWidget* parent) : EditPage(main, QStringLiteral("Frame"), true, parent)
{
    cmdApply->setObjectName(QStringLiteral("SaveFrame"));
    PictureFields::Members m;
    m.colour = [](const UserTridomo& g) { return g.FrameColor(); };
    m.setColour = [](UserTridomo& g, int32_t c) { g.SetFrameColor(c); };
    m.scale = [](const UserTridomo& g) { return g.FramePicScale(); };
    m.setScale = [](UserTridomo& g, double v) { g.SetFramePicScale(v); };
    m.picture = [](const UserTridomo& g) { return g.FramePicture(); };
    m.setPicture = [](UserTridomo& g, const QString& p) { g.SetFramePicture(p); };
    frame = PictureFields::Make(*this, std::move(m), QStringLiteral("Frame"), 360);
    Label(QStringLiteral("FramePicScale"), 240, 2400);
    auto* slider = new QSlider(Qt::Horizontal, this);
    Place(slider, 240, 2760, 4500);
    frame->SetSlider(slider);
}

FramePage::~FramePage() = default;

void FramePage::Load() { frame->Load(); }

QWidget* FramePage::BadField(const UserTridomo& /*gauge*/) const { return frame->BadField(); }

void FramePage::StoreFields(UserTridomo& gauge) { frame->Store(gauge); }
