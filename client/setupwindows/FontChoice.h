#pragma once
#include <QString>
#include <cstdint>

class QWidget;

// The record behind the font dialog of a set-up window: one per window,
// kept while the window is open. The switches are those the font dialog
// is opened with.
struct FontChoice {
    QString face;
    int32_t size = 0;  // points
    bool bold = false, italic = false, underline = false, strikethrough = false;
    int32_t colour = 0;
    bool effects = true, fromRecord = true, fixedPitchOnly = false, noVectorFonts = false, printerFonts = false,
         screenFonts = true, trueTypeOnly = false;

    // Runs the font dialog from the record; on OK takes the face, size
    // (whole points, halves to even), weight and styles back and returns
    // true; on Cancel leaves the record and returns false.
    bool ShowFontDialog(QWidget* owner);
};
