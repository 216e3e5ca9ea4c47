// The "  LOP" page's estimated-position buttons: "Mark EP" places an estimated-position mark with
// the next chart click, "Select EP for DR" lets the query tool pick a mark to start dead
// reckoning from (the chart click does the rest), "DR off" stops dead reckoning. "Mark EP" and
// "Select EP for DR" release each other; either can be released by a second press.

#include <QToolButton>

#include "navtools/marcalc/MarCalcWindow.h"
#include "navtools/marcalc/TMarCalc.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::navtools {

void TMarCalc::btnMarkEPClick()
{
    if (!btnMarkEP->isChecked()) {
        window_.EndSymbolPlacing();
        return;
    }
    btnSetDR->setChecked(false);
    window_.StartEstimatedPositionPlacing();
}

void TMarCalc::btnSetDRClick()
{
    if (btnSetDR->isChecked() && btnMarkEP->isChecked()) {
        btnMarkEP->setChecked(false);
        window_.EndSymbolPlacing();
    }
    window_.SetQueryTool(btnSetDR->isChecked());
}

void TMarCalc::btnDrOffClick()
{
    window_.StopDeadReckoning();
    const ce::GeoPoint own = window_.OwnShipPosition();
    WriteDrLog(marcalc::DrEvent::DrCancelled, own);
}

bool TMarCalc::MarkEpDown() const { return btnMarkEP->isChecked(); }
bool TMarCalc::SetDrDown() const { return btnSetDR->isChecked(); }
void TMarCalc::ReleaseMarkEp() { btnMarkEP->setChecked(false); }
void TMarCalc::ReleaseSetDr() { btnSetDR->setChecked(false); }


void TMarCalc::WriteDrLog(marcalc::DrEvent event, const ce::GeoPoint& at)
{
    marcalc::DrLogEntry entry{.event = event,
                              .position = at,
                              .clock = window_.ProgramClock(),
                              .cogDeg = float(window_.OwnShipCogDeg()),
                              .sogKnots = float(window_.OwnShipSogKnots()),
                              .lops = {},  // the lines of position are not kept by this window yet
                              .sensorPosition = event == marcalc::DrEvent::DrCancelled ? window_.LastSensorPosition()
                                                                                       : std::nullopt};
    if (!marcalc::AppendDrLog(win::ProgramFolder(), entry))
        win::Trace("TMarCalc::WriteDrLog", "the dead-reckoning log cannot be written");
    window_.LogsMayHaveChanged();
}

}  // namespace korvan::navtools
