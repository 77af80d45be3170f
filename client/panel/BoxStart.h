#pragma once
#include <vector>
#include "client/panel/PanelColours.h"
#include "common/classic/Variant.h"

struct PanelKind;

// One member set on a 2D box, after selecting its element by id where the
// member belongs to one (a tic, caption or hub).
struct GaugeStep {
    enum Member {
        TicColor,
        TicInnerRadius,
        TicOuterRadius,
        CaptionColor,
        Caption,
        CaptionX,
        HubColor,
        OutlineColor,
        FrameColor
    };
    Member member;
    int id;  // -1 for whole-box members
    Variant value;
    bool operator==(const GaugeStep&) const = default;
};

// What the panel build sets on a 2D box of a kind before the box's file is
// read: the readouts' colours, the four engine tapes' marks, the lamps of
// the engine indicator, the radios' and misc boxes' start colours. In the
// order the build sets them; `element` is the box's index in its array.
std::vector<GaugeStep> StartSteps(const PanelKind& kind, int element, const PanelColours& colours);
