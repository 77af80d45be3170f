#pragma once
#include <QString>

class TridomoModel;

// The values a new tic ring, annular, needle, bug or icon starts with,
// written into the gauge's current element of that kind. Any other word
// (a caption, say) writes nothing.
class NewElementDefaults {
public:
    static void Write(TridomoModel& gauge, const QString& kind);
};
