#pragma once
#include <functional>
#include <optional>

class frmPanel;

// Swaps a radio gauge's active and standby frequencies on the panel; the new
// active frequency, or nothing when the panel has no such gauge.
class StickRadios {
public:
    virtual ~StickRadios() = default;
    virtual std::optional<float> Swap(int gaugeIndex) = 0;

    // The gauge a stick's radio transfer code swaps (0 Comm 1, 1 Nav1,
    // 2 Nav2, 3 ADF, 4 transponder), or nothing for other codes.
    static std::optional<int> Gauge(int code);
    // The value of a stick's push item: the new active frequency for a radio
    // transfer the panel could make, otherwise the latch.
    static float ButtonValue(StickRadios* radios, int code, int latch);
};

// The radio gauges of whichever panel the main window shows: line 0 of a
// NavCom box is its active frequency, line 1 its standby. A swap keeps both
// old values in the panel's frequency store (active in entry g, standby in
// g + 9), so the next record redraws the gauge only once the server has
// swapped too. No panel, no such box or a box without a standby line: no swap.
class PanelRadios : public StickRadios {
public:
    explicit PanelRadios(std::function<frmPanel*()> panel) : panel_(std::move(panel)) {}
    std::optional<float> Swap(int gaugeIndex) override;

private:
    std::function<frmPanel*()> panel_;
};
