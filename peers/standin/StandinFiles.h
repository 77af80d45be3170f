#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class OffsetImage;

// The stand-in simulator's two text files.
//
// Offset image: one value per line, "<offset> <type> <value>", for example
//   0x0AEC u16 2
//   0x3000 str IAB
//   0x2408 f64 2200.5
// Types: u8, u16, s16, u32, s32 (decimal or 0x hexadecimal values), f64, and
// str (the rest of the line, written with a closing NUL byte). Blank lines
// and lines starting with "#" are skipped.
//
// Script: timed changes, "<ms> <offset> <type> <value>" sets a value once
// when the time has come; "<from ms>-<to ms> <offset> <type> <start> <end>"
// moves a numeric value linearly over that time and leaves it at its end.

struct ImageValue {
    uint32_t offset = 0;
    QString type;
    QString text;  // the value as written (str: the whole rest of the line)
};

struct ScriptStep {
    int64_t fromMs = 0;
    int64_t toMs = 0;  // equal to fromMs for a single set
    uint32_t offset = 0;
    QString type;
    double start = 0;
    double end = 0;
    QString text;  // a str set's text
    bool finished = false;
};

// Parsers: bad lines are named ("<file>:<line>: <why>") and skipped.
std::vector<ImageValue> ParseImage(const QString& text, const QString& fileName, QStringList* errors);
std::vector<ScriptStep> ParseScript(const QString& text, const QString& fileName, QStringList* errors);

// Puts one value into the image; false for a value its type cannot hold.
bool ApplyValue(OffsetImage& image, uint32_t offset, const QString& type, const QString& text);
bool ApplyNumber(OffsetImage& image, uint32_t offset, const QString& type, double value);

// Applies every step whose time has come at `elapsedMs` (ramps by their
// share of the way).
void RunScript(std::vector<ScriptStep>& steps, OffsetImage& image, int64_t elapsedMs);
