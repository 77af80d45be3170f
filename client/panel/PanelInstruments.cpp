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

TridomoModel* PanelInstruments::Dial(const QString& name, int index)
{
    UserTridomo* g = panel_.Gauge3D(name, index);
    // Its values are about to change: what it was asked to draw is drawn first.
    if (g && !steps_.empty())
        DrawUpTo(g);
    return g;
}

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

void PanelInstruments::Render(TridomoModel& dial, const Failed& failed)
{
    auto* g = dynamic_cast<UserTridomo*>(&dial);
    if (puttingOff_ && g && g != drawnNow_ && g->property("built").toBool()) {
        // Asked twice: the first drawing's place in the order is kept.
        DrawUpTo(g);
        steps_.push_back({g, failed, {}});
        return;
    }
    IInstrumentGauges::Render(dial, failed);
}

void PanelInstruments::PutOffDrawing(const UserTridomo* drawnNow)
{
    puttingOff_ = true;
    drawnNow_ = drawnNow;
}

void PanelInstruments::TellLater(std::function<void()> tell)
{
    if (TellsLater())
        steps_.push_back({nullptr, {}, std::move(tell)});
    else
        tell();
}

void PanelInstruments::DrawPutOff()
{
    puttingOff_ = false;
    drawnNow_ = nullptr;
    DrawUpTo(nullptr);
}

void PanelInstruments::DrawUpTo(const UserTridomo* gauge)
{
    // Up to the last step of that gauge; every step for none.
    size_t end = steps_.size();
    if (gauge) {
        while (end > 0 && steps_[end - 1].gauge != gauge)
            --end;
        if (end == 0)
            return;
    }
    std::vector<Step> due(std::make_move_iterator(steps_.begin()),
                          std::make_move_iterator(steps_.begin() + static_cast<std::ptrdiff_t>(end)));
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(end));
    // What these steps tell is in its place: nothing before it waits.
    const bool was = drawing_;
    drawing_ = true;
    for (Step& step : due) {
        if (!step.gauge) {
            step.tell();
            continue;
        }
        try {
            step.gauge->Render();
        } catch (const std::exception& e) {
            step.failed(e);
        }
    }
    drawing_ = was;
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
