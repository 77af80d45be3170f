#pragma once
#include <QString>
#include <functional>

class EditPage;
class QLineEdit;
class QSlider;

// The two sliders that place an element (a scale's origin, a caption) in
// steps of 0.05 gauge units from -25 to 25: X under the page's frame, Y to
// its right with its minimum at the top, so its position is the negated y.
// A slider move writes the member and shows what the control reads back; a
// number typed into the X or Y box moves the slider.
class PositionSliders {
public:
    struct Members {
        // Selects the page's element; false when the ID box names none.
        std::function<bool()> select;
        std::function<void(double)> setX;
        std::function<void(double)> setY;
        // The member as read back, in its box's text form.
        std::function<QString()> xText;
        std::function<QString()> yText;
        std::function<void()> moved;  // after a move, e.g. the rebuild flag
    };
    PositionSliders(EditPage& page, QLineEdit* txtX, QLineEdit* txtY, Members members);

    // Shows a place: the sliders stand at it without writing it back (the
    // place is not rounded to the sliders' steps), the boxes show it.
    void Show(double x, double y, const QString& xText, const QString& yText);
    // The slider position of a value; -1 as sign for the Y slider.
    static int Position(double value, int sign);

    QSlider* sldX;
    QSlider* sldY;

private:
    void Moved(bool isX, int position);
    void Typed(bool isX);

    QLineEdit* txtX_;
    QLineEdit* txtY_;
    Members m_;
};
