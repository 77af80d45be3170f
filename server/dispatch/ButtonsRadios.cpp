#include <utility>
#include "server/dispatch/Dispatch.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsRadio.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"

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
        case 4:
        case 5:
            StepAdf(o, code == 4 ? -100 : 100);
            return true;
        case 6:
        case 7:
            StepAdf(o, code == 6 ? -10 : 10);
            return true;
        case 8:
        case 9:
            StepAdf(o, code == 8 ? -1 : 1);
            return true;
        case 10:
        case 11:
            StepAdf(o, code == 10 ? -0.1 : 0.1);
            return true;
        case 12:
            OnOff(o, radio[RadioSlot::Adf1], kept.SavedAdfFrequency, &clsRadio::AdfFreq);
            return true;

        case 46:
            AddPreset(RadioSlot::Com1, PresetList::Com);
            Swap(o, RadioSlot::Com1, StandbySlot::Com1, 8, &clsRadio::Comm1Freq);
            return true;
        case 47:
        case 48:
            radio[RadioSlot::Com1] = Sng(static_cast<double>(radio[RadioSlot::Com1]) + (code == 47 ? -0.02 : 0.02));
            r.Comm1Freq(modJoyst::AdjustComFraction(radio[RadioSlot::Com1]));
            return true;
        case 49: {
            // Below 118.00 the band starts again at its top.
            const float down = Sng(static_cast<double>(radio[RadioSlot::Com1]) - 1);
            radio[RadioSlot::Com1] = down < kComBottom ? kComTop : down;
            r.Comm1Freq(radio[RadioSlot::Com1]);
            return true;
        }
        case 50:
            StepMHzUp(o, RadioSlot::Com1, 136.95f, kComBottom, &clsRadio::Comm1Freq);
            return true;
        case 51:
            radio[RadioSlot::DmeSelector] = Toggled(radio[RadioSlot::DmeSelector]);
            r.Vor_Dme(radio[RadioSlot::DmeSelector]);
            return true;
        case 68:
            radio[RadioSlot::SecondDmeSelector] = Toggled(radio[RadioSlot::SecondDmeSelector]);
            r.Vor_Dme(radio[RadioSlot::SecondDmeSelector]);
            return true;

        case 95:
            AddPreset(RadioSlot::Nav1, PresetList::Nav1);
            Swap(o, RadioSlot::Nav1, StandbySlot::Nav1, 2, &clsRadio::Nav1Freq);
            return true;
        case 96:
        case 97:
            Step(o, RadioSlot::Nav1, code == 96 ? -0.05 : 0.05, &clsRadio::Nav1Freq);
            return true;
        case 98:
            Step(o, RadioSlot::Nav1, -1, &clsRadio::Nav1Freq);
            return true;
        case 99:
            StepMHzUp(o, RadioSlot::Nav1, 117.0f, kNavBottom, &clsRadio::Nav1Freq);
            return true;
        case 100:
            AddPreset(RadioSlot::Nav2, PresetList::Nav2);
            Swap(o, RadioSlot::Nav2, StandbySlot::Nav2, 1, &clsRadio::Nav2Freq);
            return true;
        case 101:
        case 102:
            Step(o, RadioSlot::Nav2, code == 101 ? -0.05 : 0.05, &clsRadio::Nav2Freq);
            return true;
        case 103:
            Step(o, RadioSlot::Nav2, -1, &clsRadio::Nav2Freq);
            return true;
        case 104:
            StepMHzUp(o, RadioSlot::Nav2, 117.0f, kNavBottom, &clsRadio::Nav2Freq);
            return true;

        case 112:
        case 113:
        case 114:
        case 115: {
            static constexpr double kBy[] = {-10, 10, -1, 1};
            Step(o, RadioSlot::Nav1Obs, kBy[code - 112], &clsRadio::Vor_1_obs);
            return true;
        }
        case 116:
        case 117:
        case 118:
        case 119: {
            static constexpr double kBy[] = {-10, 10, -1, 1};
            Step(o, RadioSlot::Nav2Obs, kBy[code - 116], &clsRadio::Vor_2_obs);
            return true;
        }

        case 120:
            OnOff(o, radio[RadioSlot::Transponder], kept.SavedSquawk, &clsRadio::XpndrCode);
            return true;
        case 121:
        case 122:
        case 123:
        case 124:
            modMain::StepXpndrDigit(o, static_cast<int16_t>(125 - code));
            return true;

        // Presets: list 1 COM (both swaps fill it), 2 NAV1, 3 NAV2, 4 ADF,
        // each into the standby slot of its radio.
        case 133:
            NextPreset(StandbySlot::Com1, PresetList::Com);
            return true;
        case 138:
            NextPreset(StandbySlot::Com2, PresetList::Com);
            return true;
        case 134:
            NextPreset(StandbySlot::Nav1, PresetList::Nav1);
            return true;
        case 135:
            NextPreset(StandbySlot::Nav2, PresetList::Nav2);
            return true;
        case 132:
            NextPreset(StandbySlot::Adf, PresetList::Adf);
            return true;

        case 139:
            AddPreset(RadioSlot::Com2, PresetList::Com);
            Swap(o, RadioSlot::Com2, StandbySlot::Com2, 4, &clsRadio::Comm2Freq);
            return true;
        case 140:
        case 141:
            Step(o, RadioSlot::Com2, code == 140 ? -0.01 : 0.01, &clsRadio::Comm2Freq);
            return true;
        case 142:
            Step(o, RadioSlot::Com2, -1, &clsRadio::Comm2Freq);
            return true;
        case 143:
            StepMHzUp(o, RadioSlot::Com2, 136.95f, kComBottom, &clsRadio::Comm2Freq);
            return true;

        case 152:
        case 153:
            Step(o, RadioSlot::Nav1Standby, code == 152 ? -0.05 : 0.05, &clsRadio::Nav1SBFreq);
            return true;
        case 154:
            Step(o, RadioSlot::Nav1Standby, -1, &clsRadio::Nav1SBFreq);
            return true;
        case 155:
            StepMHzUp(o, RadioSlot::Nav1Standby, 117.0f, kNavBottom, &clsRadio::Nav1SBFreq);
            return true;
        case 156:
        case 157:
            Step(o, RadioSlot::Nav2Standby, code == 156 ? -0.05 : 0.05, &clsRadio::Nav2SBFreq);
            return true;
        case 158:
            Step(o, RadioSlot::Nav2Standby, -1, &clsRadio::Nav2SBFreq);
            return true;
        case 159:
            StepMHzUp(o, RadioSlot::Nav2Standby, 117.0f, kNavBottom, &clsRadio::Nav2SBFreq);
            return true;
        default:
            return false;
    }
}

}  // namespace DispatchSupport
