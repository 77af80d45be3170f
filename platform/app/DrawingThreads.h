#pragma once

// A software OpenGL (Mesa's llvmpipe, on a PC without a GPU) draws every
// scene with a pool of threads, one per core by default, and wakes each of
// them several times per scene; with none (LP_NUM_THREADS=0) the thread
// that asks for the picture draws it. The client draws on its window
// thread: the ND's frame, drawn again only where it changed, is little
// work to share out, and on a machine that other programs keep busy a
// scene drawn by a pool waits for the last of its threads to be given a
// core. Side by side with a pool of two (sample panel, 15 cores, eight
// kept busy) the ND was on the screen sooner in seven rounds of eight (run
// medians 4.3-5.6 ms against 5.6-7.4 ms), and at 20 records a second with
// every figure moving the client took 34-46 % of a core and 130-150
// wake-ups a second against 40-52 % and 720-780.
// Call before the first application object is made; an LP_NUM_THREADS
// already set is the user's choice and is kept. A GPU's OpenGL does not
// read it.
constexpr int kPanelDrawingThreads = 0;

// The pool the client keeps: none, the window thread draws.
int PanelDrawingThreads();

// Returns the number in effect.
int PinDrawingThreads(int threads = PanelDrawingThreads());
