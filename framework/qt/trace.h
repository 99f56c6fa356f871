#pragma once
// The latency trace. With the environment variable TOLVENAR_TRACE naming a file, the program
// appends one JSON line to it for each input event it handles:
//
//   {"event": "press", "page": 3, "received_ms": 812.41, "handler_ms": 3.02, "frame_ms": 818.77, "latency_ms": 6.36}
//
// one line {"event": "first-frame", "frame_ms": ...} for the first frame after start, and
// before it one line {"event": "start-up", "step": ..., "at_ms": ...} for each step of the
// start: "main" (the program's code began), "application" (the QApplication is up) and
// "shown" (the first window has been shown).
// Times are milliseconds since the process started; "frame_ms" is when the frame showing the
// event's result was flushed to the window, null (with "latency_ms") when nothing changed on
// screen. Without the variable no tracing object exists and nothing is measured.
#include <QApplication>
#include <memory>

namespace tv::qt {

// Milliseconds since the process started (exec included), on the monotonic clock.
double sinceProcessStart();

// Tells the trace that the handler running now changed what a window shows, so a frame is
// on its way. Costs one test of a pointer when tracing is off.
void noteFrameRequested();

// Marks a step of the start in the trace; nothing when tracing is off.
void noteStartUpStep(const char* step);

// The program's application object: a plain QApplication, or, when TOLVENAR_TRACE names a
// file, one that writes the trace.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

}  // namespace tv::qt
