#pragma once
// The chart loader program's start and end: refused while another loader or the main program
// runs, the loading mode chosen before any window, the background and the splash painted, the
// desktop shell locked, the chart loading window made as the main window (its start-up runs
// then) with its error report, README and About windows, the message loop, which ends when the
// chart loading window is closed, and at the end the shell released and the windows freed, in
// every case.
//
// Test aid: when the environment variable KORVAN_EXIT_AFTER_STARTUP_MS holds a number of
// milliseconds, the message loop ends that long after the start-up, so that tests and
// benchmarks can run the real program to its end.

namespace korvan::chartloader {

inline constexpr const char* kExitAfterStartupVariable = "KORVAN_EXIT_AFTER_STARTUP_MS";

// Runs the program; returns its exit code (0).
int RunChartivo();

}  // namespace korvan::chartloader
