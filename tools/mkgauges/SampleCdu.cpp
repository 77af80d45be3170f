#include "tools/mkgauges/SampleGaugeParts.h"
#include "tridomo/model/TridomoModel.h"

namespace SampleGaugeParts {

// The CDU: the 40 captions the FMS pages write. 0 title, 1 page number, 2
// scratchpad, 3 the SAVED text, then for rows 1..6 the left label and text
// (4 + 2(r-1), 5 + 2(r-1)), the centre label and text (16.., 17..) and the
// right label and text (28.., 29..). Labels use font 0, large texts font 1.
void Cdu(TridomoModel& m)
{
    Start(m, QStringLiteral("CDU"), QStringLiteral("Boeing"), {500, 675, 260});
    m.SetFrameShape(QStringLiteral("Rect"));
    m.SetFontSize(6);
    m.AddFont(kOne);
    m.SetFontID(1);
    m.SetFont(QStringLiteral("Arial"));
    m.SetFontname(QStringLiteral("Arial"));
    m.SetFontSize(8);
    m.SetFontResolution(64);
    m.SetFontID(0);
    Scale(m, 0, 0, 1, 0, 0);
    auto caption = [&](double x, double y, const char* align, int font) {
        Caption(m, QString(), x, y, kWhite, font);
        m.SetCaptionAlign(QLatin1String(align));
    };
    // y grows upwards: the title at the top, the scratchpad at the bottom.
    const double top = 19, step = 5.4;
    caption(0, top, "C", 1);                     // 0 title
    caption(16, top, "C", 0);                    // 1 page number
    caption(-19, top - 7 * step + 0.5, "L", 1);  // 2 scratchpad
    caption(0, top - 6 * step - 2.2, "C", 0);    // 3 SAVED
    for (int r = 1; r <= 6; ++r) {               // 4 .. 15 left
        caption(-19, top - r * step + 2.4, "L", 0);
        caption(-19, top - r * step, "L", 1);
    }
    for (int r = 1; r <= 6; ++r) {  // 16 .. 27 centre
        caption(0, top - r * step + 2.4, "C", 0);
        caption(0, top - r * step, "C", 1);
    }
    for (int r = 1; r <= 6; ++r) {  // 28 .. 39 right
        caption(19.5, top - r * step + 2.4, "R", 0);
        m.SetCaptionXRight(QStringLiteral("19.5"));
        caption(19.5, top - r * step, "R", 1);
        m.SetCaptionXRight(QStringLiteral("19.5"));
    }
    m.SetCaptionID(0);
    m.SetCaption(QStringLiteral("VANTREL FMS"));
    m.SetCaptionLength(11);
}

}  // namespace SampleGaugeParts
