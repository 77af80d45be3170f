#pragma once
#include <benchmark/benchmark.h>
#include <QString>
#include "tridomo/render/gl/GlDevice.h"

// True when OpenGL can draw here; otherwise the benchmark is skipped with the
// reason. The caller has made its application first.
inline bool OpenGlOrSkip(benchmark::State& state)
{
    QString why;
    if (GlDevice::Available(&why))
        return true;
    state.SkipWithError(qPrintable(QStringLiteral("no OpenGL: ") + why));
    return false;
}
