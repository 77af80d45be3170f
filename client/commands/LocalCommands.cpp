#include "client/commands/LocalCommands.h"
#include <cmath>
#include "client/commands/CommandSender.h"
#include "client/commands/ICommandPanel.h"
#include "client/commands/LocalCodes.h"
#include "common/commands/CommandCodes.h"
#include "common/link/CommandItem.h"

using namespace Commands;

int16_t LocalCommands::HalveRange(int16_t value, int16_t lowest)
{
    if (value <= lowest)
        return lowest;
    return static_cast<int16_t>(std::nearbyint(value / 2.0));
}

int16_t LocalCommands::DoubleRange(int16_t value, int16_t highest)
{
    return value < highest ? static_cast<int16_t>(value * 2) : highest;
}

bool LocalCommands::KnownCodeBase() const
{
    const QString base = panel_.NdCodeBase();
    return base == QLatin1String("Boeing") || base == QLatin1String("Collins");
}

int16_t LocalCommands::CurrentNdMode() const
{
    if (!KnownCodeBase())
        return 0;
    const QString type = panel_.NdDispType();
    if (type == QLatin1String("1"))
        return 7;
    int16_t base = 0;
    if (type == QLatin1String("EXP"))
        base = 0;
    else if (type == QLatin1String("CENT"))
        base = 3;
    else
        return 0;
    const QString mode = panel_.NdMode();
    if (mode == QLatin1String("APP"))
        return base + 1;
    if (mode == QLatin1String("VOR"))
        return base + 2;
    if (mode == QLatin1String("MAP"))
        return base + 3;
    return 0;
}

int16_t LocalCommands::NdModeDown(int16_t step, int16_t lowest)
{
    const int16_t code = CurrentNdMode();
    const int16_t next = !KnownCodeBase() ? 0 : code > lowest ? static_cast<int16_t>(code - step) : code;
    panel_.SwitchMode(QString::number(next));
    return next;
}

int16_t LocalCommands::NdModeUp(int16_t step, int16_t highest)
{
    const int16_t code = CurrentNdMode();
    const int16_t next = !KnownCodeBase() ? 0 : code < highest ? static_cast<int16_t>(code + step) : code;
    panel_.SwitchMode(QString::number(next));
    return next;
}

void LocalCommands::SendAnalog(int code, int value) { sender_.Queue(QStringLiteral("A %1 %2 ").arg(code).arg(value)); }

void LocalCommands::SendRange(int16_t range)
{
    efis_.NdRange = range;
    SendAnalog(AnalogCode::NdRange, range);
    panel_.RequestMapUpdate();
}

void LocalCommands::Overlay(bool& shown, QString& label, const char* text, int caption, int switchCode)
{
    shown = !shown;
    panel_.SetNdCaptionId(caption);
    label = shown ? QString::fromLatin1(text) : QString();
    sender_.Queue(Link::ToggleItem(static_cast<int16_t>(switchCode), shown ? 1 : 0, sender_.DecimalSeparator()));
    panel_.RequestMapUpdate();
}

// The server-held switches toggle from their mirror as the overlays do:
// sending the mirrored value back would leave the server as it was.
void LocalCommands::ToggleSwitch(int16_t& mirror, int switchCode)
{
    mirror = mirror != 0 ? 0 : 1;
    sender_.Queue(Link::ToggleItem(static_cast<int16_t>(switchCode), mirror, sender_.DecimalSeparator()));
}

void LocalCommands::ToggleSwitch(bool& mirror, int switchCode)
{
    mirror = !mirror;
    sender_.Queue(Link::ToggleItem(static_cast<int16_t>(switchCode), mirror ? 1 : 0, sender_.DecimalSeparator()));
}

void LocalCommands::SetPanel(int n)
{
    if (panel_.SubPanelIndex() < 0)
        return;
    if (n >= 0 && n < panel_.SubPanelCount())
        panel_.SelectSubPanel(n);
    else
        panel_.ReloadPanel();
}

void LocalCommands::ExecuteLocalCodes(int16_t code)
{
    if (code <= 0)
        return;
    if (efis_.NdModeHigh == 0)
        efis_.NdModeHigh = 3;
    if (efis_.NdModeLow == 0)
        efis_.NdModeLow = 1;

    const auto cduPage = [this] { return panel_.CduPageUp(); };
    const auto push = [this](int server) { sender_.ExecuteGlobalCodes(static_cast<int16_t>(server)); };

    switch (code) {
        case LocalCode::EfisMins:
            efis_.MinsReference = efis_.MinsReference == 0 ? 1 : 0;
            return;
        case LocalCode::EfisMinsIncrease:
            push(ButtonCode::MinimumsUp);
            return;  // minimums up 100
        case LocalCode::EfisMinsDecrease:
            push(ButtonCode::MinimumsDown);
            return;  // minimums down 100
        case LocalCode::EfisBaroDecreaseFast:
            push(ButtonCode::AltimeterDown10);
            return;  // altimeter setting down 10
        case LocalCode::EfisMinsReset:
            push(ButtonCode::MinimumsReset);
            return;  // minimums to 0
        case LocalCode::EfisBaro:
            efis_.BaroUnit = efis_.BaroUnit == 0 ? 1 : 0;
            return;
        case LocalCode::EfisBaroIncrease:
            push(ButtonCode::AltimeterUp1);
            return;  // altimeter setting up 1
        case LocalCode::EfisBaroDecrease:
            push(ButtonCode::AltimeterDown1);
            return;  // down 1
        case LocalCode::EfisBaroIncreaseFast:
            push(ButtonCode::AltimeterUp10);
            return;  // up 10
        case LocalCode::EfisBaroStd:
            push(ButtonCode::AltimeterStandard);
            return;  // standard, 1013
        case LocalCode::EfisFpv:
            ToggleSwitch(efis_.Switch69, ToggleCode::SwitchState6);
            return;
        case LocalCode::EfisMtrs:
            ToggleSwitch(efis_.Switch70, ToggleCode::SwitchState7);
            return;
        case LocalCode::EfisNavLIncrease:
            efis_.NavSwitchLeft = StepUp(efis_.NavSwitchLeft, 2);
            SendAnalog(AnalogCode::NavSwitchLeft, efis_.NavSwitchLeft);
            return;
        case LocalCode::EfisNavLDecrease:
            efis_.NavSwitchLeft = StepDown(efis_.NavSwitchLeft, 0);
            SendAnalog(AnalogCode::NavSwitchLeft, efis_.NavSwitchLeft);
            return;
        case LocalCode::EfisNavRIncrease:
            efis_.NavSwitchRight = StepUp(efis_.NavSwitchRight, 2);
            SendAnalog(AnalogCode::NavSwitchRight, efis_.NavSwitchRight);
            return;
        case LocalCode::EfisNavRDecrease:
            efis_.NavSwitchRight = StepDown(efis_.NavSwitchRight, 0);
            SendAnalog(AnalogCode::NavSwitchRight, efis_.NavSwitchRight);
            return;
        case LocalCode::EfisNdModeIncrease:
            efis_.NdModeCode = NdModeUp(1, efis_.NdModeHigh);
            SendAnalog(AnalogCode::NdMode, efis_.NdModeCode);
            return;
        case LocalCode::EfisNdModeDecrease:
            efis_.NdModeCode = NdModeDown(1, efis_.NdModeLow);
            SendAnalog(AnalogCode::NdMode, efis_.NdModeCode);
            return;
        case LocalCode::EfisNdModeCtr:
            if (efis_.NdModeLow == 1) {
                efis_.NdModeHigh = 7;
                efis_.NdModeLow = 4;
                efis_.NdModeCode = NdModeUp(3, 7);
            } else {
                efis_.NdModeHigh = 3;
                efis_.NdModeLow = 1;
                efis_.NdModeCode = NdModeDown(3, 1);
            }
            SendAnalog(AnalogCode::NdMode, efis_.NdModeCode);
            return;
        case LocalCode::EfisNdRangeIncrease:
            SendRange(DoubleRange(efis_.NdRange, 640));
            return;
        case LocalCode::EfisNdRangeDecrease:
            SendRange(HalveRange(efis_.NdRange, 5));
            return;
        case LocalCode::EfisRangeTfc:
            efis_.EfisSelector106 = efis_.EfisSelector106 != 0 ? 0 : 1;
            SendAnalog(AnalogCode::EfisSelector, efis_.EfisSelector106);
            return;
        case LocalCode::EfisWxr:
            ToggleSwitch(efis_.Switch71, ToggleCode::SwitchState14);
            return;
        case LocalCode::EfisSta:
            Overlay(efis_.NdShowStations, efis_.NdStationLabel, "STA", 12, ToggleCode::NdStations);
            return;
        case LocalCode::EfisWpt:
            Overlay(efis_.NdShowWaypoints, efis_.NdWaypointLabel, "WPT ", 11, ToggleCode::NdWaypoints);
            return;
        case LocalCode::EfisArpt:
            Overlay(efis_.NdShowAirports, efis_.NdAirportLabel, "APRT", 10, ToggleCode::NdAirports);
            return;
        case LocalCode::EfisData:
            ToggleSwitch(efis_.Switch75, ToggleCode::SwitchState9);
            return;
        case LocalCode::EfisPos:
            ToggleSwitch(efis_.Switch76, ToggleCode::SwitchState10);
            return;
        case LocalCode::EfisTerr:
            ToggleSwitch(efis_.Switch77, ToggleCode::SwitchState11);
            return;
        case LocalCode::NextWp:
        case LocalCode::PrevWp:
            if (panel_.NdMode() == QLatin1String("PLAN"))
                panel_.CycleWaypoints(code == LocalCode::NextWp ? 1 : -1);
            return;
        case LocalCode::CduNoFunctionKey:
            if (cduPage())
                panel_.TypeSpecificCduCommands(code);
            return;
        default:
            break;
    }

    if (code >= LocalCode::EfisNdRange5 && code <= LocalCode::EfisNdRange640) {
        SendRange(static_cast<int16_t>(5 << (code - LocalCode::EfisNdRange5)));
    } else if (code >= LocalCode::CduInitRef && code <= LocalCode::CduRebuild) {
        if (cduPage())
            panel_.TypeSpecificCduCommands(code);
    } else if (code >= LocalCode::Panel1Select && code <= LocalCode::Panel10Select) {
        SetPanel(code - LocalCode::Panel1Select);
    } else if (code >= LocalCode::EfisNdMode1 && code <= LocalCode::EfisNdMode7) {
        // A direct choice: the family bounds stay as they are.
        const int mode = code - (LocalCode::EfisNdMode1 - 1);
        panel_.SwitchMode(QString::number(mode));
        SendAnalog(AnalogCode::NdMode, mode);
    } else if (code >= LocalCode::CduLsk1 && code < LocalCode::CduRsk1) {
        if (cduPage())
            panel_.CduLsk(code - (LocalCode::CduLsk1 - 1));
    } else if (code >= LocalCode::CduRsk1 && code <= LocalCode::CduRsk6) {
        // Codes beyond the sixth right key name no key.
        if (cduPage())
            panel_.CduRsk(code - (LocalCode::CduRsk1 - 1));
    }
}
