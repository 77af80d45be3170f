#pragma once
#include <QByteArray>
#include <QString>

// Where a 3D gauge sits on the panel: the "Panel" section of its definition
// file, in pixels of the panel as designed, and what the control is given
// from it (aspect ratio, directions, the square it renders).
struct GaugePlacement {
    double Top = 0, Left = 0;
    float Height = 0, Width = 0;
    float AspectRatio = 1;
    int DirectionX = 0, DirectionY = 1;
    int RenderSide = 0;  // the larger side: the control renders a square

    // Reads the section from the file's bytes. False with the reason in
    // `error` for a missing or non-numeric Top, Left, Height or Width, or a
    // Width of 0; `out` is then unchanged.
    static bool Parse(const QByteArray& bytes, GaugePlacement& out, QString& error);
    static bool Read(const QString& path, GaugePlacement& out, QString& error);
};
