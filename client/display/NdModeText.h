#pragma once
#include <QString>

// An ND mode code as it arrives from the data record, a command or a file:
// one of "1" to "7", which name the gauge files ND1.ini to ND7.ini. Blanks
// around it and a whole number written with a fraction of 0 ("3.0") are
// accepted; anything else gives "", so no other file name can be formed.
class NdModeText {
public:
    static QString Parse(const QString& text);
};
