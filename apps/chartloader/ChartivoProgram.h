#pragma once
// The chart loader program's start and end: the loading mode chosen before any window, the
// background and the splash painted, the desktop shell locked, the chart loading window made
// as the main window (its start-up runs then) with its error report, README and About windows,
// the message loop, and at the end the shell released and the windows freed, in every case.

namespace korvan::chartloader {

// Runs the program; returns its exit code (0).
int RunChartivo();

}  // namespace korvan::chartloader
