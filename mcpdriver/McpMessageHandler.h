#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

class McpCalls;

// Turns one message of the MCP unit (its text without the NUL) into at most
// one call of the client's hardware interface: keys (K), window values (V),
// EFIS buttons (B), ND modes and ranges (M, S) and radios (E0). Switches with
// fixed positions are matched to the client's toggles by reading the
// client's state first. A message that matches nothing, cannot be converted
// or whose call fails is dropped without a word; the next one is handled as
// usual.
class McpMessageHandler {
public:
    struct Adf {
        int16_t mainPart = 0;
        int16_t fractionPart = 0;
        int16_t thousands = 0;
    };

    explicit McpMessageHandler(McpCalls& calls) : calls_(calls) {}

    // True when the message was acted on (a row matched and its handling ran
    // to the end, whether or not its condition called anything).
    bool Handle(const QByteArray& message);

    // The autopilot master state the lamp pass keeps; the disengage bar
    // follows it instead of asking the client.
    void SetApMasterState(int16_t state) { apMasterState_ = state; }

    const Adf& AdfState(int radio) const { return adf_[radio == 2 ? 1 : 0]; }

    // Four hexadecimal digits read as decimal digits (0x2345 gives 2345).
    static int16_t BcdToDecimal(int16_t value);
    // An ADF fraction message: the tenths, and 1 in *thousands from 256 up.
    static int16_t SplitAdfValue(int16_t value, int16_t* thousands);

private:
    bool Key(const QString& text);
    bool Value(const QString& text);
    bool EfisButton(const QString& text);
    bool NdModeOrRange(const QString& text);
    bool Radio(const QString& text);
    void SendAdf(int radio);

    McpCalls& calls_;
    int16_t apMasterState_ = 0;
    Adf adf_[2];
};
