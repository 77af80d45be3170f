#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>

class QLabel;
class QWidget;
class frmPanel;

// The mouse on the panel window's gauges and labels: the left button moves a
// gauge (press, move, release inside the panel) or drags a label to free
// panel area, and either is saved at once; the right button or a
// double-click opens the set-up of the gauge or label. Moving needs the
// gauges unlocked; a gauge set-up needs the panel idle (its Tag "0"), as
// does a label set-up by double-click. The middle button does nothing.
class PanelMouse : public QObject {
public:
    explicit PanelMouse(frmPanel& panel);

    // The gauge or label of the panel that `w` belongs to; nullptr for the
    // panel itself and anything outside it.
    QWidget* ControlOf(QWidget* w) const;
    // A label dropped at `pos` of the panel: placed there and saved, unless
    // a control lies under the pointer.
    bool DropLabel(QLabel* label, const QPoint& pos);
    // The set-up windows installed for the program (ISetupWindows).
    void OpenGaugeSetup(QWidget* gauge, bool testBusy);
    void OpenLabelSetup(QLabel* label, bool testBusy);

    static constexpr const char* kLabelMime = "application/x-vantrel-label";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Locked() const;
    void DragLabel(QLabel* label);

    frmPanel& panel_;
    QPointer<QWidget> moving_;
    QPoint grab_;
};
