#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Renders one gauge definition file to an image, as a host would show it:
// read the file, size the control, Initialise, InitScale, set values and
// the navigation map, Render. The gaugeshot tool and the picture tests use
// it.
struct GaugeShotOptions {
    QString gaugeFile;  // path of the .ini on this machine
    // The program folder whose GBmp and MBmp hold the pictures; empty: the
    // nearest folder above the gauge file that has a GBmp folder, else the
    // gauge file's parent folder.
    QString root;
    QSize renderSize{200, 200};
    float relativeResolution = 0;  // 0: the file's own, 2 when it has none
    // "Needle0=120", "Bug1=35", "Tic0=10", "Annular2=50": a value through
    // the control's value property of that element.
    QStringList values;
    // A map overlay description (see ReadMapOverlay); empty for none.
    QString mapFile;
    // A smoothed needle moves a tenth of the way to its value per update:
    // with settle the values are set again, update after update, until no
    // needle moves any more, so the picture shows the values asked for.
    bool settle = false;
};

// The frame at the back buffer's size; a null image and the reason in
// `error` when the gauge cannot be drawn (no file, no OpenGL, a bad value).
// `warnings` receives what was drawn other than the file asks: the gauge
// reader's warnings (a name refused), the renderer's log lines (a picture
// dropped) and smoothed needles short of their values.
QImage RenderGaugeFile(const GaugeShotOptions& options, QString* error, QStringList* warnings = nullptr);

// The map overlay file: one item per line, blanks between fields, "#" lines
// ignored; texts without blanks; colours as Windows colours (0x00BBGGRR,
// decimal or 0x...):
//   symbol <type> <x> <y> <rotation> <length> <opacity> <colour> <valid 0|1>
//   line <x1> <y1> <x2> <y2> <course> <opacity> <colour> <dashes> <valid 0|1>
//   label <ident> <x> <y> <colour> <back colour> <valid 0|1>
//   course <degrees>        (turns symbols and labels: course-up)
//   shift <dx> <dy>         (moves the whole overlay)
