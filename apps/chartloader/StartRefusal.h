#pragma once
// The chart loader does not start twice on one bus (two would load into the same chart
// databases), nor while the main program runs: charts are installed while it is stopped. The
// running loader is known by its application window, which the program keeps from its start
// to its end.

namespace korvan::chartloader {

inline constexpr const char* kApplicationClass = "TApplication";
inline constexpr const char* kMainProgramTitle = "KORVAN";
inline constexpr const char* kMainProgramRunsText = "Stop KORVAN and try again!";
inline constexpr const char* kLoaderRunsText = "The chart loader runs already.";

// True when this start is refused, after saying why in a box (another loader also on standard
// error where it was started, with its process and bus folder).
bool StartRefused();

}  // namespace korvan::chartloader
