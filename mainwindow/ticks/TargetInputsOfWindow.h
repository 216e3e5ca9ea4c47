#pragma once
// The main window's values that the target store, the AIS decoder and the radar sentence
// handlers read (sentences::TargetInputs), published at the start of every 100 ms pass, before
// the inputs are read: the AIS display and its range, the course vector time, the radar target
// buttons, the radar selection flag, the chart orientation's radar and the number of used target
// slots. Own position and the radar antenna positions come from the own-ship update.

namespace korvan::mainwindow {

class TForm1;

void PublishTargetInputs(const TForm1& form);

}  // namespace korvan::mainwindow
