#include "client/display/LampFunctions.h"

namespace LampFunctions {

std::span<const Row> InstalledFunctionList()
{
    static constexpr Row kRows[] = {
        {"Nose gear", LampFunction::NoseGear},
        {"Left gear", LampFunction::LeftGear},
        {"Right gear", LampFunction::RightGear},
        {"Flaps", LampFunction::Flaps},
        {"Tank", LampFunction::Tank},
        {"Lights", LampFunction::Lights},
        {"Nav lights", LampFunction::NavLights},
        {"Parking brake", LampFunction::ParkingBrake},
        {"Pitot heat", LampFunction::PitotHeat},
        {"Spoilers", LampFunction::Spoilers},
        {"Strobes", LampFunction::Strobes},
        {"Autofeather", LampFunction::Autofeather},
        {"Crossfeed", LampFunction::Crossfeed},
        {"Eng 1 low N1", LampFunction::Eng1LowN1},
        {"Eng 1 fuel low", LampFunction::Eng1FuelLow},
        {"Eng 1 magneto", LampFunction::Eng1Magneto},
        {"Eng 1 oil press", LampFunction::Eng1OilPressure},
        {"Eng 2 low N1", LampFunction::Eng2LowN1},
        {"Eng 2 fuel low", LampFunction::Eng2FuelLow},
        {"Eng 2 magneto", LampFunction::Eng2Magneto},
        {"Eng 2 oil press", LampFunction::Eng2OilPressure},
        {"Starter", LampFunction::Starter},
        {"Gear warning", LampFunction::GearWarning},
    };
    return kRows;
}

QByteArray FunctionListText(std::span<const Row> rows)
{
    QByteArray text;
    for (const Row& row : rows)
        text += '"' + QByteArray(row.caption) + "\"," + QByteArray::number(row.code) + ",\"\"\n";
    return text;
}

}  // namespace LampFunctions
