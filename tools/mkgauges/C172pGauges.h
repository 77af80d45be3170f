#pragma once
#include <QString>
#include <QStringList>

// The 3D dials of the sample cockpit "C172P", a four-seat single-engine
// piston aircraft: the six flight instruments, the VOR and ADF indicators,
// the clock, the two tank gauges and the engine dials (RPM, manifold
// pressure, EGT, oil temperature and pressure, fuel flow) at their places on
// its panel. The dials the twin-jet panel shares (attitude, altimeter, clock,
// VOR, ADF, tanks) are the sample ones of SampleGauges, moved and rescaled;
// the others are drawn here.
namespace C172pGauges {
// File names without ".ini", in the order they are written.
QStringList FileNames();
// Writes every file into `folder` (made when missing); `defaultGauges` is the
// Default cockpit's gauge folder, which lends the airspeed and heading dials.
// False with a reason in `error` when a file cannot be read or written.
bool WriteAll(const QString& defaultGauges, const QString& folder, QString* error);
}  // namespace C172pGauges
