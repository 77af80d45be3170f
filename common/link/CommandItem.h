#pragma once
#include <QChar>
#include <QString>
#include <cstdint>

namespace Link {

// One command of a client: a kind letter, a code and a value, each followed
// by one blank ("P 170 0 "). The server hands "E" items to the encoder
// dispatch, "T" to the switch dispatch, "P" to the button dispatch and every
// other kind (the client sends "A") to the analog dispatch.
struct CommandItem {
    QString Kind;
    int16_t Code = 0;
    float Value = 0;

    bool operator==(const CommandItem&) const = default;
};

// "<kind> <code> <value> ", the value as a single in the classic text form
// with the given decimal separator.
QString WriteCommandItem(const CommandItem& item, QChar decimalSeparator);

// A push button: "P <code> 0 ".
QString ButtonItem(int16_t code);
// A switch position: "T <code> <value> ".
QString ToggleItem(int16_t code, float value, QChar decimalSeparator);
// An analog value: "A <code> <value> ".
QString AnalogItem(int16_t code, float value, QChar decimalSeparator);

}  // namespace Link
