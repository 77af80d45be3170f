// The value labels and the control-lights bar.
#include <cmath>
#include "client/display/DisplaySupport.h"
#include "client/display/Instruments.h"
#include "client/display/LampFunctions.h"
#include "common/helpers/modClientHelpers.h"
#include "common/helpers/modMainHelpers.h"
#include "platform/agauge/IAGauge.h"

using namespace DisplaySupport;

namespace Instruments {

void Displaylabel(DisplayContext& c)
{
    const PanelState& s = c.State;
    const QString fixed[5] = {
        QString::number(CLng(static_cast<double>(s.FuelOnBoard))),
        QString::number(CLng(static_cast<double>(s.GrossWeight))),
        SingleText(s.CurrentTAT),
        SingleText(s.CurrentOAT),
        QStringLiteral("-X-"),
    };
    for (int i = 0; i < 5; ++i) {
        try {
            IValueLabel* l = c.Gauges.Label(QStringLiteral("MfdActiveVal"), i);
            if (l && l->Visible())
                l->SetCaption(fixed[i]);
        } catch (const std::exception&) {
            // A fixed label that cannot show its value is passed over.
        }
    }

    const int offset = (s.LiveEngineCount - 1) * 34;
    const int count = c.Gauges.Count(QStringLiteral("CustomVal"));
    for (int i = 0; i < count; ++i) {
        IValueLabel* l = c.Gauges.Label(QStringLiteral("CustomVal"), i);
        if (!l || !l->Visible())
            continue;
        const QString tag = l->Tag();
        if (!IsNumericText(tag))
            continue;
        Isolated(c, QStringLiteral("CustomVal%1").arg(i + 1), [&] {
            const double t = CDbl(tag);
            if (t >= 512)
                return;
            const int p = t < 45 ? CInt(std::trunc(t)) : CInt(t + offset);
            if (p < 0 || p >= static_cast<int>(c.Fields.size()))
                throw RuntimeError(ErrSubscript);
            const float v = CSng(c.Fields[static_cast<size_t>(p)]);
            QString tip = l->ToolTipText();
            if (tip.isEmpty()) {
                l->SetCaption(SingleText(modClient::RoundToDecimals(v, 2)));
                return;
            }
            const QString w1 = modMain::NextItem(tip, QLatin1Char(' '));
            const QString w2 = modMain::NextItem(tip, QLatin1Char(' '));
            const int32_t on = CLng(w1), off = CLng(w2);
            l->SetCaption(QString());
            l->SetBackColor(v > 0 ? on : off);
        });
    }
}

void DisplayCntls(DisplayContext& c)
{
    IAGauge* g = c.Gauges.Box(QStringLiteral("Cntls"));
    if (!g)
        return;
    const PanelState& s = c.State;
    const DisplaySettings& set = c.Settings;
    const int32_t unlit = set.LampStyle == 1 ? set.LampOff : 0;
    const int32_t green = set.LampGreen, amber = set.LampAmber, red = set.LampRed;
    try {
        for (int i = 0; i < 18; ++i) {
            g->SetCaptionID(i);
            const QString& code = set.CntlsBoxTable[static_cast<size_t>(i)][1];
            if (code.isEmpty())
                continue;
            const int16_t fn = CInt(code);
            g->SetTicID(i);
            int32_t colour = unlit;
            bool known = true;
            const auto when = [&](bool cond, int32_t lit) { colour = cond ? lit : unlit; };
            const auto eng = [](const std::array<float, 5>& a, int e) { return a[static_cast<size_t>(e)]; };
            const auto mag = [&s](int e) { return s.EngMagneto[static_cast<size_t>(e)]; };
            switch (fn) {
                case LampFunction::NoseGear:
                    when(s.GearNose == 16383, green);
                    break;
                case LampFunction::LeftGear:
                    when(s.GearLeft == 16383, green);
                    break;
                case LampFunction::RightGear:
                    when(s.GearRight == 16383, green);
                    break;
                case LampFunction::Flaps:
                    c.Memory.FlapAngle = WorkOutFlapAngle(s, set, s.FlapIndex);
                    when(c.Memory.FlapAngle != 0, amber);
                    g->SetCaption("Flaps " + QString::number(c.Memory.FlapAngle));
                    break;
                case LampFunction::Tank: {
                    colour = s.TankSelector != 0 ? green : red;
                    static const char* const texts[] = {"Tank Off",   "Tank All",   "Tank Left",
                                                        "Tank Right", "Tank L-Aux", "Tank R-Aux"};
                    if (s.TankSelector >= 0 && s.TankSelector <= 5)
                        g->SetCaption(QLatin1String(texts[s.TankSelector]));
                    break;
                }
                case LampFunction::Lights:
                    when(s.Lights != 0, green);
                    break;
                case LampFunction::NavLights:
                    when(s.NavLights != 0, green);
                    break;
                case LampFunction::ParkingBrake:
                    when(s.ParkingBrake != 0, amber);
                    break;
                case LampFunction::PitotHeat:
                    when(s.Pitot != 0, green);
                    break;
                case LampFunction::Spoilers:
                    if (s.Spoilers == 3108 || s.Spoilers == 4800)
                        colour = amber;
                    else if (s.Spoilers > 4800)
                        colour = red;
                    else if (s.Spoilers == 0)
                        colour = unlit;
                    else
                        known = false;
                    break;
                case LampFunction::Strobes:
                    when(s.Strobes != 0, green);
                    break;
                case LampFunction::Autofeather:
                    when(s.Autofeather != 0, green);
                    break;
                case LampFunction::Crossfeed:
                    when(s.TankSelector == 14 || s.TankSelector == 15, amber);
                    break;
                case LampFunction::Eng1LowN1:
                case LampFunction::Eng1LowN1Too:
                    when(eng(s.EngN1, 1) < 10, amber);
                    break;
                case LampFunction::Eng1FuelLow:
                    when(s.FuelMainLeftPct < 10 && s.FuelAuxLeftPct < 10, amber);
                    break;
                case LampFunction::Eng1Magneto:
                    when(mag(1) == 1, green);
                    break;
                case LampFunction::Eng1OilPressure:
                    when(eng(s.EngOilPressure, 1) < 20, red);
                    break;
                case LampFunction::Eng2LowN1:
                case LampFunction::Eng2LowN1Too:
                    when(eng(s.EngN1, 2) < 10, amber);
                    break;
                case LampFunction::Eng2FuelLow:
                    when(s.FuelMainRightPct < 10 && s.FuelAuxRightPct < 10, amber);
                    break;
                case LampFunction::Eng2Magneto:
                    when(mag(2) == 1, green);
                    break;
                case LampFunction::Eng2OilPressure:
                    when(eng(s.EngOilPressure, 2) < 20, red);
                    break;
                case LampFunction::Starter:
                    when(s.Magnetos == 4 || s.MagnetosShown == 1, red);
                    break;
                case LampFunction::GearWarning:
                    when(s.Gear == 0 && s.FlapIndex >= 14330, green);
                    break;
                case LampFunction::Eng1CarbHeat:
                    when(s.EngCarbHeat[1] > 0, green);
                    break;
                case LampFunction::Eng2CarbHeat:
                    when(s.EngCarbHeat[2] > 0, green);
                    break;
                case LampFunction::Eng1Starting:
                    when(mag(1) == 4 || mag(1) == 1, red);
                    break;
                case LampFunction::Eng2Starting:
                    when(mag(2) == 4 || mag(2) == 1, red);
                    break;
                case LampFunction::FuelSelector1:
                case LampFunction::FuelSelector2: {
                    const int sel = s.FuelSelectors[static_cast<size_t>(fn - (LampFunction::FuelSelector1 - 1))];
                    static const char* const texts[] = {"", "Tank Off", "L-Aux", "L-Main", "R-Main", "R-Aux"};
                    if (sel > 5) {
                        colour = unlit;
                        g->SetCaption(QStringLiteral("Disabled"));
                    } else if (sel >= 1) {
                        colour = sel == 1 ? red : amber;
                        g->SetCaption(QLatin1String(texts[sel]));
                    } else {
                        known = false;
                    }
                    break;
                }
                case LampFunction::Eng1Generator:
                    when(mag(1) == 2, green);
                    break;
                case LampFunction::Eng2Generator:
                    when(mag(2) == 2, green);
                    break;
                // Low fuel pressure of engines 1 to 4.
                case LampFunction::Eng1LowFuelPressure:
                    when(eng(s.EngFuelPressure, 1) < 5, red);
                    break;
                case LampFunction::Eng2LowFuelPressure:
                    when(eng(s.EngFuelPressure, 2) < 5, red);
                    break;
                case LampFunction::Eng3LowFuelPressure:
                    when(eng(s.EngFuelPressure, 3) < 5, red);
                    break;
                case LampFunction::Eng4LowFuelPressure:
                    when(eng(s.EngFuelPressure, 4) < 5, red);
                    break;
                case LampFunction::Eng3LowN1:
                case LampFunction::Eng3LowN1Too:
                    when(eng(s.EngN1, 3) < 10, amber);
                    break;
                case LampFunction::Eng3CarbHeat:
                    when(s.EngCarbHeat[3] > 0, green);
                    break;
                case LampFunction::Eng3Starting:
                    when(mag(3) == 4 || mag(3) == 1, red);
                    break;
                case LampFunction::Eng3Generator:
                    when(mag(3) == 2, green);
                    break;
                case LampFunction::Eng3Magneto:
                    when(mag(3) == 1, green);
                    break;
                case LampFunction::Eng3OilPressure:
                    when(eng(s.EngOilPressure, 3) < 20, red);
                    break;
                case LampFunction::Eng4LowN1:
                case LampFunction::Eng4LowN1Too:
                    when(eng(s.EngN1, 4) < 10, amber);
                    break;
                case LampFunction::Eng4CarbHeat:
                    when(s.EngCarbHeat[4] > 0, green);
                    break;
                case LampFunction::Eng4Starting:
                    when(mag(4) == 4 || mag(4) == 1, red);
                    break;
                case LampFunction::Eng4Generator:
                    when(mag(4) == 2, green);
                    break;
                case LampFunction::Eng4Magneto:
                    when(mag(4) == 1, green);
                    break;
                case LampFunction::Eng4OilPressure:
                    when(eng(s.EngOilPressure, 4) < 20, red);
                    break;
                default:
                    known = false;
                    break;
            }
            // A code or state without a rule stays unlit rather than borrow
            // the colour of the box before it.
            if (!known)
                colour = unlit;
            if (set.LampStyle == 1) {
                g->SetCaptionColor(0);
                g->SetTicColor(static_cast<OleColor>(colour));
            } else {
                g->SetCaptionColor(static_cast<OleColor>(colour));
                g->SetTicColor(static_cast<OleColor>(set.LampOff));
            }
        }
    } catch (const std::exception& e) {
        if (c.Report)
            c.Report("DisplayCntls Error: " + Description(e));
    }
}

}  // namespace Instruments
