#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

// What the client asks of the machine: the processor speed that paces the
// panel tick, and the screen size in pixels.

// The first "cpu MHz" line of /proc/cpuinfo text, rounded to the nearest MHz;
// 0 when there is none or it is not a number.
int CpuSpeedFromCpuInfo(const QByteArray& procCpuInfoText);

// The processor speed in MHz: /proc/cpuinfo, or where it names no speed (ARM
// kernels) the first processor's highest frequency; 0 when neither reads.
int ReadCpuSpeedMHz();
// The same from the given files (tests).
int ReadCpuSpeedMHz(const QString& cpuInfoPath, const QString& maxFrequencyPath);

// The primary screen's size in pixels; 0 x 0 when there is no screen.
QSize ScreenSizePixels();
