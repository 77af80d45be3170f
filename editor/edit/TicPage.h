#pragma once
#include <array>
#include "editor/edit/ElementPage.h"

class ColourSwatch;
class QCheckBox;
class QSlider;

// The tic rings: marks and labels laid out along a scale between a start
// and a stop value. "Apply" stores into the control only; every box change
// has the ring laid out again at the next frame. sldTic turns the shown
// ring by a value of its scale, sldTic2 turns every ring about its second
// axis.
class TicPage : public ElementPage {
    Q_OBJECT
public:
    TicPage(frmTest& main, QWidget* parent);

    QLineEdit* txtTicScaleID = nullptr;
    // TicOn, TicLabel, TicLabelRotated, TicLabelInvert, TicLabelXtraRotated.
    std::array<QCheckBox*, 5> chkTic{};
    // 0 inner radius, 1 outer radius, 2 start, 3 stop, 4 delta, 5 offset,
    // 6 float offset (degrees), 7 factor, 8 normal, 9 width, 10 opacity
    // (ring), 11 label radius, 12..14 colour, label colour, label back
    // colour, 15 font, 16 opacity (labels; the one kept), 17 label offset,
    // 18 test value.
    std::array<QLineEdit*, 19> txtTic{};
    std::array<ColourSwatch*, 3> clrTic{};
    QSlider* sldTic = nullptr;
    QSlider* sldTic2 = nullptr;

    // A click on sldTic2 at `position`.
    void sldTic2_Click(int position);

protected:
    void LoadFields(UserTridomo& gauge) override;
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;

private:
    void BoxChanged(size_t index);
    void SliderChanged(int position);
    void SetSwatch(size_t row, int32_t colour);
};
