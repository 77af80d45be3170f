#pragma once

// The shape an axis value (0..32767) is given before it is sent. Three
// straight segments in percent of travel, from (0, y1) with slope m1 up to
// x2, m2 up to x3 and m3 to the end; x3 = 0 selects the second-degree form
// m1 u^2 + m2 u + m3 (u and the result in percent). The defaults are the
// identity.
struct ResponseCurve {
    static constexpr float kUnitsPerPercent = 327.67f;

    float y1 = 0;
    float x2 = 33;
    float x3 = 66;
    float m1 = 1;
    float m2 = 1;
    float m3 = 1;

    // The curve's value at v in axis units; may lie outside 0..32767.
    float Apply(float v) const;
    // Apply() limited to 0..32767 and rounded half to even.
    int Shaped(float v) const;

    bool operator==(const ResponseCurve&) const = default;
};
