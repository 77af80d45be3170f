#pragma once
#include <QByteArray>
#include <QString>
#include "client/panel/BoxStart.h"
#include "client/panel/PanelColours.h"

class QWidget;
struct MiscSettings;
struct RadioSettings;
struct ReadoutSettings;
struct TapeSettings;

// The 2D gauge boxes of the panel, as the panel build drives them.
// AGaugeHost fills it with the AGauge widget.
class IAGauges {
public:
    virtual ~IAGauges() = default;
    // A hidden, disabled box: element `index` of the array `control`.
    virtual QWidget* Create(const QString& control, int index, QWidget* parent) = 0;
    // The start colours and marks the build gives a box before its file is
    // read (StartSteps), in order.
    virtual void SetStart(QWidget* box, const std::vector<GaugeStep>& steps) = 0;
    // Fonts of the box's designed layout.
    virtual int Fonts(QWidget* box) const = 0;
    // Each Apply takes what its file gave (a file that broke off gives the
    // items before the break) and sets the box as its kind's initialiser says.
    // The result is why the box refused a value ("" when all went in): the
    // box keeps what was set before it.
    // An engine indicator or annunciator box from its file.
    virtual QString ApplyIndicator(QWidget* box, const ReadoutSettings& s, const PanelColours& colours) = 0;
    // A digital readout from its file.
    virtual QString ApplyReadout(QWidget* box, const ReadoutSettings& s, const PanelColours& colours) = 0;
    // A tape: its preset by style and orientation, then its marks and
    // colours; the size of its file last.
    virtual QString ApplyTape(QWidget* box, const TapeSettings& s, const PanelColours& colours) = 0;
    virtual QString ApplyMisc(QWidget* box, const MiscSettings& s, const PanelColours& colours) = 0;
    virtual QString ApplyRadio(QWidget* box, const RadioSettings& s, const PanelColours& colours) = 0;

    // Colours the panel's colour walk reads and sets. Boxes without tics or
    // needles (the plain stand-ins) answer none and take nothing.
    virtual void SetBackColor(QWidget* box, int32_t colour) { (void)box, (void)colour; }
    virtual int Tics(QWidget* box) const
    {
        (void)box;
        return 0;
    }
    virtual int32_t TicColor(QWidget* box, int tic) const
    {
        (void)box, (void)tic;
        return -1;
    }
    virtual void SetTicColor(QWidget* box, int tic, int32_t colour) { (void)box, (void)tic, (void)colour; }
    virtual void SetNeedleColor(QWidget* box, int needle, int32_t colour) { (void)box, (void)needle, (void)colour; }
};
