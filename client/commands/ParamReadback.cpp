#include "client/commands/ParamReadback.h"
#include <QHash>
#include <functional>
#include "client/commands/EfisState.h"
#include "client/commands/PanelReadings.h"

namespace {

struct Sources {
    const PanelReadings& r;
    const EfisState& efis;
    int comPort;
};

using Reader = std::function<float(const Sources&)>;

Reader Bit(int word, int bit)
{
    return [word, bit](const Sources& s) {
        return static_cast<float>((s.r.ApFlags[static_cast<size_t>(word - 1)] >> bit) & 1);
    };
}

Reader Value(float PanelReadings::*field)
{
    return [field](const Sources& s) { return s.r.*field; };
}

Reader Zero()
{
    return [](const Sources&) { return 0.0f; };
}

const QHash<QString, Reader>& Names()
{
    static const QHash<QString, Reader> names = [] {
        QHash<QString, Reader> n;
        for (int w = 1; w <= 3; ++w)
            n.insert(QStringLiteral("Get_ParamSet%1").arg(w),
                     [w](const Sources& s) { return static_cast<float>(s.r.ApFlags[static_cast<size_t>(w - 1)]); });
        n.insert(QStringLiteral("Get_MCP_SPD"), Bit(1, 0));
        n.insert(QStringLiteral("Get_MCP_ALTHLD"), Bit(1, 1));
        n.insert(QStringLiteral("Get_MCP_HDGHLD"), Bit(1, 5));
        // The heading select lamp is the same bit the PFD shows as "HDG SEL".
        n.insert(QStringLiteral("Get_MCP_HDGSEL"), Bit(1, 5));
        n.insert(QStringLiteral("Get_MCP_At_Spd"), Bit(1, 7));
        n.insert(QStringLiteral("Get_MCP_APDISCON"), Bit(2, 0));
        n.insert(QStringLiteral("Get_MCP_CMD_L_A"), Bit(2, 1));
        n.insert(QStringLiteral("Get_MCP_CWS_L"), Bit(2, 2));
        n.insert(QStringLiteral("Get_MCP_CMD_R_B"), Bit(2, 3));
        n.insert(QStringLiteral("Get_MCP_VORLOC"), Bit(2, 4));
        n.insert(QStringLiteral("Get_MCP_VS"), Bit(2, 5));
        n.insert(QStringLiteral("Get_MCP_N1"), Bit(2, 6));
        n.insert(QStringLiteral("Get_MCP_CWS_R"), Bit(2, 7));
        n.insert(QStringLiteral("Get_MCP_AT"), Bit(3, 0));
        n.insert(QStringLiteral("Get_MCP_TOGA"), Bit(3, 1));
        n.insert(QStringLiteral("Get_MCP_CO"), Bit(3, 3));
        n.insert(QStringLiteral("Get_MCP_LNAV"), Bit(3, 4));
        n.insert(QStringLiteral("Get_MCP_VNAV"), Bit(3, 5));
        n.insert(QStringLiteral("Get_MCP_LVLCHG"), Bit(3, 6));
        n.insert(QStringLiteral("Get_MCP_APP"), Bit(3, 7));
        n.insert(QStringLiteral("Get_MCP_CMD_C"), Zero());
        n.insert(QStringLiteral("Get_MCP_FD_L"), Value(&PanelReadings::FlightDirector));
        n.insert(QStringLiteral("Get_MCP_FD_R"), Value(&PanelReadings::FlightDirector));
        n.insert(QStringLiteral("Get_MCP_SPD_INTV"), Zero());
        n.insert(QStringLiteral("Get_MCP_ALT_INTV"), Zero());
        n.insert(QStringLiteral("Get_MCP_ALT"), Value(&PanelReadings::McpAltitude));
        n.insert(QStringLiteral("Get_MCP_HEADING"), Value(&PanelReadings::McpHeading));
        n.insert(QStringLiteral("Get_MCP_MACH"), Value(&PanelReadings::McpMach));
        n.insert(QStringLiteral("Get_MCP_SPEED"), Value(&PanelReadings::McpSpeed));
        n.insert(QStringLiteral("Get_MCP_VSPEED"), Value(&PanelReadings::McpVerticalSpeed));
        n.insert(QStringLiteral("Get_MCP_RPM"), Value(&PanelReadings::McpRpm));
        n.insert(QStringLiteral("Get_MCP_COURSE1"), Value(&PanelReadings::Course1));
        n.insert(QStringLiteral("Get_MCP_COURSE2"), Value(&PanelReadings::Course2));
        n.insert(QStringLiteral("Get_MCP_COM"), [](const Sources& s) { return static_cast<float>(s.comPort); });
        n.insert(QStringLiteral("Get_MCP_STOP"), Zero());
        n.insert(QStringLiteral("Get_EFIS_CTR"), [](const Sources& s) { return static_cast<float>(s.efis.CTRMode()); });
        n.insert(QStringLiteral("Get_MCP_BACKLIGHT"), Value(&PanelReadings::PanelLighting));
        n.insert(QStringLiteral("Get_EFIS_MINS"), [](const Sources& s) { return float(s.efis.MinsReference); });
        n.insert(QStringLiteral("Get_EFIS_BARO"), [](const Sources& s) { return float(s.efis.BaroUnit); });
        n.insert(QStringLiteral("Get_EFIS_MINS_VALUE"), Value(&PanelReadings::Minimums));
        n.insert(QStringLiteral("Get_EFIS_BARO_VALUE"), Value(&PanelReadings::AltimeterHpa));
        n.insert(QStringLiteral("Get_EFIS_NavSwitchL"), [](const Sources& s) { return float(s.efis.NavSwitchLeft); });
        n.insert(QStringLiteral("Get_EFIS_NavSwitchR"), [](const Sources& s) { return float(s.efis.NavSwitchRight); });
        n.insert(QStringLiteral("Get_NAV1_FREQ"), Value(&PanelReadings::Nav1));
        n.insert(QStringLiteral("Get_NAV2_FREQ"), Value(&PanelReadings::Nav2));
        n.insert(QStringLiteral("Get_COM1_FREQ"), Value(&PanelReadings::Com1));
        n.insert(QStringLiteral("Get_COM2_FREQ"), Value(&PanelReadings::Com2));
        n.insert(QStringLiteral("Get_ADF1_FREQ"), Value(&PanelReadings::Adf1));
        n.insert(QStringLiteral("Get_ADF2_FREQ"), Value(&PanelReadings::Adf2));
        n.insert(QStringLiteral("Get_XPNDR"), Value(&PanelReadings::Transponder));
        return n;
    }();
    return names;
}

}  // namespace

namespace ParamReadback {

float GetParams(const QString& name, const PanelReadings& readings, const EfisState& efis, int mcpComPort)
{
    const auto it = Names().constFind(name);
    if (it == Names().constEnd())
        return 0;
    return (*it)(Sources{readings, efis, mcpComPort});
}

}  // namespace ParamReadback
