#pragma once
#include <array>
#include "editor/edit/ElementPage.h"

class ColourSwatch;
class QCheckBox;
class QSlider;

// The needles: geometry, colour, image and motion mode, the digital
// readout, scale and scalar, and a test value that swings the needle over
// its scale while the gauge is drawn.
class NeedlePage : public ElementPage {
    Q_OBJECT
public:
    NeedlePage(frmTest& main, QWidget* parent);

    QLineEdit* txtNeedleScaleID = nullptr;
    // NeedleOn, NeedleDigital.
    std::array<QCheckBox*, 2> chkNeedle{};
    // Length, width, base, normal, readout x, y, decimals, font, image,
    // colour, readout colour, readout back colour, shape, style, test
    // value, scalar.
    std::array<QLineEdit*, 16> txtNeedle{};
    std::array<ColourSwatch*, 3> clrNeedle{};
    QPushButton* cmdBrowseNeedleImage = nullptr;
    QSlider* sldNeedle = nullptr;

protected:
    void LoadFields(UserTridomo& gauge) override;
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;

private:
    void ColourBoxChanged(size_t row);
    void SliderChanged(int value);
    // True once the test value was given on this page since the last load:
    // only then does a store pass it on. The box shows the needle's angle
    // after a load, which taken as a scale value would move the needle.
    bool valueGiven_ = false;
};
