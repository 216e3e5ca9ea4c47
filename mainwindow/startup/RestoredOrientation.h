#pragma once
// The chart orientation saved at the last exit. Start-up shows it in the orientation boxes
// without running their handler; the chart turns to it once own ship's up direction (heading,
// else course over ground) is known, at once when it is north up, so that the boxes never name
// an orientation the chart does not have.

namespace korvan::mainwindow {

class TForm1;

// Start-up, after the boxes took the saved orientation.
void WaitToTurnToRestoredOrientation(TForm1& form);
// Once a second: the orientation boxes' handler runs for the saved orientation when it can.
void TurnToRestoredOrientation(TForm1& form);

}  // namespace korvan::mainwindow
