#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The editor's state between runs: 14 lines "<key>,<value>" in a fixed order.
// Reading goes by position; the keys are written but never checked. Texts
// are written as they stand, but for one holding a comma (a cockpit, panel
// entry or gauge named so), which goes in double quotes and reads back whole.
struct ControlState {
    QString cockpit;      // line 1
    QString panelEntry;   // line 2, the whole panel list entry ("panel2 - Overhead")
    QString gauge;        // line 3, blanks trimmed
    int transparent = 0;  // line 4 (0 or 1)
    int16_t tab = 0;      // line 5
    // Lines 6 to 14: caption, scale, tic, annular, needle, bug, icon, hub, font.
    std::array<int16_t, 9> ids{};

    // The panel file name without extension: the entry's text before its first blank.
    QString PanelDir() const;
    bool operator==(const ControlState&) const = default;
};

class ControlCfg {
public:
    static constexpr int kLines = 14;
    static const std::array<const char*, kLines> kKeys;

    // Reads the text of a Control.cfg. A text that is short, holds a number
    // line without a number or a name that is not one plain name gives
    // Garbled or BadName, `fault` saying why, and `out` untouched: the caller starts from
    // defaults rather than from half a file.
    // A file larger than kMaxBytes, far more than any Control.cfg holds, is
    // not read at all: TooLarge, `fault` saying so.
    enum class Result { Read, Missing, Garbled, BadName, TooLarge };
    static constexpr qint64 kMaxBytes = 1024 * 1024;
    static Result Parse(const QString& text, ControlState* out, QString* fault);
    static Result Read(const QString& path, ControlState* out, QString* fault);

    // The 14 lines, CR LF ended, the two numbers with a blank either side.
    static QString Format(const ControlState& state);
    // Written through a temporary file; false (file as it was) on failure.
    static bool Write(const QString& path, const ControlState& state, QString* fault);
};
