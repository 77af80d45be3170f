#pragma once
#include <QString>
#include <optional>
#include "common/joysticks/StickSettings.h"

// stick<n>.cfg: 19 lines in the ANSI code page, each ended by CR LF, fields
// separated by ",": four axis lines ("X-Axis, " then code, null zone,
// damping, encoder pair, acceleration, y1, x2, x3, m1, m2, m3, invert; older
// files stop after the damping), four lines for buttons 1..4 (label, code,
// kind[, acceleration]) and eleven for buttons 5..15 (label, code). Curve
// numbers always use "." whatever the PC's regional settings.
namespace StickFile {

struct ReadResult {
    std::optional<StickSettings> settings;  // set only when the whole file read
    QString error;                          // what went wrong, otherwise empty
};

// Reads the whole file or nothing: any fault leaves `settings` unset.
ReadResult Read(const QString& path);
ReadResult Parse(const QByteArray& bytes);

QByteArray Format(const StickSettings& settings);
// Replaces the existing file through a temporary file and a rename; the file
// must already be there (the cockpit templates bring it). An empty result
// means success, otherwise the text to show.
QString Write(const QString& path, const StickSettings& settings);

// "stick/stick<n>.cfg" below the cockpit folder (which ends in "/").
QString PathFor(const QString& cockpitDir, int stick);

}  // namespace StickFile
