#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Sound settings": the four effects of the cockpit and the sound device.
class frmSound : public QDialog {
    Q_OBJECT
public:
    explicit frmSound(QWidget* owner);
    QCheckBox *chkRum = nullptr, *chkBump = nullptr, *chkTyres = nullptr, *chkStart = nullptr;
    QLineEdit* txtRum[4] = {};
    QLineEdit* txtBump[3] = {};
    QLineEdit* txtTyres0 = nullptr;
    QLineEdit* txtStart0 = nullptr;
    QComboBox* cboSoundDevice = nullptr;
    // OK: the effects take the boxes, sound.cfg is written, the aircraft
    // sound menu entry follows the switches. False (window stays) when a box
    // does not hold a number.
    bool cmdOK_Click();
};
