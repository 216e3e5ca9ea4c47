/*
 * Applies a saved orientation late and once. WaitToTurnToRestoredOrientation leaves a named child
 * object on the form as a mark, and TurnToRestoredOrientation does nothing without that mark, so
 * it can be called again and again until the up direction is known.
 */
#include "mainwindow/startup/RestoredOrientation.h"

#include <QComboBox>
#include <QObject>

#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::mainwindow {

namespace {

constexpr int kNorthUpItem = 0;  // of DispMode
const char* const kMarkName = "RestoredOrientationWaiting";

bool UpDirectionKnown(const TForm1& form)
{
    return core::SensorTimeouts[sentences::kTimeoutHeading1] > 0 || core::SensorTimeouts[sentences::kTimeoutHeading2] > 0 ||
           form.PositionSensorInUse() >= 0;
}

}  // namespace

void WaitToTurnToRestoredOrientation(TForm1& form)
{
    if (form.findChild<QObject*>(kMarkName, Qt::FindDirectChildrenOnly) != nullptr) return;
    auto* mark = new QObject(&form);
    mark->setObjectName(kMarkName);
}

void TurnToRestoredOrientation(TForm1& form)
{
    QObject* mark = form.findChild<QObject*>(kMarkName, Qt::FindDirectChildrenOnly);
    if (mark == nullptr || form.DispMode == nullptr) return;
    if (form.DispMode->currentIndex() != kNorthUpItem && !UpDirectionKnown(form)) return;
    // Removed before the handler runs, so later calls find no mark and do not turn again.
    delete mark;
    form.DispModeChange(form.DispMode);
}

}  // namespace korvan::mainwindow
