#pragma once
#include <array>
#include "editor/edit/ElementPage.h"

class ColourSwatch;
class QCheckBox;
class QSlider;

// The annulars: ring bands and arcs between two radii and two values of
// their scale. "Apply" stores into the control only; every box change has
// the band rebuilt at the next frame. sldAnnular turns the shown annular
// by a test value, sldAnnular2 every annular about its second axis.
class AnnularPage : public ElementPage {
    Q_OBJECT
public:
    AnnularPage(frmTest& main, QWidget* parent);

    QLineEdit* txtAnnularScaleID = nullptr;
    QCheckBox* chkAnnular = nullptr;
    // 0 inner radius, 1 outer radius, 2 start, 3 stop, 4 float offset
    // (degrees), 5 normal, 6 offset, 7 colour (shown only), 8 test value.
    std::array<QLineEdit*, 9> txtAnnular{};
    ColourSwatch* clrAnnular = nullptr;
    QSlider* sldAnnular = nullptr;
    QSlider* sldAnnular2 = nullptr;

    // A click on sldAnnular2 at `position`.
    void sldAnnular2_Click(int position);

protected:
    void LoadFields(UserTridomo& gauge) override;
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;

private:
    void BoxChanged(size_t index);
    void SliderChanged(int value);
};
