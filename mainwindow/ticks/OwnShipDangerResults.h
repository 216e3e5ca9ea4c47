#pragma once
// The own-ship danger check's finished pass in the program: the overview view's worker reports
// it on its own thread (the view callback leaves core::DangerCheckPending), the 100 ms pass
// turns that into its danger-results request and runs core::RefreshDangerObjects, which hands
// the view's two lists on the main thread to the chart danger alerts and then to the
// anti-grounding alerts window through this step.

namespace korvan::mainwindow {

class TForm1;

// Nothing without the alert manager or the overview view. Asks for a full chart redraw, so
// the danger highlights of the pass are drawn.
void PassOwnShipDangerObjects(TForm1& form, bool includeWorld);

}  // namespace korvan::mainwindow
