#pragma once
#include <array>
#include <optional>
#include "editor/edit/ElementPage.h"

class ColourSwatch;
class QCheckBox;
class QSlider;

// The icons: an image the gauge places, colours and turns.
class IconPage : public ElementPage {
    Q_OBJECT
public:
    IconPage(frmTest& main, QWidget* parent);
    QLineEdit* txtIconX = nullptr;
    QLineEdit* txtIconY = nullptr;
    QCheckBox* chkIcon = nullptr;
    // Height, width, colour (shown only), opacity, image, value in degrees.
    std::array<QLineEdit*, 6> txtIcon{};
    ColourSwatch* clrIcon = nullptr;
    QPushButton* cmdBrowseIconImage = nullptr;
    QSlider* sldIconX = nullptr;
    QSlider* sldIconY = nullptr;

protected:
    void LoadFields(UserTridomo& gauge) override;
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;

private:
    // A slider moved: the icon placed along its axis, `sign` turning the
    // slider's direction into the gauge's.
    enum class Axis { X, Y };
    void SliderMoved(int position, int sign, QLineEdit* box, Axis axis);
    void PositionTyped(QLineEdit* box, QSlider* slider, int sign);
};
