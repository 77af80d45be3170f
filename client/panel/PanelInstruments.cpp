#include "client/panel/PanelInstruments.h"
#include <QLabel>
#include "client/panel/frmPanel.h"
#include "platform/agauge/IAGauge.h"
#include "tridomo/control/UserTridomo.h"

namespace {

QColor Colour(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

class LabelAdapter : public IValueLabel {
public:
    explicit LabelAdapter(QLabel* label) : label_(label) {}
    bool Visible() const override { return !label_->isHidden(); }
    QString Tag() const override { return label_->property("Tag").toString(); }
    QString ToolTipText() const override { return label_->toolTip(); }
    void SetCaption(const QString& text) override
    {
        if (label_->text() != text)
            label_->setText(text);
    }
    void SetBackColor(int32_t colour) override
    {
        QPalette p = label_->palette();
        p.setColor(QPalette::Window, Colour(colour));
        label_->setPalette(p);
        label_->setAutoFillBackground(true);
    }

private:
    QLabel* label_;
};

}  // namespace

PanelInstruments::~PanelInstruments() = default;

TridomoModel* PanelInstruments::Dial(const QString& name, int index) { return panel_.Gauge3D(name, index); }

bool PanelInstruments::Visible(const QString& name, int index) const
{
    const QWidget* w = panel_.Control(name, index);
    return w && !w->isHidden();
}

void PanelInstruments::Render(TridomoModel& dial)
{
    auto* g = dynamic_cast<UserTridomo*>(&dial);
    if (g && g->property("built").toBool())
        g->Render();
}

IAGauge* PanelInstruments::Box(const QString& name, int index)
{
    return dynamic_cast<IAGauge*>(panel_.Control(name, index));
}

int PanelInstruments::Count(const QString& name) const { return panel_.ControlCount(name); }

IValueLabel* PanelInstruments::Label(const QString& name, int index)
{
    auto* label = qobject_cast<QLabel*>(panel_.Control(name, index));
    if (!label)
        return nullptr;
    std::unique_ptr<IValueLabel>& slot = labels_[label];
    if (!slot)
        slot = std::make_unique<LabelAdapter>(label);
    return slot.get();
}
