#pragma once
#include <QString>
#include <functional>
#include <optional>
#include "client/panel/BoxStart.h"
#include "client/panel/PanelColours.h"
#include "platform/agauge/IAGauge.h"

struct MiscSettings;
struct RadioSettings;
struct ReadoutSettings;
struct TapeSettings;

// Sets one 2D gauge from what its file gave, member by member in the order
// the file holds them. Works on any IAGauge, so it runs without a display.
//
// Every Apply stops at the first member the gauge refuses (AGaugeError) or
// the first value that does not convert, keeps what it set before and
// returns the description; "" when all went in. A file that broke off (its
// settings carry an Error) gets the items before the break and none of the
// closing steps that follow the file's end.
class AGaugeSetup {
public:
    // The text of a control-lights function by its code; nullopt for a code
    // the function list does not hold (the box keeps its caption).
    using FunctionCaption = std::function<std::optional<QString>(double code)>;

    AGaugeSetup(const PanelColours& colours, QString programFolder, FunctionCaption functions = {});

    QString Start(IAGauge& g, const std::vector<GaugeStep>& steps) const;
    QString Indicator(IAGauge& g, const ReadoutSettings& s) const;
    QString Readout(IAGauge& g, const ReadoutSettings& s) const;
    QString Tape(IAGauge& g, const TapeSettings& s) const;
    QString Misc(IAGauge& g, const MiscSettings& s) const;
    QString Radio(IAGauge& g, const RadioSettings& s) const;

private:
    template <class Body>
    QString Guard(Body&& body) const;
    void TapeItems(IAGauge& g, const TapeSettings& s) const;
    // The closing items readouts and tapes share: "Scalar: " in caption 2 in
    // the gauge colour, the colours of captions 0 and 1 (as a pair) and 3;
    // caption 0 is selected after them.
    void ClosingItems(IAGauge& g, std::optional<float> scalar, std::optional<int32_t> caption0,
                      std::optional<int32_t> caption1, std::optional<int32_t> caption3) const;
    void MiscTail(IAGauge& g, const MiscSettings& s) const;

    const PanelColours& colours_;
    QString programFolder_;
    FunctionCaption functions_;
};
