#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

class TridomoModel;

// The 3D gauge files of the sample cockpit that are made by program rather
// than by hand: the PFD, the seven ND modes (map on), the CDU and the extra
// flight, standby, navigation and fuel dials of the twin-jet panel.
namespace SampleGauges {
// File names without ".ini", in the order they are written.
QStringList FileNames();
// Writes every file into `folder` (made when missing). False with a reason
// in `error` when a file cannot be written.
bool WriteAll(const QString& folder, QString* error);
// A vertical speed indicator's face on scale 0, the same either side of
// level flight: each segment runs on from the one before (from 0) to `to`
// thousand feet a minute over `units` of the scale, marked every `minor`
// thousand; the needle (0, its scalar giving thousands) follows the
// segments through its response curve and stops at the last one's end,
// where the scale ends. The thousands in `labelled` have long marks with
// their figures. At most three segments.
struct VsSegment {
    double to, units, minor;
};
void VerticalSpeedFace(TridomoModel& m, const std::vector<VsSegment>& segments, const std::vector<double>& labelled);
// The PFD's mask picture: black but for its windows, with the readout
// boxes, the aircraft symbol and the fixed pointers (GBmp/Boeing/PFD_A_LCD/mask.png).
QImage PfdMask();
// The expanded ND's mask: black below the rose's arc (GBmp/Generic/ND_*_EXP/mask.png).
QImage NdArcMask();
// The PFD's bank pointer: a triangle pointing up, on a clear ground.
QImage BankPointer();
// The ND's course pointer: an arrow up the picture, the expanded rose's
// longer; and the deviation scale's four dots across the course.
QImage NdCourseArrow(bool expanded);
QImage NdDeviationDots();
// The approach displays' glideslope pointer: a diamond.
QImage NdGlideslopePointer();
// The heading-up displays' aircraft symbol: the picture's top is the
// triangle's apex, its bottom the aircraft's place.
QImage NdAircraftSymbol();
// The wind arrow: the picture's top is its head.
QImage NdWindArrow();
// The full rose's bearing pointers, tip or outer end up the picture: NAV 2's
// a double line with an open head, the ADF's a single line with a solid
// head; the head or the tail.
QImage NdBearingPointer(bool nav2, bool head);
// Writes them into the picture folder `gbmp` of a program folder (the bank
// pointer beside the PFD's mask: GBmp/Boeing/PFD_A_LCD/bankpointer.png).
bool WritePictures(const QString& gbmp, QString* error);
}  // namespace SampleGauges
