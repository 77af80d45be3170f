#pragma once
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;
class UserTridomo;
class frmTest;

// What every element page of the edit dialog shares: the count box, "-"
// and "+" over the ID box, the index check, "Apply" and the image browse.
// A page gives its kind, its fields' load, their check and their store.
class ElementPage : public QWidget {
    Q_OBJECT
public:
    struct Kind {
        QString caption;       // the tab's caption, as the questions name it
        QString defaultsWord;  // for a page shown on a gauge without elements; empty: none
        std::function<int16_t(const UserTridomo&)> count;
        std::function<void(UserTridomo&, int16_t)> setCount;
        std::function<int16_t(const UserTridomo&)> selector;
        std::function<void(UserTridomo&, int16_t)> select;
        std::function<void(UserTridomo&, int)> add;  // 1 adds, -1 removes the last
        bool asks = true;       // the font page adds and removes without a question
        bool savesOnApply = true;
        bool idEditable = false;
    };
    ElementPage(frmTest& main, Kind kind, QWidget* parent);

    QLineEdit* txtCount = nullptr;
    QLineEdit* txtId = nullptr;
    QPushButton* cmdMinus = nullptr;
    QPushButton* cmdPlus = nullptr;
    QPushButton* cmdApply = nullptr;

    // The page's load procedure.
    void Load();
    // "Apply": every box is checked before any member is written; a bad box
    // shows the boundaries message and nothing is stored or saved.
    void Apply();
    void StepId(int delta);
    void CountChanged();

    // Shows the image browse; the chosen image's plain name into `box`
    // and, through `setPicture`, the copy's full path into the member.
    void Browse(QLineEdit* box, const std::function<void(const QString&)>& setPicture);

protected:
    virtual void LoadFields(UserTridomo& gauge) = 0;
    // The first box that does not hold what its member takes; null when all do.
    virtual QWidget* BadField(const UserTridomo& gauge) const = 0;
    virtual void StoreFields(UserTridomo& gauge) = 0;
    UserTridomo& Gauge() const;
    frmTest& Main() const { return main_; }
    // Places a labelled widget at twips inside the page.
    void Place(QWidget* widget, int xTwips, int yTwips, int widthTwips = 0);
    QLineEdit* Box(int xTwips, int yTwips, int widthTwips = 855);
    void Label(const QString& text, int xTwips, int yTwips);

private:
    frmTest& main_;
    Kind kind_;
    bool inCountChange_ = false;
};
