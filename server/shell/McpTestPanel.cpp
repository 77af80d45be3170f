#include "server/shell/McpTestPanel.h"

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "server/dispatch/Dispatch.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsRadio.h"
#include "server/state/DispatchKept.h"
#include "server/state/Guidance.h"
#include "server/state/KeptTables.h"

namespace {

struct ButtonSpec {
    const char* caption;
    int16_t code;  // 0: sends nothing
};

const ButtonSpec kSpecs[McpTestPanel::kButtons] = {{"AT", 163},       {"N1", 164},     {"SPD", 165},    {"CO", 166},
                                                   {"LVLCHG", 167},   {"VNAV", 168},   {"LNAV", 169},   {"VORLOC", 170},
                                                   {"APP", 171},      {"HDGSEL", 172}, {"ALTHLD", 174}, {"VS", 175},
                                                   {"CMD_L", 183},    {"CMD_R", 185},  {"CWS_L", 186},  {"CWS_R", 187},
                                                   {"APDISCON", 162}, {"FD", 188},     {"INTV", 0}};

const char* const kBoxCaptions[McpTestPanel::kBoxes] = {"COURSE",   "IAS/MACH",  "HEADING",
                                                        "ALTITUDE", "VERTSPEED", "BANK ANGLE"};

constexpr int kChangeover = 3;

}  // namespace

QString McpTestPanel::Caption(int button) { return QString::fromLatin1(kSpecs[button].caption); }

QString McpTestPanel::BoxCaption(int box) { return QString::fromLatin1(kBoxCaptions[box]); }

QString McpTestPanel::SingleText(double value) { return QString::number(static_cast<float>(value), 'g', 7); }

std::array<QString, McpTestPanel::kBoxes> McpTestPanel::LoadTexts() const
{
    const CycleState& s = Cycle();
    return {QString::number(s.NavReceiverTable.at(1).Course),
            QString::number(s.SimApAirspeed),
            SingleText(s.SimApHeading),
            QString::number(s.SimApAltitude),
            QString::number(s.SimApVertSpeed),
            SingleText(objects_.XAutoP().apBankLimit())};
}

QString McpTestPanel::Press(int button)
{
    const int16_t code = kSpecs[button].code;
    if (code == 0)
        return {};
    modMain::SetButtonValues(objects_, code, 1.0f);
    if (button != kChangeover)
        return {};
    const clsXAutoP& ap = objects_.XAutoP();
    return objects_.XAutoT().apChangeover() <= 0 ? SingleText(ap.apMcpAirSpeed()) : SingleText(ap.ApMachNumber());
}

void McpTestPanel::ToGa() { objects_.XAutoP().apToGa(1); }

void McpTestPanel::Apply(int box, const QString& text)
{
    if (!IsNumericText(text))
        return;
    clsXAutoP& ap = objects_.XAutoP();
    try {
        if (box == Speed) {
            const float v = CSng(text);
            if (objects_.XAutoT().apChangeover() != 0)
                ap.ApMachNumber(v);
            else
                ap.apMcpAirSpeed(v);
            return;
        }
        const float n = static_cast<float>(CLng(text));
        switch (box) {
            case Course:
                objects_.Radio().Vor_1_obs(n);
                break;
            case Heading:
                ap.apHeading(n);
                break;
            case Altitude:
                ap.apMcpAltitude(n);
                break;
            case VertSpeed:
                ap.apVertSpeed(n);
                break;
            case BankLimit:
                ap.apBankLimit(n);
                break;
            default:
                break;
        }
    } catch (const RuntimeError&) {
        // A value its window cannot hold leaves the window as it was.
    }
}

std::array<bool, McpTestPanel::kButtons> McpTestPanel::Lamps() const
{
    const clsXAutoP& ap = objects_.XAutoP();
    const clsXAutoT& at = objects_.XAutoT();
    const clsAfds& g = objects_.Afds();
    return {at.apAutoThrottle() > 0,
            at.apRpmHold() > 0,
            at.apAirspeedHoldByRpm() > 0,
            false,
            ap.apLevelChange() > 0,
            g.VNAV() > 0,
            g.LNAV() > 0,
            ap.apNav1Hold() > 0,
            ap.apApproachHold() > 0,
            ap.apHeadingHold() > 0,
            ap.apAltitudeHold() > 0,
            ap.apVSpeedHold() > 0,
            ap.apCmdLeft() > 0,
            ap.apCmdRight() > 0,
            ap.apCwsLeft() > 0,
            ap.apCwsRight() > 0,
            ap.apMaster() == 0,
            DispatchKept().FlightDirectorFlag > 0,
            false};
}

std::array<QString, McpTestPanel::kBoxes> McpTestPanel::DisplayTexts() const
{
    const clsXAutoP& ap = objects_.XAutoP();
    const bool mach = objects_.XAutoT().apChangeover() >= 1;
    return {QString::number(Cycle().NavReceiverTable.at(1).Course),
            SingleText(mach ? ap.ApMachNumber() : ap.apMcpAirSpeed()),
            SingleText(ap.apHeading()),
            SingleText(ap.apMcpAltitude()),
            SingleText(ap.apVertSpeed()),
            SingleText(ap.apBankLimit())};
}
