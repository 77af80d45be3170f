#pragma once
#include <QString>
#include <cstdint>

// What a change of an element page's count box asks for, the control
// holding `count` elements. The count moves one element at a time; a jump is
// cut to one step, which the box's next change then handles.
struct CountStep {
    enum class Action { None, SetText, Add, Remove };
    Action action = Action::None;
    int16_t text = 0;  // for SetText: the box's new number

    static CountStep For(const QString& text, int16_t count);
};
