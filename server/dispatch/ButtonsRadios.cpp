#include <utility>
#include "common/commands/CommandCodes.h"
#include "server/dispatch/Dispatch.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsRadio.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"

using namespace Commands;

// Radio buttons: each step reads the kept frequency, stores the new one and
// writes it; the radio writer turns it into the simulator's BCD fields.

namespace DispatchSupport {
namespace {

using Writer = void (clsRadio::*)(float);

constexpr float kComBottom = 118.0f;
constexpr float kComTop = 136.97f;
constexpr float kNavBottom = 108.0f;

void Step(ServerObjects& o, size_t element, double by, Writer writer)
{
    float& f = Cycle().RadioValues.at(element);
    f = Sng(f + by);
    (o.Radio().*writer)(f);
}

// ADF steps: a result below 200 kHz stops there, 999 or more wraps to 200.
void StepAdf(ServerObjects& o, double by)
{
    float& adf = Cycle().RadioValues[RadioSlot::Adf1];
    double r = static_cast<double>(adf) + by;
    if (by < 0 ? r < 200 : r >= 999)
        r = 200;
    adf = Sng(r);
    o.Radio().AdfFreq(adf);
}

// The 1 MHz step up: from 136.95 (COM) or 117 (NAV) on it starts again at
// the bottom of the band.
void StepMHzUp(ServerObjects& o, size_t element, float top, float bottom, Writer writer)
{
    float& f = Cycle().RadioValues.at(element);
    f = f >= top ? bottom : Sng(static_cast<double>(f) + 1);
    (o.Radio().*writer)(f);
}

// Active and standby change places: in the simulator where it has standby
// radios, else with the standby the server keeps for it.
void Swap(ServerObjects& o, size_t active, size_t standby, float simulatorFlag, Writer writer)
{
    if (Connection().SimNumber >= 3) {
        o.Radio().SwapFSRadio(simulatorFlag);
        return;
    }
    CycleState& s = Cycle();
    std::swap(s.RadioValues.at(active), s.StandbyValues.at(standby));
    (o.Radio().*writer)(s.RadioValues.at(active));
}

// Off keeps the value to put back; on puts it back (nothing kept: nothing to do).
void OnOff(ServerObjects& o, float& element, float& saved, Writer writer)
{
    if (element != 0) {
        saved = element;
        element = 0;
    } else if (saved != 0) {
        element = saved;
    } else {
        return;
    }
    (o.Radio().*writer)(element);
}

// The next preset of a list into a standby slot; an empty list leaves the slot.
void NextPreset(int16_t standby, size_t list)
{
    const std::vector<float>& presets = DispatchKept().PresetLists.at(list);
    if (presets.empty())
        return;
    Cycle().StandbyValues.at(static_cast<size_t>(standby)) = modSim::NextListValue(standby, presets);
}

void AddPreset(int16_t radioElement, size_t list)
{
    modSim::AddListValue(radioElement, DispatchKept().PresetLists.at(list));
}

}  // namespace

bool RadioButton(ServerObjects& o, int16_t code)
{
    CycleState& s = Cycle();
    auto& radio = s.RadioValues;
    clsRadio& r = o.Radio();
    DispatchKeptValues& kept = DispatchKept();
    switch (code) {
        case ButtonCode::Adf1Down100:
        case ButtonCode::Adf1Up100:
            StepAdf(o, code == ButtonCode::Adf1Down100 ? -100 : 100);
            return true;
        case ButtonCode::Adf1Down10:
        case ButtonCode::Adf1Up10:
            StepAdf(o, code == ButtonCode::Adf1Down10 ? -10 : 10);
            return true;
        case ButtonCode::Adf1Down1:
        case ButtonCode::Adf1Up1:
            StepAdf(o, code == ButtonCode::Adf1Down1 ? -1 : 1);
            return true;
        case ButtonCode::Adf1DownTenth:
        case ButtonCode::Adf1UpTenth:
            StepAdf(o, code == ButtonCode::Adf1DownTenth ? -0.1 : 0.1);
            return true;
        case ButtonCode::Adf1OnOff:
            OnOff(o, radio[RadioSlot::Adf1], kept.SavedAdfFrequency, &clsRadio::AdfFreq);
            return true;

        case ButtonCode::Com1Swap:
            AddPreset(RadioSlot::Com1, PresetList::Com);
            Swap(o, RadioSlot::Com1, StandbySlot::Com1, 8, &clsRadio::Comm1Freq);
            return true;
        case ButtonCode::Com1FractionDown:
        case ButtonCode::Com1FractionUp:
            radio[RadioSlot::Com1] = Sng(static_cast<double>(radio[RadioSlot::Com1]) +
                                         (code == ButtonCode::Com1FractionDown ? -0.02 : 0.02));
            r.Comm1Freq(modJoyst::AdjustComFraction(radio[RadioSlot::Com1]));
            return true;
        case ButtonCode::Com1MHzDown: {
            // Below 118.00 the band starts again at its top.
            const float down = Sng(static_cast<double>(radio[RadioSlot::Com1]) - 1);
            radio[RadioSlot::Com1] = down < kComBottom ? kComTop : down;
            r.Comm1Freq(radio[RadioSlot::Com1]);
            return true;
        }
        case ButtonCode::Com1MHzUp:
            StepMHzUp(o, RadioSlot::Com1, 136.95f, kComBottom, &clsRadio::Comm1Freq);
            return true;
        case ButtonCode::DmeSelector:
            radio[RadioSlot::DmeSelector] = Toggled(radio[RadioSlot::DmeSelector]);
            r.Vor_Dme(radio[RadioSlot::DmeSelector]);
            return true;
        case ButtonCode::HsiDmeSelector:
            radio[RadioSlot::SecondDmeSelector] = Toggled(radio[RadioSlot::SecondDmeSelector]);
            r.Vor_Dme(radio[RadioSlot::SecondDmeSelector]);
            return true;

        case ButtonCode::Nav1Swap:
            AddPreset(RadioSlot::Nav1, PresetList::Nav1);
            Swap(o, RadioSlot::Nav1, StandbySlot::Nav1, 2, &clsRadio::Nav1Freq);
            return true;
        case ButtonCode::Nav1FractionDown:
        case ButtonCode::Nav1FractionUp:
            Step(o, RadioSlot::Nav1, code == ButtonCode::Nav1FractionDown ? -0.05 : 0.05, &clsRadio::Nav1Freq);
            return true;
        case ButtonCode::Nav1MHzDown:
            Step(o, RadioSlot::Nav1, -1, &clsRadio::Nav1Freq);
            return true;
        case ButtonCode::Nav1MHzUp:
            StepMHzUp(o, RadioSlot::Nav1, 117.0f, kNavBottom, &clsRadio::Nav1Freq);
            return true;
        case ButtonCode::Nav2Swap:
            AddPreset(RadioSlot::Nav2, PresetList::Nav2);
            Swap(o, RadioSlot::Nav2, StandbySlot::Nav2, 1, &clsRadio::Nav2Freq);
            return true;
        case ButtonCode::Nav2FractionDown:
        case ButtonCode::Nav2FractionUp:
            Step(o, RadioSlot::Nav2, code == ButtonCode::Nav2FractionDown ? -0.05 : 0.05, &clsRadio::Nav2Freq);
            return true;
        case ButtonCode::Nav2MHzDown:
            Step(o, RadioSlot::Nav2, -1, &clsRadio::Nav2Freq);
            return true;
        case ButtonCode::Nav2MHzUp:
            StepMHzUp(o, RadioSlot::Nav2, 117.0f, kNavBottom, &clsRadio::Nav2Freq);
            return true;

        case ButtonCode::Vor1CourseDown10:
        case ButtonCode::Vor1CourseUp10:
        case ButtonCode::Vor1CourseDown1:
        case ButtonCode::Vor1CourseUp1: {
            static constexpr double kBy[] = {-10, 10, -1, 1};
            Step(o, RadioSlot::Nav1Obs, kBy[code - ButtonCode::Vor1CourseDown10], &clsRadio::Vor_1_obs);
            return true;
        }
        case ButtonCode::Vor2CourseDown10:
        case ButtonCode::Vor2CourseUp10:
        case ButtonCode::Vor2CourseDown1:
        case ButtonCode::Vor2CourseUp1: {
            static constexpr double kBy[] = {-10, 10, -1, 1};
            Step(o, RadioSlot::Nav2Obs, kBy[code - ButtonCode::Vor2CourseDown10], &clsRadio::Vor_2_obs);
            return true;
        }

        case ButtonCode::TransponderOnOff:
            OnOff(o, radio[RadioSlot::Transponder], kept.SavedSquawk, &clsRadio::XpndrCode);
            return true;
        case ButtonCode::TransponderUnits:
        case ButtonCode::TransponderTens:
        case ButtonCode::TransponderHundreds:
        case ButtonCode::TransponderThousands:
            modMain::StepXpndrDigit(o, static_cast<int16_t>(ButtonCode::TransponderUnits + 4 - code));
            return true;

        // Presets: list 1 COM (both swaps fill it), 2 NAV1, 3 NAV2, 4 ADF,
        // each into the standby slot of its radio.
        case ButtonCode::Com1PresetNext:
            NextPreset(StandbySlot::Com1, PresetList::Com);
            return true;
        case ButtonCode::Com1PresetNextToo:
            NextPreset(StandbySlot::Com2, PresetList::Com);
            return true;
        case ButtonCode::Com2PresetNext:
            NextPreset(StandbySlot::Nav1, PresetList::Nav1);
            return true;
        case ButtonCode::Nav1PresetNext:
            NextPreset(StandbySlot::Nav2, PresetList::Nav2);
            return true;
        case ButtonCode::Nav2PresetNext:
            NextPreset(StandbySlot::Adf, PresetList::Adf);
            return true;

        case ButtonCode::Com2Swap:
            AddPreset(RadioSlot::Com2, PresetList::Com);
            Swap(o, RadioSlot::Com2, StandbySlot::Com2, 4, &clsRadio::Comm2Freq);
            return true;
        case ButtonCode::Com2FractionDown:
        case ButtonCode::Com2FractionUp:
            Step(o, RadioSlot::Com2, code == ButtonCode::Com2FractionDown ? -0.01 : 0.01, &clsRadio::Comm2Freq);
            return true;
        case ButtonCode::Com2MHzDown:
            Step(o, RadioSlot::Com2, -1, &clsRadio::Comm2Freq);
            return true;
        case ButtonCode::Com2MHzUp:
            StepMHzUp(o, RadioSlot::Com2, 136.95f, kComBottom, &clsRadio::Comm2Freq);
            return true;

        case ButtonCode::Nav1StandbyFractionDown:
        case ButtonCode::Nav1StandbyFractionUp:
            Step(o, RadioSlot::Nav1Standby, code == ButtonCode::Nav1StandbyFractionDown ? -0.05 : 0.05,
                 &clsRadio::Nav1SBFreq);
            return true;
        case ButtonCode::Nav1StandbyMHzDown:
            Step(o, RadioSlot::Nav1Standby, -1, &clsRadio::Nav1SBFreq);
            return true;
        case ButtonCode::Nav1StandbyMHzUp:
            StepMHzUp(o, RadioSlot::Nav1Standby, 117.0f, kNavBottom, &clsRadio::Nav1SBFreq);
            return true;
        case ButtonCode::Nav2StandbyFractionDown:
        case ButtonCode::Nav2StandbyFractionUp:
            Step(o, RadioSlot::Nav2Standby, code == ButtonCode::Nav2StandbyFractionDown ? -0.05 : 0.05,
                 &clsRadio::Nav2SBFreq);
            return true;
        case ButtonCode::Nav2StandbyMHzDown:
            Step(o, RadioSlot::Nav2Standby, -1, &clsRadio::Nav2SBFreq);
            return true;
        case ButtonCode::Nav2StandbyMHzUp:
            StepMHzUp(o, RadioSlot::Nav2Standby, 117.0f, kNavBottom, &clsRadio::Nav2SBFreq);
            return true;
        default:
            return false;
    }
}

}  // namespace DispatchSupport
