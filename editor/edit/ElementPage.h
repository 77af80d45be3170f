#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include "editor/edit/EditPage.h"

class TridomoModel;
class Variant;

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
        bool asks = true;                            // the font page adds and removes without a question
        bool savesOnApply = true;
        bool idEditable = false;
    };
    // A kind whose elements the gauge counts, selects and adds by these
    // members, with the other settings at their defaults.
    static Kind KindOf(QString caption, int16_t (TridomoModel::*count)() const,
                       int16_t (TridomoModel::*selector)() const, void (TridomoModel::*select)(int16_t),
                       void (TridomoModel::*add)(const Variant&));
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
    // The count and ID boxes as a store needs them: the box in fault, or
    // nullptr when the count box names no elements and nothing more is to
    // be checked; nullopt when the page's own fields are to be checked next.
    std::optional<QWidget*> CountAndIdVerdict() const;
    // The first part of a store for a gauge that has elements of the kind:
    // the ID box's element selected, then the count box's count set; false
    // when no element is there to take the page's fields.
    bool StoreIdThenCount(UserTridomo& gauge, void (TridomoModel::*setCount)(int16_t));
    // The same for a page whose count is stored whatever the gauge had: the
    // count first, then with elements the ID box's one selected.
    bool StoreCountThenId(UserTridomo& gauge, void (TridomoModel::*setCount)(int16_t));
    // A test value typed into `box` moves `slider` to it; `given` runs
    // first, when the box holds a number.
    void SliderFollowsBox(QLineEdit* box, QSlider* slider, std::function<void()> given = {});
    // Keeps `box` to an index below the gauge's `count` (its scales, its
    // tic rings), putting it right as it is typed, and hands each checked
    // index to `store`.
    void WatchIndexBox(QLineEdit* box, int16_t (TridomoModel::*count)() const, std::function<void(int16_t)> store);

private:
    Kind kind_;
    bool inCountChange_ = false;
};
