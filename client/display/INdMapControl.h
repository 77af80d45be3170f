#pragma once
#include <QString>
#include "client/display/NdMapArrays.h"

// What the map update uses of the ND's gauge control: its identity, the map
// scale and the map layers. The 3D gauge control answers through
// TridomoNdMap; tests record the calls.
class INdMapControl {
public:
    virtual ~INdMapControl() = default;
    virtual QString Mode() const = 0;
    virtual QString DispType() const = 0;
    // Whether the display draws a map in its mode (VOR and APP draw none).
    virtual bool HasNavMap() const = 0;
    virtual float MapSize() const = 0;
    virtual float MapYOffset() const = 0;
    // Moves the map it holds by (dX, dY) turned by Crs and turns it by Crs.
    virtual void SetMapTransformationXYR(float dX, float dY, float Crs) = 0;
    // The symbols, the labels and the lines from the arrays, turned by Crs.
    virtual void SetSymbols_6(const NdMapArrays& a, float Crs) = 0;
    virtual void SetMapLabels(const NdMapArrays& a, float Crs) = 0;
    virtual void SetLines_6(const NdMapArrays& a) = 0;
    virtual void ClearSymbols() = 0;
    virtual void ClearMapLabels() = 0;
    virtual void ClearLines() = 0;
    // The aircraft symbol of the plan map: icon 2 at (x, y), turned to
    // `heading`. False, and nothing set, when the display has no icon 2.
    virtual bool SetPlanIcon(float heading, float x, float y) = 0;
};
