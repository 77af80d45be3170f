#pragma once
#include <QDialog>
#include <cstdint>
#include "client/setupwindows/FontChoice.h"
#include "client/setupwindows/LabelPlacement.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class frmPanel;

// The label placement dialog: places, sizes, colours and gives a font to
// one panel label (frmPanel::cntgauge) live, and binds a custom value
// label to a data item. "OK" fixes its text or data item and saves the
// label; "Cancel" reads it back from its file.
class frmLocLbl : public QDialog {
    Q_OBJECT
public:
    frmLocLbl(frmPanel& panel, QLabel& label, QWidget* parent = nullptr);

    void SetTabs();

    QSlider *sldTop = nullptr, *sldLeft = nullptr, *sldGaugeWidth = nullptr, *sldGaugeHeight = nullptr,
            *sldFont = nullptr;
    QLineEdit *txtY = nullptr, *txtX = nullptr, *txtWidth = nullptr, *txtHeight = nullptr, *txtFont = nullptr;
    QLineEdit* txtCap = nullptr;
    QPushButton *cmdSetFont = nullptr, *cmdExit = nullptr, *cmdCancel = nullptr;
    QRadioButton* Option1[2] = {};  // 0 "Parameter", 1 "Text"
    QComboBox* cboParams = nullptr;
    QLabel *clrText = nullptr, *clrBack = nullptr, *clrActive = nullptr;

    // A mouse button released over a swatch: the left one opens the colour
    // dialog; either then applies the swatches to the label.
    void Swatch_MouseUp(QLabel* swatch, Qt::MouseButton button);
    void Option1_Click(int index);
    void cmdSetFont_Click();
    void cmdExit_Click();
    void cmdCancel_Click();

    static int32_t SwatchColour(const QLabel* swatch);
    static void SetSwatchColour(QLabel* swatch, int32_t colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void Build();
    void Open();

    frmPanel& panel_;
    QLabel& label_;
    LabelPlacement::Kind kind_ = LabelPlacement::Kind::CustomValue;
    int storedSlot_ = 0;
    FontChoice font_;
    bool closed_ = false;
};
