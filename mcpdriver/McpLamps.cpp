#include "mcpdriver/McpLamps.h"
#include "common/locale/modLocale.h"
#include "mcpdriver/McpCalls.h"

namespace {

struct LampBit {
    int lamp;
    int weight;
};

constexpr LampBit kWord1[] = {{130, 2}, {125, 32}, {122, 128}};
constexpr LampBit kWord2[] = {{132, 2}, {134, 4}, {133, 8}, {128, 16}, {131, 32}, {121, 64}, {135, 128}};
constexpr LampBit kWord3[] = {{127, 16}, {126, 32}, {124, 64}, {129, 128}};
constexpr int kChangeoverLamp = 155;
constexpr int kAutothrottleLamp = 97;

const char* const kRadios[] = {"Get_ADF1_FREQ", "Get_ADF2_FREQ", "Get_COM1_FREQ", "Get_COM2_FREQ",
                               "Get_NAV1_FREQ", "Get_NAV2_FREQ", "Get_XPNDR"};

int Bit(int16_t word, int weight) { return (word & weight) != 0 ? 1 : 0; }

}  // namespace

McpLamps::McpLamps(McpCalls& calls, std::function<void(const QByteArray&)> send,
                   std::function<void(const QString&)> show)
    : calls_(calls), send_(std::move(send)), show_(std::move(show))
{
}

QByteArray McpLamps::LampMessage(int lamp, int bit)
{
    const int digit = lamp == kChangeoverLamp ? bit : 1 - bit;
    return QByteArray("L") + QByteArray::number(digit) + QByteArray::number(lamp).rightJustified(3, '0');
}

QByteArray McpLamps::MachWindow(float mach)
{
    QString text = QString::number(static_cast<double>(mach), 'f', 2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    const QString separator = modMain::GetDecimalSeparator();
    if (!separator.isEmpty())
        text.replace(u'.', separator);
    return QByteArray("V02") + text.toLatin1();
}

QByteArray McpLamps::SpeedWindow(int32_t knots)
{
    return QByteArray("V02") +
           (knots < 0 ? QByteArray::number(knots) : QByteArray::number(knots).rightJustified(3, '0'));
}

int16_t McpLamps::LampState(int lamp) const
{
    if (lamp == kAutothrottleLamp)
        return autothrottleState_;
    return lamp >= 0 && lamp < static_cast<int>(lampState_.size()) ? lampState_[static_cast<size_t>(lamp)] : 0;
}

void McpLamps::Tick()
{
    ++radioTickCounter_;
    UpdateLamps();
    if (radioTickCounter_ > 3) {
        UpdateRadios();
        radioTickCounter_ = 1;
    }
}

void McpLamps::Forget()
{
    lampState_.fill(-1);
    autothrottleState_ = -1;
}

void McpLamps::Lamp(int lamp, int bit)
{
    int16_t& state = lampState_[static_cast<size_t>(lamp)];
    if (state == bit)
        return;
    send_(LampMessage(lamp, bit));
    state = static_cast<int16_t>(bit);
}

void McpLamps::UpdateLamps()
{
    const int16_t word1 = calls_.ReadInt16("Get_ParamSet1");
    for (const LampBit& l : kWord1)
        Lamp(l.lamp, Bit(word1, l.weight));

    const int16_t word2 = calls_.ReadInt16("Get_ParamSet2");
    apMasterState_ = static_cast<int16_t>(Bit(word2, 1));
    for (const LampBit& l : kWord2)
        Lamp(l.lamp, Bit(word2, l.weight));

    const int16_t word3 = calls_.ReadInt16("Get_ParamSet3");
    const int armed = Bit(word3, 1);
    if (armed != autothrottleState_) {
        autothrottleState_ = static_cast<int16_t>(armed);
        // Arming shows on the unit by itself; only the disarm is told.
        if (armed == 0)
            send_(QByteArray("L0097"));
    }
    const int changeover = Bit(word3, 8);
    if (changeover != lampState_[kChangeoverLamp]) {
        Lamp(kChangeoverLamp, changeover);
        SpeedWindowStep(changeover);
    }
    for (const LampBit& l : kWord3)
        Lamp(l.lamp, Bit(word3, l.weight));
}

void McpLamps::SpeedWindowStep(int bit)
{
    if (bit == 1) {
        const float mach = calls_.ReadSingle("Get_MCP_MACH");
        send_(MachWindow(mach));
        show_(QString::number(static_cast<double>(mach)));
        return;
    }
    // Back to IAS the window shows the MCP speed, whatever it was before.
    const int32_t speed = calls_.ReadInt32("Get_MCP_SPEED");
    lastIasSent_ = static_cast<float>(speed);
    send_(SpeedWindow(speed));
    show_(QString::number(speed));
}

void McpLamps::UpdateRadios()
{
    for (size_t i = 0; i < lastRadio_.size(); ++i) {
        const float value = calls_.ReadSingle(kRadios[i]);
        if (value != lastRadio_[i]) {
            lastRadio_[i] = value;
            show_(QString::number(static_cast<double>(value)));
        }
    }
}
