#pragma once
#include <QString>

class UserTridomo;

// The savers of the 3D gauges: each stores a gauge in its definition file,
// section by section in the order of its family, after taking the place and
// size the save asks for. V and H are the save's vertical and horizontal
// factors (1 but in a resolution conversion); the size takes V for both
// sides, so the gauge keeps its proportions; the place stored ([Panel] Top
// and Left) is the control place (ControlTop, ControlLeft) times V and H.
// A disabled gauge first takes back its place and size from the file's
// [Panel] section. Failures raise RuntimeError to the caller.
namespace TridomoSaver {

enum class Family { Glass, Aircraft, Nav, Engine };

void SaveGauge(UserTridomo& gauge, Family family, const QString& path, float V, float H);

}  // namespace TridomoSaver
