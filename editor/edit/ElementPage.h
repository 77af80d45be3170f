#pragma once
#include "editor/edit/EditPage.h"
#include <cstdint>

// The element pages' family: the count box, "-" and "+" over the ID box and
// the index check. A page gives its kind and its fields.
class ElementPage : public EditPage {
    Q_OBJECT
public:
    struct Kind {
        QString caption;       // the tab's caption, as the questions name it
        QString defaultsWord;  // for a page shown on a gauge without elements; empty: none
        std::function<int16_t(const UserTridomo&)> count;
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

    void Load() override;
    void StepId(int delta);
    void CountChanged();

protected:
    virtual void LoadFields(UserTridomo& gauge) = 0;
    // A test value for every element of the kind at once: each in turn
    // selected and given `apply`; the last one stays selected.
    void ForEveryElement(const std::function<void(UserTridomo&)>& apply);
    // The page's element selected by its ID box; false when it names none.
    bool SelectShown();

private:
    Kind kind_;
    bool inCountChange_ = false;
};
