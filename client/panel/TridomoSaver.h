#pragma once
#include <QString>
#include <vector>

class UserTridomo;

// The savers of the 3D gauges: each stores a gauge in its definition file,
// section group by section group in the order of its family, after taking
// the place and size the save asks for. V and H are the save's vertical and
// horizontal factors (1 but in a resolution conversion); the size takes V
// for both sides, so the gauge keeps its proportions; the place stored
// ([Panel] Top and Left) is the control place (ControlTop, ControlLeft)
// times V and H. A switched-off gauge first takes back its size from the
// file's [Panel] section.
//
// The groups are written into a copy of the file, which replaces the file
// once every group is in: a save that fails at any step leaves the file as
// it was and raises RuntimeError to the caller. Groups a family does not
// write keep what the file held.
namespace TridomoSaver {

enum class Family { Glass, Aircraft, Nav, Engine };

// One step of a save: a section group, or one of the family's extra steps.
struct Step {
    enum Kind { Group, BackImageCheck, RmiModeKey, InitScale } kind = Group;
    QString group;  // for Group
    bool operator==(const Step&) const = default;
};

// The steps of a family, in the order they run.
const std::vector<Step>& Order(Family family);

void SaveGauge(UserTridomo& gauge, Family family, const QString& path, float V, float H);

}  // namespace TridomoSaver
