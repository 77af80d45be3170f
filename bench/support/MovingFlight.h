#pragma once
#include <QByteArray>
#include <QList>
#include <cmath>
#include "common/link/RecordField.h"

// The record `base` (split at its blanks) with every figure of the flight
// and the engines moved to where record `n` of a steady turning climb has
// them, records coming `rate` a second: what the live relay of the client
// load bench sends, so that a bench of the client's tick draws what the
// live client draws.
inline QByteArray MovingFlight(const QList<QByteArray>& base, long n, int rate)
{
    using F = Link::RecordField;
    QList<QByteArray> w = base;
    const double t = static_cast<double>(n) / rate;  // seconds
    const int engines = base.value(1).toInt();
    const auto set = [&](F f, double v, int engine = 1) {
        const int at = Link::RecordFieldNumber(f, engines, engine) - 1;
        if (at >= 0 && at < w.size())
            w[at] = QByteArray::number(v, 'f', 2);
    };
    const double wave = std::sin(t * 0.7), slow = std::sin(t * 0.23);
    set(F::Heading, std::fmod(90 + t * 3, 360));
    set(F::Pitch, 4 + 3 * wave);
    set(F::Bank, 20 * slow);
    set(F::Ball, 10 * wave);
    set(F::IndicatedAirspeed, 250 + 15 * wave);
    set(F::TrueAirspeed, 290 + 15 * wave);
    set(F::GroundSpeed, 280 + 15 * slow);
    set(F::Mach, 0.45 + 0.02 * wave);
    set(F::Altitude, 9000 + 20 * t);
    set(F::HeightAboveGround, 8000 + 20 * t);
    set(F::VerticalSpeed, 1200 + 300 * wave);
    set(F::TurnRate, 2 * slow);
    set(F::Nav1Needle, 60 * slow);
    set(F::GsNeedle, 60 * wave);
    set(F::Nav1Radial, std::fmod(200 + t, 360));
    set(F::Nav2Radial, std::fmod(30 + t, 360));
    set(F::Dme1Distance, 40 - t * 0.08);
    set(F::Dme2Distance, 25 + t * 0.08);
    set(F::AdfBearing, std::fmod(40 + t * 2, 360));
    set(F::WindDirection, 270 + 10 * slow);
    set(F::WindSpeed, 30 + 5 * wave);
    set(F::FdPitch, 5 * wave);
    set(F::FdBank, 10 * slow);
    for (int e = 1; e <= engines; ++e) {
        set(F::N1Rpm, 88 + 3 * wave, e);
        set(F::N2Rpm, 95 + 2 * wave, e);
        set(F::Egt, 750 + 30 * wave, e);
        set(F::FuelFlow, 5000 + 400 * wave, e);
        set(F::OilPressure, 60 + 5 * slow, e);
        set(F::OilTemperature, 85 + 5 * slow, e);
        set(F::Epr, 1.6 + 0.1 * wave, e);
        set(F::Vibration, 1 + 0.5 * wave, e);
        set(F::FuelUsed, 500 + t * 3, e);
    }
    return w.join(' ');
}
