#pragma once
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>

class IAGauge;
class TridomoModel;

// A value label of the panel as the instruments drive it.
class IValueLabel {
public:
    virtual ~IValueLabel() = default;
    virtual bool Visible() const = 0;
    virtual QString Tag() const = 0;
    virtual QString ToolTipText() const = 0;
    virtual void SetCaption(const QString& text) = 0;
    virtual void SetBackColor(int32_t colour) = 0;
};

// What the instrument procedures reach of the panel's gauges, by the control
// names and element numbers of the panel window. The panel fills it; tests
// give gauge models without a window.
class IInstrumentGauges {
public:
    virtual ~IInstrumentGauges() = default;
    // The 3D gauge of that control array element; nullptr when not loaded.
    virtual TridomoModel* Dial(const QString& name, int index = 0) = 0;
    // Loaded and shown on the panel.
    virtual bool Visible(const QString& name, int index = 0) const = 0;
    // Draws the gauge from what its elements hold now.
    virtual void Render(TridomoModel& dial) = 0;
    // The same for an instrument whose drawing is the last of its update:
    // the panel may draw it later in the pass (always before the pass ends,
    // and before the gauge is reached again). A failure is given to
    // `failed` when the gauge is drawn rather than thrown here.
    using Failed = std::function<void(const std::exception&)>;
    virtual void Render(TridomoModel& dial, const Failed& failed)
    {
        try {
            Render(dial);
        } catch (const std::exception& e) {
            failed(e);
        }
    }
    // The 2D gauge of that element; nullptr when not loaded.
    virtual IAGauge* Box(const QString& name, int index = 0) = 0;
    // Elements of a control or label array, loaded or not.
    virtual int Count(const QString& name) const = 0;
    // Element `index` of a label array; nullptr when not loaded.
    virtual IValueLabel* Label(const QString& name, int index) = 0;
};
