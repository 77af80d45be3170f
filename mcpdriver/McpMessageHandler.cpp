#include "mcpdriver/McpMessageHandler.h"
#include <exception>
#include "common/classic/Conversions.h"
#include "mcpdriver/McpCalls.h"

namespace {

struct Row {
    const char* message;
    const char* member;
};

// Keys without a condition.
constexpr Row kPlainKeys[] = {
    {"K021", "MCP_N1"},          {"K022", "MCP_SPD"},       {"K023", "MCP_CO"},    {"K024", "MCP_LVLCHG"},
    {"K025", "MCP_HDGSEL"},      {"K026", "MCP_VNAV"},      {"K027", "MCP_LNAV"},  {"K028", "MCP_VORLOC"},
    {"K029", "MCP_APP"},         {"K030", "MCP_ALTHLD"},    {"K031", "MCP_VS"},    {"K032", "MCP_CMD_L_A"},
    {"K033", "MCP_CMD_R_B"},     {"K034", "MCP_CWS_L"},     {"K035", "MCP_CWS_R"}, {"K121", "MCP_TOGA"},
    {"K010", "MCP_SPD_INTV"},    {"K012", "MCP_ALT_INTV"},  {"K044", "EFIS_FPV"},  {"K045", "EFIS_MTRS"},
    {"K048", "EFIS_Mins_Reset"}, {"K049", "EFIS_Baro_STD"},
};

constexpr Row kEfisButtons[] = {
    {"B001", "EFIS_WXR"}, {"B011", "EFIS_WXR"},  {"B002", "EFIS_STA"},  {"B012", "EFIS_STA"},  {"B003", "EFIS_WPT"},
    {"B013", "EFIS_WPT"}, {"B004", "EFIS_ARPT"}, {"B014", "EFIS_ARPT"}, {"B005", "EFIS_DATA"}, {"B015", "EFIS_DATA"},
    {"B006", "EFIS_POS"}, {"B016", "EFIS_POS"},  {"B007", "EFIS_POS"},  {"B017", "EFIS_POS"},
};

const char* const kRanges[] = {"EFIS_ND_Range_5",  "EFIS_ND_Range_10",  "EFIS_ND_Range_20",  "EFIS_ND_Range_40",
                               "EFIS_ND_Range_80", "EFIS_ND_Range_160", "EFIS_ND_Range_320", "EFIS_ND_Range_640"};

// The two codes of one control ("K070" and "K170", "M001" and "M011").
bool Either(const QString& text, const char* a, const char* b)
{
    return text == QLatin1String(a) || text == QLatin1String(b);
}

int16_t WholeNumber(const QString& text) { return CInt(text); }

}  // namespace

int16_t McpMessageHandler::BcdToDecimal(int16_t value)
{
    const int a = value / 4096;
    const int r1 = value - 4096 * a;
    const int c = r1 / 256;
    const int r2 = r1 - 256 * c;
    const int e = r2 / 16;
    return CInt(static_cast<double>(1000 * a + 100 * c + r2 - 6 * e));
}

int16_t McpMessageHandler::SplitAdfValue(int16_t value, int16_t* thousands)
{
    if (value < 256) {
        *thousands = 0;
        return BcdToDecimal(value);
    }
    *thousands = 1;
    return BcdToDecimal(static_cast<int16_t>(value - 256));
}

bool McpMessageHandler::Handle(const QByteArray& message)
{
    const QString text = QString::fromLatin1(message);
    try {
        if (text.startsWith(u'K'))
            return Key(text);
        if (text.startsWith(u'V'))
            return Value(text);
        if (text.startsWith(u'B'))
            return EfisButton(text);
        if (text.startsWith(u'M') || text.startsWith(u'S'))
            return NdModeOrRange(text);
        if (text.startsWith(QLatin1String("E0")))
            return Radio(text);
    } catch (const std::exception&) {
        // A value that is no number, a sum out of range or a failed call:
        // the unit sends the next message soon enough.
    }
    return false;
}

bool McpMessageHandler::Key(const QString& text)
{
    for (const Row& row : kPlainKeys) {
        if (text == QLatin1String(row.message)) {
            calls_.Command(row.member);
            return true;
        }
    }
    if (text == QLatin1String("K019") || text == QLatin1String("K020")) {
        calls_.Command("MCP_ATHR", static_cast<int16_t>(text == QLatin1String("K019") ? 1 : 0));
        return true;
    }
    struct Conditional {
        const char* message;
        const char* readBack;
        bool whenOn;  // call while the read-back is above 0, else while it is 0
        const char* member;
    };
    static constexpr Conditional kToggles[] = {
        {"K037", "Get_MCP_FD_L", false, "MCP_FD_L"},
        {"K038", "Get_MCP_FD_L", true, "MCP_FD_L"},
        {"K017", "Get_MCP_FD_R", false, "MCP_FD_R"},
        {"K018", "Get_MCP_FD_R", true, "MCP_FD_R"},
    };
    for (const Conditional& row : kToggles) {
        if (text == QLatin1String(row.message)) {
            const int16_t state = calls_.ReadInt16(row.readBack);
            if (row.whenOn ? state > 0 : state == 0)
                calls_.Command(row.member);
            return true;
        }
    }
    if (text == QLatin1String("K041") || text == QLatin1String("K040")) {
        const bool wantOn = text == QLatin1String("K040");
        if (wantOn ? apMasterState_ > 0 : apMasterState_ == 0)
            calls_.Command("MCP_APDISCON");
        return true;
    }
    // The NAV source selectors: three positions, the middle one between the ends.
    struct Selector {
        const char* readBack;
        const char* decrease;
        const char* increase;
        const char* codes[6];  // toward the low end, toward the high end, to the middle (two codes each)
    };
    static constexpr Selector kSelectors[] = {
        {"Get_EFIS_NavSwitchL",
         "EFIS_NavL_Decrease",
         "EFIS_NavL_Increase",
         {"K070", "K170", "K071", "K171", "K072", "K172"}},
        {"Get_EFIS_NavSwitchR",
         "EFIS_NavR_Decrease",
         "EFIS_NavR_Increase",
         {"K073", "K173", "K074", "K174", "K075", "K175"}},
    };
    for (const Selector& s : kSelectors) {
        if (Either(text, s.codes[0], s.codes[1])) {
            if (calls_.ReadInt16(s.readBack) == 1)
                calls_.Command(s.decrease);
            return true;
        }
        if (Either(text, s.codes[2], s.codes[3])) {
            if (calls_.ReadInt16(s.readBack) == 1)
                calls_.Command(s.increase);
            return true;
        }
        if (Either(text, s.codes[4], s.codes[5])) {
            if (calls_.ReadInt16(s.readBack) == 0)
                calls_.Command(s.increase);
            else if (calls_.ReadInt16(s.readBack) == 2)
                calls_.Command(s.decrease);
            return true;
        }
    }
    // Minimums and barometer selectors: two positions over one toggle each.
    static constexpr Conditional kFlags[] = {
        {"K065", "Get_EFIS_MINS", true, "EFIS_Mins"},  {"K165", "Get_EFIS_MINS", true, "EFIS_Mins"},
        {"K064", "Get_EFIS_MINS", false, "EFIS_Mins"}, {"K164", "Get_EFIS_MINS", false, "EFIS_Mins"},
        {"K063", "Get_EFIS_BARO", true, "EFIS_Baro"},  {"K163", "Get_EFIS_BARO", true, "EFIS_Baro"},
        {"K062", "Get_EFIS_BARO", false, "EFIS_Baro"}, {"K162", "Get_EFIS_BARO", false, "EFIS_Baro"},
    };
    for (const Conditional& row : kFlags) {
        if (text == QLatin1String(row.message)) {
            const int16_t state = calls_.ReadInt16(row.readBack);
            if (row.whenOn ? state > 0 : state == 0)
                calls_.Command(row.member);
            return true;
        }
    }
    return false;
}

bool McpMessageHandler::Value(const QString& text)
{
    struct Window {
        const char* prefix;
        int width;
        const char* member;
    };
    static constexpr Window kWindows[] = {
        {"V01", 3, "MCP_COURSE1_SET"}, {"V06", 3, "MCP_COURSE2_SET"}, {"V02", 3, "MCP_SPD_SET"},
        {"V03", 3, "MCP_HEADING_SET"}, {"V04", 5, "MCP_ALT_SET"},     {"V05", 5, "MCP_VSPEED_SET"},
    };
    for (const Window& w : kWindows) {
        if (text.startsWith(QLatin1String(w.prefix))) {
            calls_.Command(w.member, CSng(text.right(w.width)));
            return true;
        }
    }
    if (text.startsWith(QLatin1String("V09"))) {
        calls_.Command("MCP_BANK_LIMIT_SET", WholeNumber(text.right(2)));
        return true;
    }
    struct Step {
        const char* prefixes[2];
        const char* readBack;
        int sign;
        const char* member;
    };
    static constexpr Step kSteps[] = {
        {{"V101", "V121"}, "Get_EFIS_MINS_VALUE", 1, "EFIS_MINS_SET"},
        {{"V100", "V120"}, "Get_EFIS_MINS_VALUE", -1, "EFIS_MINS_SET"},
        {{"V111", "V131"}, "Get_EFIS_BARO_VALUE", 1, "EFIS_BARO_SET"},
        {{"V110", "V130"}, "Get_EFIS_BARO_VALUE", -1, "EFIS_BARO_SET"},
    };
    for (const Step& s : kSteps) {
        if (text.startsWith(QLatin1String(s.prefixes[0])) || text.startsWith(QLatin1String(s.prefixes[1]))) {
            const int16_t current = calls_.ReadInt16(s.readBack);
            const int16_t k = WholeNumber(text.right(3));
            const int16_t sum = CInt(static_cast<double>(current + s.sign * k));
            calls_.Command(s.member, static_cast<float>(sum));
            return true;
        }
    }
    return false;
}

bool McpMessageHandler::EfisButton(const QString& text)
{
    for (const Row& row : kEfisButtons) {
        if (text == QLatin1String(row.message)) {
            calls_.Command(row.member);
            return true;
        }
    }
    return false;
}

bool McpMessageHandler::NdModeOrRange(const QString& text)
{
    static const char* const kModes[3][2] = {{"EFIS_ND_MODE_1", "EFIS_ND_MODE_4"},
                                             {"EFIS_ND_MODE_2", "EFIS_ND_MODE_5"},
                                             {"EFIS_ND_MODE_3", "EFIS_ND_MODE_6"}};
    if (text.size() != 4)
        return false;
    const QChar letter = text[0];
    const QString digits = text.mid(1);
    // "x00n" and "x01n" are the two codes of the same control.
    if (!digits.startsWith(QLatin1String("00")) && !digits.startsWith(QLatin1String("01")))
        return false;
    const int n = digits[2].digitValue();
    if (letter == u'M') {
        if (n >= 1 && n <= 3) {
            const bool centred = calls_.ReadInt16("Get_EFIS_CTR") >= 1;
            calls_.Command(kModes[n - 1][centred ? 1 : 0]);
            return true;
        }
        if (n == 4 || n == 5) {
            calls_.Command(n == 4 ? "EFIS_ND_MODE_7" : "EFIS_ND_Mode_CTR");
            return true;
        }
        return false;
    }
    if (n >= 0 && n <= 7) {
        calls_.Command(kRanges[n]);
        return true;
    }
    return n == 8;
}

bool McpMessageHandler::Radio(const QString& text)
{
    struct Tuner {
        const char* tag;
        int width;
        const char* member;
    };
    static constexpr Tuner kDirect[] = {
        {"0350", 4, "NAV1_SET"}, {"0352", 4, "NAV2_SET"},  {"034E", 5, "Com1_Set"},
        {"3118", 5, "Com2_Set"}, {"0354", 5, "XPNDR_SET"},
    };
    const QString tag = text.mid(2, 4);
    for (const Tuner& t : kDirect) {
        if (tag == QLatin1String(t.tag)) {
            calls_.Command(t.member, static_cast<float>(BcdToDecimal(WholeNumber(text.right(t.width)))));
            return true;
        }
    }
    // The main part and the fraction-and-thousands part of each ADF arrive
    // apart; each part sends the frequency built with the other's last value.
    if (tag == QLatin1String("0356") || tag == QLatin1String("02D6")) {
        const int radio = tag == QLatin1String("0356") ? 1 : 2;
        adf_[radio - 1].mainPart = BcdToDecimal(WholeNumber(text.right(4)));
        SendAdf(radio);
        return true;
    }
    if (tag == QLatin1String("034C") || tag == QLatin1String("02D4")) {
        const int radio = tag == QLatin1String("034C") ? 1 : 2;
        Adf& adf = adf_[radio - 1];
        int16_t thousands = 0;
        const int16_t fraction = SplitAdfValue(WholeNumber(text.right(3)), &thousands);
        adf.fractionPart = fraction;
        adf.thousands = thousands;
        SendAdf(radio);
        return true;
    }
    return false;
}

void McpMessageHandler::SendAdf(int radio)
{
    const Adf& adf = adf_[radio - 1];
    const int16_t whole = CInt(static_cast<double>(adf.thousands * 1000 + adf.mainPart));
    const float frequency = static_cast<float>(whole) + static_cast<float>(adf.fractionPart) / 10.0f;
    calls_.Command(radio == 1 ? "Adf_Freq_Set" : "Adf2_Freq_Set", frequency);
}
