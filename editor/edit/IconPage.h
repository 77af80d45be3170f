#pragma once
#include "editor/edit/ElementPage.h"
#include <array>
#include <optional>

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
    // The icon of the ID box, selected; none when the box names no icon.
    bool SelectShownIcon();
    void SliderXChanged(int position);
    void SliderYChanged(int position);
    void PositionTyped(QLineEdit* box, QSlider* slider, int sign);
};
