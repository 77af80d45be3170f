#pragma once
#include <array>
#include <functional>
#include "editor/edit/ElementPage.h"

class ColourSwatch;
class QCheckBox;
class QSlider;

// The bugs: markers of one scale and one tic ring standing at a value of
// the scale. The slider is a test value: it turns the bug about its second
// axis by what the tic page's two sliders leave of a full turn.
class BugPage : public ElementPage {
    Q_OBJECT
public:
    BugPage(frmTest& main, QWidget* parent);

    QLineEdit* txtBugScaleID = nullptr;
    QLineEdit* txtBugTicID = nullptr;
    QCheckBox* chkBug = nullptr;
    // Length, width, base, normal, image, colour, value.
    std::array<QLineEdit*, 7> txtBug{};
    ColourSwatch* clrBug = nullptr;
    QPushButton* cmdBrowseBugImage = nullptr;
    QSlider* sldBug = nullptr;
    // The positions of the tic page's sldTic and sldTic2; (0, 0) without one.
    std::function<std::pair<int, int>()> ticSliders;

protected:
    void LoadFields(UserTridomo& gauge) override;
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;

private:
    void SliderChanged(int position);
    // As on the needle page: the value box shows an angle after a load, so
    // a store passes it on only once it was given here.
    bool valueGiven_ = false;
};
