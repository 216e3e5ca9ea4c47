// The Data page's route transfer button: shown in place of "File Info" while route transfer
// between chart stations is on (the page's other controls then stand below it), it shows and
// hides the route transfer window.

#include <QPushButton>
#include <QToolButton>

#include "core/helpers/NetworkSettings.h"
#include "mainwindow/TForm1.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"

namespace korvan::mainwindow {

namespace {
constexpr int kBelowTheButton = 23;  // the function list at top 27 instead of 4
}

void TForm1::ShowRouteTransferButton()
{
    if (sbRTZTransfer == nullptr || TabData == nullptr) return;
    const bool on = core::RtzTransferEnabled;
    if (on == !sbRTZTransfer->isHidden()) return;  // as it is
    sbRTZTransfer->setVisible(on);
    btnDataInfo->setVisible(!on);
    for (QWidget* control : TabData->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (control != sbRTZTransfer) control->move(control->x(), control->y() + (on ? kBelowTheButton : -kBelowTheButton));
}

void TForm1::sbRTZTransferClick(QObject*)
{
    routeexchange::TRTZTransferDlg* transfer = routeexchange::RTZTransferDlg();
    if (transfer == nullptr) return;
    if (sbRTZTransfer->isChecked()) {
        transfer->show();
        transfer->raise();
    } else {
        transfer->hide();
    }
}

}  // namespace korvan::mainwindow
