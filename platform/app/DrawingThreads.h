#pragma once

// A software OpenGL (Mesa's llvmpipe, on a PC without a GPU) draws every
// scene with a pool of threads, one per core by default, and wakes each of
// them several times per scene. A panel's gauges are small scenes, several
// a tick: past a few threads they wait for each other more than they draw
// faster, and each one adds its wake-ups. The client keeps the pool at
// kPanelDrawingThreads: the sample panel's map reaches the screen as soon
// with two threads as with four, for half the wake-ups; with one, or on the
// window thread alone, it comes later. Call before the first application object is made;
// an LP_NUM_THREADS already set is the user's choice and is kept. A GPU's
// OpenGL does not read it. Returns the number in effect.
constexpr int kPanelDrawingThreads = 2;
int PinDrawingThreads(int threads = kPanelDrawingThreads);
