// The "  LOP" page's estimated-position buttons: "Auto DR" takes the estimated position from the
// checked lines of position and starts dead reckoning from it, "Mark EP" places an
// estimated-position mark with the next chart click, "Select EP for DR" lets the query tool pick a mark to start dead
// reckoning from (the chart click does the rest), "DR off" stops dead reckoning. "Mark EP" and
// "Select EP for DR" release each other; either can be released by a second press.

#include <QCheckBox>
#include <QToolButton>

#include "navtools/marcalc/LopFix.h"
#include "navtools/marcalc/LopTable.h"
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

void TMarCalc::btnAutoDRClick(QObject* sender)
{
    // The LOPs carried forward to now, as the overlay last drew them.
    marcalc::LopFixInput in;
    for (int s = 0; s < kLopSlotCount; ++s) {
        const size_t k = size_t(s), copy = size_t(s + kLopCopyOffset);
        in.checked[k] = ckLop[k]->isChecked() && !LopTable.Empty(s);
        in.anchor[k] = QPoint(LopTable.ScreenAnchor[copy].x, LopTable.ScreenAnchor[copy].y);
        in.farPoint[k] = QPoint(LopTable.ScreenFarPoint[copy].x, LopTable.ScreenFarPoint[copy].y);
    }
    // From "Auto 2xLOP": the second LOP was placed a moment ago and is not drawn yet.
    constexpr size_t kSecondSlot = 1;
    if (sender == nullptr) {
        const std::optional<QPoint> a = window_.GeoToScreen(LopTable.Anchor[kSecondSlot]);
        const std::optional<QPoint> f = window_.GeoToScreen(LopTable.FarPoint[kSecondSlot]);
        if (a && f) {
            in.anchor[kSecondSlot] = *a;
            in.farPoint[kSecondSlot] = *f;
        }
    }
    in.ownShip = window_.OwnShipScreenPoint();
    const marcalc::LopFix fix = marcalc::EstimatedPositionFromLops(in);
    for (int s = kLopBearingSlots; s < kLopSlotCount; ++s)
        if (!fix.checked[size_t(s)]) ckLop[size_t(s)]->setChecked(false);
    if (!fix.position) return;
    const std::optional<ce::GeoPoint> ep = window_.ScreenToGeo(*fix.position);
    if (!ep) return;
    if (!window_.StartDeadReckoningFromFix(*ep)) return;
    WriteDrLog(marcalc::DrEvent::AutoDrFromLops, *ep);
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
                              .cogDeg = float(window_.OwnShipCog()),
                              .sogKnots = float(window_.OwnShipSog()),
                              .lops = CheckedLops(),
                              .sensorPosition = event == marcalc::DrEvent::DrCancelled ? window_.LastSensorPosition()
                                                                                       : std::nullopt};
    if (!marcalc::AppendDrLog(win::ProgramFolder(), entry))
        win::Trace("TMarCalc::WriteDrLog", "the dead-reckoning log cannot be written");
    window_.LogsMayHaveChanged();
}

}  // namespace korvan::navtools
