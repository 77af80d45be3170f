#pragma once
#include <cstdint>

// Tic and label counts of a ring from its stored start and stop angles
// (values x the degree factor), delta and explicit label count. Division
// by zero (11) for a delta of 0, overflow (6) beyond 32767 tics.
struct TicCounts {
    int16_t tics = 1;
    int16_t labels = 1;
    float start = 0;  // s: the value of the first tic, for labels and curves
};
TicCounts CountTics(double storedStart, double storedStop, double delta, int16_t explicitLabels);
