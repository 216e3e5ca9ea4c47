#pragma once
// The once-a-second count of the INS integrity information and the INS heartbeat
// (sentences::InsIntegrity). Main thread only.

namespace korvan::mainwindow::loop {

// Counts both countdowns down. When one of them reaches 0 while the other is not running (0
// or less), every integrity letter is 'N' and true is returned: the integrity information
// from the INS is lost.
bool StepInsIntegrity();

}  // namespace korvan::mainwindow::loop
