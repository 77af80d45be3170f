#include "client/panel/AGaugeSetup.h"
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cmath>
#include "client/panel/EnginePresets.h"
#include "client/panel/GaugeItemReader.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/TapeLayout.h"
#include "client/panel/TapeSettings.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/modMainHelpers.h"
#include "common/paths/ProgramPaths.h"
#include "platform/agauge/AGaugeDesign.h"

namespace {
constexpr OleColor kWhite = 0x00FFFFFF, kGrey = 0x00808080, kGreen = 0x0000FF00;

OleColor Ole(int32_t v) { return static_cast<OleColor>(v); }

void Tics(IAGauge& g, int first, int last, OleColor c)
{
    for (int id = first; id <= last; ++id) {
        g.SetTicID(id);
        g.SetTicColor(c);
    }
}

void Captions(IAGauge& g, int first, int last, OleColor c)
{
    for (int id = first; id <= last; ++id) {
        g.SetCaptionID(id);
        g.SetCaptionColor(c);
    }
}

// A caption from a file value: numbers show in their shortest form, text as it is.
void CaptionValue(IAGauge& g, const Variant& v)
{
    if (v.IsNumber())
        g.SetCaption(static_cast<float>(v.ToDouble()));
    else
        g.SetCaption(v.ToText());
}

template <class Settings>
void Frame(IAGauge& g, const Settings& s)
{
    g.SetFrameShape(s.FrameShape);
    if (s.Top)
        g.SetTop(*s.Top);
    if (s.Left)
        g.SetLeft(*s.Left);
    if (s.FrameStyle)
        g.SetFrameStyle(GaugeItemReader::Whole(*s.FrameStyle));
    if (s.BorderWidth)
        g.SetBorderWidth(*s.BorderWidth);
    if (s.BevelOuter)
        g.SetBevelOuter(GaugeItemReader::Whole(*s.BevelOuter));
    if (s.BevelWidth)
        g.SetBevelWidth(*s.BevelWidth);
    if (s.Height)
        g.SetHeight(*s.Height);
    if (s.Width)
        g.SetWidth(*s.Width);
}

// Font blocks, one per font from 0; or the older two sizes of fonts 0 and 1.
// Font 0 is left selected unless keepLast (the radios leave the last block's
// font selected).
void Fonts(IAGauge& g, const std::vector<FontBlock>& blocks, const std::vector<float>& sizes, bool keepLast = false)
{
    for (size_t id = 0; id < blocks.size(); ++id) {
        const FontBlock& f = blocks[id];
        g.SetFontID(static_cast<int>(id));
        g.SetFont(f.Name);
        g.SetFontSize(f.Size);
        g.SetFontBold(f.Bold);
        g.SetFontItalic(f.Italic);
        g.SetFontStrikethru(f.Strikethru);
        g.SetFontUnderline(f.Underline);
    }
    for (size_t id = 0; id < sizes.size(); ++id) {
        g.SetFontID(static_cast<int>(id));
        g.SetFontSize(sizes[id]);
    }
    if (!sizes.empty() || !keepLast)
        g.SetFontID(0);
}

void Mark(IAGauge& g, int tic, const std::optional<int32_t>& colour, const std::optional<bool>& shown)
{
    g.SetTicID(tic);
    if (colour)
        g.SetTicColor(Ole(*colour));
    if (shown)
        g.SetTicStartValue(*shown ? 0 : 1);
}

// Moves an x away from the centre by the spread: left of it further left,
// right of it further right; an x of exactly 0 stays.
double Spread(double x, double v)
{
    if (x < 0)
        x -= v;
    if (x > 0)
        x += v;
    return x;
}

bool IsEngineTape(const QString& kind)
{
    return kind == QLatin1String("tpEPR") || kind == QLatin1String("tpN1") || kind == QLatin1String("tpN2") ||
           kind == QLatin1String("tpEGT");
}
}  // namespace

AGaugeSetup::AGaugeSetup(const PanelColours& colours, QString programFolder, FunctionCaption functions)
    : colours_(colours), programFolder_(std::move(programFolder)), functions_(std::move(functions))
{
}

template <class Body>
QString AGaugeSetup::Guard(Body&& body) const
{
    try {
        body();
    } catch (const AGaugeError& e) {
        return QString::fromUtf8(e.what());
    } catch (const RuntimeError& e) {
        return e.Description();
    }
    return {};
}

QString AGaugeSetup::Start(IAGauge& g, const std::vector<GaugeStep>& steps) const
{
    return Guard([&] {
        for (const GaugeStep& step : steps) {
            const OleColor colour = step.value.IsNumber() ? static_cast<OleColor>(step.value.ToDouble()) : 0;
            switch (step.member) {
                case GaugeStep::TicColor:
                    g.SetTicID(step.id);
                    g.SetTicColor(colour);
                    break;
                case GaugeStep::TicInnerRadius:
                    g.SetTicID(step.id);
                    g.SetTicInnerRadius(step.value.ToDouble());
                    break;
                case GaugeStep::TicOuterRadius:
                    g.SetTicID(step.id);
                    g.SetTicOuterRadius(step.value.ToDouble());
                    break;
                case GaugeStep::CaptionColor:
                    g.SetCaptionID(step.id);
                    g.SetCaptionColor(colour);
                    break;
                case GaugeStep::Caption:
                    g.SetCaptionID(step.id);
                    if (step.value.IsText())
                        g.SetCaption(step.value.ToText());
                    else
                        g.SetCaption(step.value.ToDouble());
                    break;
                case GaugeStep::CaptionX:
                    g.SetCaptionID(step.id);
                    g.SetCaptionX(step.value.ToDouble());
                    break;
                case GaugeStep::HubColor:
                    g.SetHubID(step.id);
                    g.SetHubColor(colour);
                    break;
                case GaugeStep::OutlineColor:
                    g.SetOutlineColor(colour);
                    break;
                case GaugeStep::FrameColor:
                    g.SetFrameColor(colour);
                    break;
            }
        }
    });
}

QString AGaugeSetup::Indicator(IAGauge& g, const ReadoutSettings& s) const
{
    return Guard([&] {
        g.SetFrameColor(Ole(colours_.PanelFrameColor));
        Frame(g, s);
        Fonts(g, {}, s.FontSizes);
        if (!s.Error.isEmpty())
            return;
        // The lamp legends and the annunciator's grey are fixed, whatever the file holds.
        if (g.Name() == QLatin1String("EngInd")) {
            static const char* const kLegends[] = {"Starter", "Anti-Ice", "Tank Sel"};
            for (int c = 0; c < 3; ++c) {
                g.SetCaptionID(c);
                g.SetCaption(kLegends[c]);
            }
        } else if (g.Name() == QLatin1String("EngAnn")) {
            g.SetBackColor(kGrey);
        }
    });
}

QString AGaugeSetup::Readout(IAGauge& g, const ReadoutSettings& s) const
{
    return Guard([&] {
        g.SetFrameColor(Ole(colours_.PanelFrameColor));
        g.SetFrameShape(s.FrameShape);
        if (!s.BackPicture.isEmpty()) {
            // The name is a checked relative name inside the image folders,
            // written on a system that ignores letter case.
            const QString path = ProgramPaths::ResolveCase(QDir(programFolder_).filePath(s.BackPicture));
            QImage picture;
            if (QFileInfo(path).isFile() && picture.load(path)) {
                g.SetBackPicture(picture);
                g.SetOutlineTitle(QString(s.BackPicture).replace(u'/', u'\\'));
            }
        }
        Frame(g, s);
        Fonts(g, s.Fonts, s.FontSizes);
        if (s.ValueColor) {
            g.SetCaptionID(0);
            g.SetCaptionColor(Ole(*s.ValueColor));
        }
        if (s.BoxColor) {
            g.SetTicID(1);
            g.SetTicColor(Ole(*s.BoxColor));
        }
        if (s.BoxInner && s.BoxOuter) {
            g.SetTicID(0);
            g.SetTicInnerRadius(*s.BoxInner);
            g.SetTicOuterRadius(*s.BoxOuter);
        }
        ClosingItems(g, s.Scalar, s.Caption0Color, s.Caption1Color, s.Caption3Color);
    });
}

void AGaugeSetup::ClosingItems(IAGauge& g, std::optional<float> scalar, std::optional<int32_t> caption0,
                               std::optional<int32_t> caption1, std::optional<int32_t> caption3) const
{
    if (scalar) {
        g.SetCaptionID(2);
        g.SetCaption(*scalar);
        g.SetCaptionColor(Ole(colours_.PanelGaugeColor));
    }
    if (caption0 && caption1) {
        g.SetCaptionID(0);
        g.SetCaptionColor(Ole(*caption0));
        g.SetCaptionID(1);
        g.SetCaptionColor(Ole(*caption1));
    }
    if (caption3) {
        g.SetCaptionID(3);
        g.SetCaptionColor(Ole(*caption3));
    }
    g.SetCaptionID(0);
}

QString AGaugeSetup::Tape(IAGauge& g, const TapeSettings& s) const
{
    return Guard([&] {
        g.SetFrameColor(Ole(colours_.PanelFrameColor));
        Frame(g, s);
        Fonts(g, s.Fonts, s.FontSizes);
        if (s.Style) {
            const EnginePresets presets([this] { return Ole(colours_.PanelGaugeColor); });
            presets.ApplyStyle(g, *s.Style, static_cast<std::int16_t>(s.Orientation.value_or(0)));
        }
        TapeItems(g, s);
        Mark(g, 3, s.AmberColor, s.AmberShown);
        Mark(g, 4, s.RedColor, s.RedShown);
        ClosingItems(g, s.Scalar, s.Caption0Color, s.Caption1Color, s.Caption3Color);
        if (!s.Error.isEmpty())
            return;
        // The presets set sizes of their own; the tape goes back to its
        // file's. A file without a width keeps the preset's width.
        if (s.WidthGiven && s.Width)
            g.SetWidth(*s.Width);
        if (s.Height)
            g.SetHeight(*s.Height);
        EnginePresets::FitReadoutBox(g);
    });
}

void AGaugeSetup::TapeItems(IAGauge& g, const TapeSettings& s) const
{
    if (!s.Items || !s.Style)
        return;
    const TapeSettings::Scale& it = *s.Items;
    const QString kind = g.Name();
    const OleColor gauge = Ole(colours_.PanelGaugeColor);
    const bool engine = IsEngineTape(kind);
    const int style = *s.Style;

    g.SetCaptionID(3);
    g.SetCaption(it.Max);
    const TapeLayout& layout =
        engine ? TapeLayouts::Primary() : TapeLayouts::Secondary(style >= 0 && style <= 2 ? style : 0);
    // The ends of the bar the marks are placed on, as the preset left them.
    if (layout.lines) {
        g.SetTicID(layout.start.tic);
        const double b = layout.start.outer ? g.TicOuterRadius() : g.TicInnerRadius();
        g.SetTicID(layout.end.tic);
        const double t = layout.end.outer ? g.TicOuterRadius() : g.TicInnerRadius();
        const double amber = TapeSettings::MarkRadius(float(b), float(t), it.Amber, it.Max);
        g.SetTicID(3);
        g.SetTicInnerRadius(amber);
        g.SetTicOuterRadius(amber + layout.lineDepth);
        if (engine) {
            g.SetCaptionID(4);
            g.SetCaption(it.Red);
        }
        const double red = TapeSettings::MarkRadius(float(b), float(t), it.Red, it.Max);
        g.SetTicID(4);
        g.SetTicInnerRadius(red);
        g.SetTicOuterRadius(red + layout.lineDepth);
    }
    const OleColor numeral = it.Numeral > 0 ? Ole(it.NumeralColor) : gauge;
    if (engine) {
        g.SetTicID(layout.numeralTic);
        g.SetTicColor(numeral);
        for (int tic : layout.companionTics)
            Tics(g, tic, tic, gauge);
    }
    g.SetCaptionID(0);
    g.SetCaptionColor(numeral);
    g.SetCaptionID(2);
    CaptionValue(g, it.Scalar);
    g.SetTicID(0);
    g.SetTicColor(Ole(it.ScaleColor));
    const OleColor tape = Ole(it.TapeColor);
    const bool vib = kind == QLatin1String("tpVib");
    for (int tic : layout.tapeTics)
        Tics(g, tic, tic, tape);
    if (vib)
        for (int tic : layout.vibrationTapeTics)
            Tics(g, tic, tic, tape);
    if (vib && !engine && style == 0) {
        Tics(g, 1, 1, gauge);
        Tics(g, 15, 15, gauge);
    }
}

QString AGaugeSetup::Misc(IAGauge& g, const MiscSettings& s) const
{
    return Guard([&] {
        if (g.Name() != QLatin1String("ApGa"))
            g.SetFrameColor(Ole(colours_.PanelFrameColor));
        Frame(g, s);
        const OleColor text = Ole(colours_.DefaultTextColor);
        if (s.Height && g.Needles() > 0) {
            // Past the colour items: a needle colour, or the text colour on
            // the needle selected.
            if (s.NeedleColor)
                g.SetNeedleID(0);
            g.SetNeedleColor(s.NeedleColor ? Ole(*s.NeedleColor) : text);
        }
        if (s.Height && g.Tics() > 1)
            Tics(g, 0, 1, s.StopColor ? Ole(*s.StopColor) : text);
        // The name colour is for captions 0 and 1; the mode annunciator
        // has caption 0 only, and its saver writes the item all the same.
        if (s.NameColor && g.Captions() > 0) {
            Captions(g, 0, std::min(1, g.Captions() - 1), Ole(*s.NameColor));
            g.SetCaptionID(0);
        }
        Fonts(g, s.Fonts, s.FontSizes);
        if (s.Error.isEmpty())
            MiscTail(g, s);
    });
}

void AGaugeSetup::MiscTail(IAGauge& g, const MiscSettings& s) const
{
    const QString kind = g.Name();
    const OleColor text = Ole(colours_.DefaultTextColor);
    if (kind == QLatin1String("GenAnn")) {
        g.SetCaptionID(0);
        if (s.Aircraft) {
            g.SetCaption(*s.Aircraft);
            g.SetCaptionX(modMain::EstimateTextWidth(*s.Aircraft, float(g.Width()), 0));
        }
        Captions(g, 0, 1, kWhite);
    } else if (kind == QLatin1String("ApGa")) {
        if (s.ButtonTextColor) {
            Captions(g, 0, 5, Ole(*s.ButtonTextColor));
            Captions(g, 10, 11, Ole(*s.ButtonTextColor));
        }
        if (s.ModeTextColor) {
            Captions(g, 6, 9, Ole(*s.ModeTextColor));
            for (int n = 0; n <= 1; ++n) {
                g.SetNeedleID(n);
                g.SetNeedleDigitalColor(Ole(*s.ModeTextColor));
            }
        }
        Tics(g, 0, 7, kGrey);
        Captions(g, 12, 13, text);
        g.SetFrameColor(text);
    } else if (kind == QLatin1String("AutoP")) {
        Captions(g, 10, 20, text);
        g.SetOutlineColor(text);
        g.SetTicID(2);
        Tics(g, 0, 9, g.TicColor());
    } else if (kind == QLatin1String("TrimInd")) {
        Tics(g, 0, 9, text);
        Captions(g, 0, 0, text);
        g.SetOutlineColor(text);
        if (s.Outline)
            g.SetOutline(*s.Outline);
        if (s.Invert) {
            g.SetCaptionID(1);
            g.SetCaption(*s.Invert);
        }
    } else if (kind == QLatin1String("Cntls")) {
        for (int box = 0; box < int(s.BoxCodes.size()); ++box) {
            g.SetCaptionID(box);
            if (!functions_)
                continue;
            if (const std::optional<QString> caption = functions_(s.BoxCodes[size_t(box)]))
                g.SetCaption(*caption);
        }
        Tics(g, 0, 17, Ole(colours_.LampOffColor));
    } else if (kind == QLatin1String("FlapLin")) {
        Tics(g, 2, 2, kWhite);
        g.SetNeedleID(0);
        Tics(g, 3, 3, g.NeedleColor());
        Captions(g, 1, 4, g.CaptionColor());
        if (s.Overlap) {
            g.SetTicID(3);
            g.SetTicWidth(*s.Overlap);
        }
        if (s.SecondColor)
            Captions(g, 5, 5, Ole(*s.SecondColor));
        if (s.TapeColor)
            Tics(g, 1, 1, Ole(*s.TapeColor));
    } else if (kind == QLatin1String("GearInd") || kind == QLatin1String("ModeInd")) {
        if (!s.TextColor) {
            g.SetTicID(0);
            if (g.TicColor() == kWhite)
                g.SetTicColor(kGreen);
        } else {
            Tics(g, 0, 0, Ole(*s.TextColor));
            Captions(g, 0, 0, Ole(*s.TextColor));
            if (s.SecondColor) {
                Captions(g, 1, 1, Ole(*s.SecondColor));
                g.SetCaptionID(0);
            }
        }
        Tics(g, 1, 1, Ole(colours_.PanelGaugeColor));
    }
}

QString AGaugeSetup::Radio(IAGauge& g, const RadioSettings& s) const
{
    return Guard([&] {
        // The spread moves the designed places, so a second run gives the
        // same box as the first.
        AGaugeDesign::Apply(AGaugeDesign::Find(g.Name(), g.Index()), g.Index(), g);
        const OleColor frame = Ole(colours_.PanelFrameColor);
        const OleColor text = Ole(colours_.DefaultTextColor);
        g.SetFrameColor(frame);
        Frame(g, s);
        Fonts(g, s.Fonts, s.FontSizes, true);
        if (!s.Offset)
            return;
        const double v = *s.Offset;
        for (int c = 0; c <= std::min(5, g.Captions() - 1); ++c) {
            g.SetCaptionID(c);
            g.SetCaptionX(Spread(g.CaptionX(), v));
        }
        for (int n = 0; n <= std::min(1, g.Needles() - 1); ++n) {
            g.SetNeedleID(n);
            g.SetNeedleDigitalX(Spread(g.NeedleDigitalX(), v));
        }
        for (int k = 0; k <= std::min(1, g.Scales() - 1); ++k) {
            g.SetScaleID(k);
            g.SetScaleOriginX(Spread(g.ScaleOriginX(), v));
        }
        Captions(g, 0, std::min(6, g.Captions() - 1), text);
        g.SetOutlineColor(text);
        if (g.Index() == 7) {
            Tics(g, 3, 4, text);
            for (int h = 1; h <= 2; ++h) {
                g.SetHubID(h);
                g.SetHubColor(kGrey);
            }
            g.SetHubID(0);
            g.SetHubColor(text);
        }
        g.SetFrameColor(frame);

        const bool fixedLayout =
            g.Tag() == QLatin1String("Markers") || g.Tag() == QLatin1String("Jet frequency display");
        if (s.DigitsOnly && !fixedLayout) {
            if (*s.DigitsOnly == 1) {
                g.SetCaptions(0);
                g.SetHubs(0);
                if (g.Scales() > 1) {
                    g.SetScaleID(1);
                    g.SetScaleOriginY(-0.62);
                }
                if (g.Scales() > 2) {
                    g.SetScaleID(2);
                    g.SetScaleOriginY(0.02);
                }
                for (int n = 0; n < std::min(g.Needles(), 3); ++n) {
                    g.SetNeedleID(n);
                    g.SetNeedleDigitalX(n == 0 ? -2.7 : n == 1 ? 2.7 : 0);
                    g.SetNeedleDigitalY(0.25);
                }
                g.SetTicID(0);
                g.SetTicInnerRadius(-5.6);
                g.SetTicOuterRadius(5.6);
                g.SetTicWidth(2.5);
                if (g.Tics() == 3) {
                    Tics(g, 1, 2, g.TicColor());
                    if (g.Scales() > 3) {
                        g.SetScaleID(3);
                        g.SetScaleOriginY(-0.02);
                    }
                }
            } else {
                g.SetHeight(g.Width() / (g.Needles() == 3 ? 2.050227 : 2.071823));
                g.SetFontID(1);
            }
        }
        if (s.DigitsColor) {
            for (int n = 0; n <= std::min(1, g.Needles() - 1); ++n) {
                g.SetNeedleID(n);
                g.SetNeedleDigitalColor(Ole(*s.DigitsColor));
            }
        }
        // A digits-only box has no legends left to colour.
        if (s.LabelColor && g.Captions() > 0)
            Captions(g, 0, std::min(5, g.Captions() - 1), Ole(*s.LabelColor));
        if (s.BrandColor && g.Captions() > 6)
            Captions(g, 6, 6, Ole(*s.BrandColor));
    });
}
