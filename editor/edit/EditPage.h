#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QCheckBox;
class QSlider;
class UserTridomo;
class frmTest;

// What every page of the edit dialog shares: "Apply" (every box checked
// before any member is written), the image browse and the page's layout in
// twips.
class EditPage : public QWidget {
    Q_OBJECT
public:
    EditPage(frmTest& main, QString caption, bool savesOnApply, QWidget* parent);

    QPushButton* cmdApply = nullptr;

    // The page's load procedure.
    virtual void Load() = 0;
    // "Apply": a bad box shows the boundaries message and nothing is stored
    // or saved.
    void Apply();
    // The store procedure alone: false (nothing stored) on a bad box.
    bool Store();
    // Shows the image browse; the chosen image's plain name into `box`
    // and, through `setPicture`, the copy's full path into the member.
    void Browse(QLineEdit* box, const std::function<void(const QString&)>& setPicture);

protected:
    // The first box that does not hold what its member takes; null when all do.
    virtual QWidget* BadField(const UserTridomo& gauge) const = 0;
    virtual void StoreFields(UserTridomo& gauge) = 0;
    // The message for the box BadField named.
    virtual QString FaultText(const QWidget* bad) const;
    UserTridomo& Gauge() const;
    frmTest& Main() const { return main_; }
    const QString& Caption() const { return caption_; }

public:
    // The page's layout, in twips.
    void Place(QWidget* widget, int xTwips, int yTwips, int widthTwips = 0);
    QLineEdit* Box(int xTwips, int yTwips, int widthTwips = 855);
    void Label(const QString& text, int xTwips, int yTwips);
    // A check box with its caption on the left, as the pages show them.
    QCheckBox* CheckBox(const QString& text, int xTwips, int yTwips);
    // A colour number's box: wide enough for white (16777215).
    static constexpr int kColourBoxTwips = 1100;
    // The sliders along the foot of the page (the upper lane for a second
    // slider) and down its right edge, inside the page below the tab bar.
    static void UnderFrame(QSlider* slider, bool upperLane = false);
    static void RightOfFrame(QSlider* slider);
    UserTridomo& PageGauge() const { return Gauge(); }

private:
    frmTest& main_;
    QString caption_;
    bool savesOnApply_;
};
