#pragma once

// A software OpenGL (Mesa's llvmpipe, on a PC without a GPU) draws every
// scene with a pool of threads, one per core by default, and wakes each of
// them several times per scene. The window thread waits while the pool
// draws the map, so the map reaches the screen sooner the more threads
// share it (on a 15-core machine 0.5-0.8 ms sooner with eight than with
// two), but every thread adds its wake-ups to every scene, the dials' small
// ones too (the sample panel: about 110 a second for each). The client
// keeps the pool at a thread per core, at most kPanelDrawingThreads. Call
// before the first application object is made; an LP_NUM_THREADS already
// set is the user's choice and is kept. A GPU's OpenGL does not read it.
constexpr int kPanelDrawingThreads = 8;

// The pool the client keeps on this machine.
int PanelDrawingThreads();

// Returns the number in effect.
int PinDrawingThreads(int threads = PanelDrawingThreads());
