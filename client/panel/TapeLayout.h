#pragma once
#include <QString>
#include <vector>

// Where the elements of a tape lie, one row per tape family: the tics whose
// radii end the scale the amber and red lines are placed on, the tics that
// carry the tape colour, and the numeral's companion tics. The tape reader
// of the panel build, the tape designer and the tape saver all take the
// layout from here, so a line value and a tape colour come back as they
// went out.
struct TapeEnd {
    int tic = 0;
    bool outer = false;  // the tic's outer radius, else its inner one
};

struct TapeLayout {
    QString family;                      // the word the preset writes into caption 1
    bool lines = true;                   // the amber and red lines are placed from their values
    TapeEnd start, end;                  // the radii of value 0 and of the scale maximum
    double lineDepth = 0;                // a line's outer radius is its inner one plus this
    int tapeReadTic = -1;                // where the tape colour is read back; -1 not handled
    std::vector<int> tapeTics;           // where it is written
    std::vector<int> vibrationTapeTics;  // written as well on the vibration tape
    int numeralTic = -1;                 // the tic that shows in the numeral's colour
    std::vector<int> companionTics;      // tics painted in the gauge colour
};

namespace TapeLayouts {

// The engine tapes tpEPR, tpN1, tpN2 and tpEGT; the others are the oil and
// vibration tapes.
bool IsPrimary(const QString& kind);
// 0 "747", 1 "F100", 2 "737" (also for any other word).
int FamilyIndex(const QString& family);
// The engine tapes share one layout for both their families.
const TapeLayout& Primary();
// The oil and vibration tapes by family index (0 .. 2; others as 2).
const TapeLayout& Secondary(int family);

// Where value v lies on a scale from 0 to `max` whose ends lie at the radii
// `start` and `end`; and back. Both refuse a maximum of 0 or equal ends
// (false), which would divide by zero.
bool LinePosition(double start, double end, double max, double v, double& position);
bool LineValue(double start, double end, double max, double radius, double& value);

}  // namespace TapeLayouts
