#pragma once
#include <array>
#include <memory>
#include "editor/edit/ElementPage.h"

class ColourSwatch;
class PositionSliders;
class QCheckBox;

// The captions: texts on the gauge. The text and font are stored as they
// are typed, the place by the sliders; "Apply" stores into the control
// only.
class CaptionPage : public ElementPage {
    Q_OBJECT
public:
    CaptionPage(frmTest& main, QWidget* parent);
    ~CaptionPage() override;

    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    QCheckBox* chkCaption = nullptr;
    // 1 text, 2 align, 3 right end, 4 colour, 5 back colour, 6 font; there
    // is no box 0.
    std::array<QLineEdit*, 7> txtCaption{};
    std::array<ColourSwatch*, 2> clrCaption{};
    std::unique_ptr<PositionSliders> sliders;

    void SaveCaptions_Click();

protected:
    void LoadFields(UserTridomo& gauge) override;
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;

private:
    void BoxChanged(size_t index);

    // What the right-end box showed at load: an empty end shows as 20, and
    // stays empty unless the user changes the box.
    QString rightEndShown_;
};
