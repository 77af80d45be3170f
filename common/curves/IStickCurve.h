#pragma once

// The response curve of the axis that a stick's set-up window has selected
// (its ChannelID), as the curve editor reads and writes it. x in percent of
// travel; x3 = 0 marks the second-degree form.
class IStickCurve {
public:
    virtual ~IStickCurve() = default;
    virtual float y1() const = 0;
    virtual float x2() const = 0;
    virtual float x3() const = 0;
    virtual float m1() const = 0;
    virtual float m2() const = 0;
    virtual float m3() const = 0;
    virtual void Sety1(float v) = 0;
    virtual void Setx2(float v) = 0;
    virtual void Setx3(float v) = 0;
    virtual void Setm1(float v) = 0;
    virtual void Setm2(float v) = 0;
    virtual void Setm3(float v) = 0;
};
