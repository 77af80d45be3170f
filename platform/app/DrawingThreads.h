#pragma once

// A software OpenGL (Mesa's llvmpipe, on a PC without a GPU) draws every
// scene with a pool of threads, one per core by default, and wakes each of
// them several times per scene. Every thread adds its wake-ups and its
// share of waking the others to every scene, the dials' small ones too:
// with every figure moving at 20 records a second, eight threads took the
// client about 56 % of a core and 3,650 wake-ups a second, two about 47 %
// and 1,250. The map does not reach the screen later with two: on a
// machine shared with other programs the scene waits for the last of its
// threads to be given a core, and the fewer they are the sooner that is.
// The client keeps the pool at a thread per core, at most
// kPanelDrawingThreads. Call before the first application object is made;
// an LP_NUM_THREADS already set is the user's choice and is kept. A GPU's
// OpenGL does not read it.
constexpr int kPanelDrawingThreads = 2;

// The pool the client keeps on this machine.
int PanelDrawingThreads();

// Returns the number in effect.
int PinDrawingThreads(int threads = PanelDrawingThreads());
