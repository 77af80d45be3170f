#pragma once
#include "editor/edit/EditPage.h"

class QCheckBox;
class QSlider;

// The gauge as a whole: its identity, the layers of all captions and all
// icons, projection and texture settings, and its size on the main window,
// which the two sliders change live. "Apply" stores into the control only;
// the main window's Save writes the file.
class GeneralPage : public EditPage {
    Q_OBJECT
public:
    GeneralPage(frmTest& main, QWidget* parent);

    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtFamily = nullptr;
    QLineEdit* txtAcftType = nullptr;
    QLineEdit* txtGaugeName = nullptr;
    QLineEdit* txtCapDraworder = nullptr;
    QLineEdit* txtIcoDraworder = nullptr;
    QLineEdit* txtFOV = nullptr;
    QLineEdit* txtInflate = nullptr;
    QLineEdit* txtQuadsize = nullptr;
    QLineEdit* txtFontRes = nullptr;
    QCheckBox* chkAspect = nullptr;
    QSlider* sldGHeight = nullptr;
    QSlider* sldGWidth = nullptr;

    void Load() override;

protected:
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;
    QString FaultText(const QWidget* bad) const override;

private:
    QLineEdit* Named(const QString& name, const QString& label, int yTwips);
    void SizeChanged(bool height);
    void SizeTyped(QLineEdit* box, QSlider* slider);
};
