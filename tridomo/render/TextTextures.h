#pragma once
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

#include "tridomo/model/TextTextureBudget.h"

// Every text of a gauge (captions, needle readouts, map labels, tic
// labels) is drawn into a texture of a fixed pixel height a, as wide as the
// text needs in powers of two (2a, 4a, ...), and shown on a quad of the
// same proportions.

// The pixel height of the next text texture and its font scale, set right
// before each text texture. One record for all gauges of the thread.
struct TextSizeRecord {
    int16_t TextResolution = 0;
    double TextScale = 0;  // TextResolution x 1.1 / 32
};
TextSizeRecord& SharedTextSize();
void SetTextSize(int16_t resolution);

// Texture widths stop doubling here; a longer text is squeezed.
inline constexpr int kMaxTextTextureWidth = TextTextureBudget::kMaxWidth;
// Text heights outside 1 .. this are brought inside; gauge files above it
// are refused.
inline constexpr int kMaxTextTextureHeight = TextTextureBudget::kMaxResolution;

struct TextTextureLayout {
    int width = 0;         // W, pixels
    int height = 0;        // H, pixels
    float widthRatio = 1;  // W / a
    QRect rect;            // where the text is drawn, centred in it
};

// The texture's size and the text's place from the measured text (DrawText
// rectangle width and height), the texture height a, the alignment ("C"
// centres, "R" right-aligns, anything else left-aligns), the text height of
// the record and the font size z in points.
TextTextureLayout TextTextureSize(int a, int measuredWidth, int measuredHeight, bool measure, const QString& align,
                                  int textResolution, float z);

// The font of a text texture: the installed family that draws the gauge
// file's font name, at z points on a 96 dpi surface.
QFont TextTextureFont(const QString& fontName, float z, bool bold, bool italic);
// The text as drawn: character 1 becomes an empty entry box and character
// 248 the degree mark, as the CDU's texts use them.
QString GaugeGlyphs(const QString& text);
// The rectangle the text needs (lines end at line feeds): the widest line,
// and the lines' height.
QSize MeasureText(const QFont& font, const QString& text);
// The texture image (ARGB32 premultiplied) cleared to the back colour and
// the text drawn in the text colour, both Direct3D ARGB.
QImage DrawTextTexture(const TextTextureLayout& layout, const QFont& font, const QString& text, uint32_t textColour,
                       uint32_t backColour);

// The label text a tic ring shows for a label text of its own: a number is
// multiplied by the ring's factor, rounded to its decimals and padded with
// zeros to the places of the label text ("100" with factor 0.01 is "001",
// "5" with one decimal "5.0"); a leading "-" stays in front; any other text
// shows as it is (without a leading "-").
QString FormatTicLabel(const QString& text, float factor, int16_t decimals);
// A number label of a ring: the value times the factor, rounded to the
// ring's decimals, as a single is shown.
QString TicNumberText(float value, float factor, int16_t decimals);
// What a needle's digital readout shows for the value text the needle keeps
// in it: the number rounded to `decimals` places and shown with exactly that
// many decimals and no zero before the decimal sign (0.25 with two is
// ".25"), or as a plain number with none. A text that is no number (no value
// yet) shows as it is.
QString ReadoutText(const QString& valueText, int16_t decimals);
