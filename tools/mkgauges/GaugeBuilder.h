#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include "common/classic/Variant.h"
#include "tridomo/model/TridomoModel.h"

// The helpers both sample-gauge generators build their dials with: each adds
// one element to the model with every key the gauge files carry.
namespace GaugeBuilder {

// Colours as the gauge files keep them (blue, green, red from the high byte down).
inline constexpr int32_t kWhite = 0xFFFFFF;
inline constexpr int32_t kGreen = 0x00FF00;
inline constexpr int32_t kYellow = 0x00FFFF;
inline constexpr int32_t kMagenta = 0xFF00FF;
inline constexpr int32_t kCyan = 0xFFFF00;
inline constexpr int32_t kAmber = 0x40A2FF;
inline constexpr int32_t kRed = 0x0000FF;
inline constexpr int32_t kGrey = 0x404040;
inline constexpr int32_t kSky = 0xD77800;
inline constexpr int32_t kGround = 0x14508C;
inline constexpr int32_t kNone = -1;

inline const Variant kOne = Variant::FromInteger(1);

struct Place {
    int top, left, side;
};

void SetPlace(TridomoModel& m, Place p);
// A square gauge at `p` with one font (Arial, 9 points) and a round grey frame.
void Start(TridomoModel& m, const QString& name, const QString& family, Place p, const QString& codeBase = {});
// Scale `id` runs from min to max over the angles given (radians).
void Scale(TridomoModel& m, int id, double min, double max, double start, double stop);

struct TicRing {
    int scale;
    double start, stop, delta, inner, outer, width;
    int32_t colour;
    bool label = false;
    bool on = true;
    double factor = 1;
};
void Tic(TridomoModel& m, const TicRing& t);
// Ring k made `t`: the ring there set anew, or a new one when the dial has
// fewer.
void SetTic(TridomoModel& m, int k, const TicRing& t);
// The texts of the last tic ring's labels.
void Labels(TridomoModel& m, const QStringList& texts);
void Needle(TridomoModel& m, int scale, double length, double width, int32_t colour, bool on = true);
void Bug(TridomoModel& m, int scale, int tic, double base, int32_t colour, bool on = true);
void Caption(TridomoModel& m, const QString& text, double x, double y, int32_t colour = kWhite, int font = 0);
void Icon(TridomoModel& m, double x, double y, bool on);
void Annular(TridomoModel& m, int scale, double start, double stop, double inner, double outer, int32_t colour,
             bool on = true);
void Hub(TridomoModel& m);
// The dial's texts drawn over its needles, so that no hand hides the name:
// the captions go to the last layer, a scale of no elements where the dial
// has only one.
void TextsOverNeedles(TridomoModel& m);
// The dial's texts printed on its face, under its needles (the first
// layer), as a real dial's window, name and flags are: no text hides a hand.
void TextsUnderNeedles(TridomoModel& m);
// The model reads and writes below a program folder and a cockpit folder:
// the two above `folder`.
void Root(TridomoModel& m, const QString& folder);

}  // namespace GaugeBuilder
