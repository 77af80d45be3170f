#pragma once
#include <array>
#include <memory>
#include "editor/edit/ElementPage.h"

class PositionSliders;
class QCheckBox;

// The scales: the value range and sweep on which tic rings, annulars,
// needles, bugs and hubs are laid out, with origin, size, layer and
// clipping. The sliders move the origin live; "Apply" stores the rest,
// saves and reloads.
class ScalePage : public ElementPage {
    Q_OBJECT
public:
    ScalePage(frmTest& main, QWidget* parent);
    ~ScalePage() override;

    QLineEdit* txtScaleX = nullptr;
    QLineEdit* txtScaleY = nullptr;
    // On, clip annulars, clip tics, clip needles.
    std::array<QCheckBox*, 4> chkScale{};
    // Min, max, start and stop angle in degrees, direction, relative size,
    // draw order, clip min (as entered), clip max.
    std::array<QLineEdit*, 9> txtScale{};
    std::unique_ptr<PositionSliders> sliders;

protected:
    void LoadFields(UserTridomo& gauge) override;
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;

private:
    bool SelectShownScale();
};
