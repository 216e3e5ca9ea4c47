#pragma once
// A key pressed in one of the program's own windows (the object list, the route editor, the
// position windows): it counts as operator activity for the bridge watch alarm, and while the
// display monitor shows one of its external video inputs, any key but Scroll Lock switches the
// monitor back to the chart picture and does nothing else. The windows' main-window sides call
// these, so that every window follows the one rule.

namespace korvan::mainwindow {

class TForm1;

// Switches the monitor back to the chart picture when it shows an external input; true when it
// did, and the key that asked is then used up.
bool RestoreMonitorInputFor(TForm1& form);

// Operator activity for the key (a Qt key code), then the monitor rule: true when the key
// switched the monitor back (Scroll Lock never does).
bool OperatorKeyPressed(TForm1& form, int key);

}  // namespace korvan::mainwindow
