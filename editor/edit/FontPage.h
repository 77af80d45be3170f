#pragma once
#include <array>
#include "editor/edit/ElementPage.h"

// The gauge's font table, which captions, tic labels and readouts name by
// number. A font is changed through the font dialog only; its boxes just
// show it. Fonts are added and removed without a question.
class FontPage : public ElementPage {
    Q_OBJECT
public:
    FontPage(frmTest& main, QWidget* parent);

    QPushButton* cmdSetFont = nullptr;
    // Name, size, bold, italic, strike-out, underline, resolution.
    std::array<QLineEdit*, 7> txtFont{};

    void cmdSetFont_Click();

protected:
    void LoadFields(UserTridomo& gauge) override;
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;

private:
    void SaveFonts_Click();
    void ShowFont(const UserTridomo& gauge);
    int16_t loaded_ = -1;  // the font the boxes show
};
