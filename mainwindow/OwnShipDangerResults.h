#pragma once
// The own-ship danger check's finished pass in the program: the overview view's worker reports
// it on its own thread (the view callback leaves core::DangerCheckPending), the 100 ms pass
// turns that into its danger-results request, and this step takes the view's two lists on the
// main thread into the chart danger alerts and then into the anti-grounding alerts window.

namespace korvan::mainwindow {

class TForm1;

// Nothing without the alert manager or the overview view. Stores the checked zone's corners
// for the painters and asks for a full chart and overlay redraw.
void HandleOwnShipDangerResults(TForm1& form);

}  // namespace korvan::mainwindow
