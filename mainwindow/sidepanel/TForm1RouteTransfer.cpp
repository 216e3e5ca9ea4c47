// The Data page's route transfer button: shown in place of "File Info" while route transfer
// between chart stations is on (the controls above Execute then stand below it), it shows and
// hides the route transfer window.

#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <initializer_list>

#include "core/helpers/NetworkSettings.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"

namespace korvan::mainwindow {

namespace {
constexpr int kBelowTheButton = 23;       // the selection, date box and copy list move down by this
constexpr int kFunctionListTop = 0;       // rgDataData without the button
constexpr int kFunctionListBelowButton = 27;  // rgDataData below the button
}

void TForm1::ShowRouteTransferButton()
{
    if (sbRTZTransfer == nullptr || TabData == nullptr) return;
    const bool on = core::RtzTransferEnabled;
    if (on == !sbRTZTransfer->isHidden()) return;  // as it is
    sbRTZTransfer->setVisible(on);
    btnDataInfo->setVisible(!on);
    // The controls above Execute stand below the button. "Old format", shown only while the
    // date box is not, takes the date box's row, so that the copy list ends above Execute and
    // Execute keeps its place on the page.
    const int shift = on ? kBelowTheButton : -kBelowTheButton;
    auto* selection = TabData->findChild<QWidget*>("gbDataSelection", Qt::FindDirectChildrenOnly);
    rgDataData->move(rgDataData->x(), on ? kFunctionListBelowButton : kFunctionListTop);
    for (QWidget* control : std::initializer_list<QWidget*>{selection, dtCopyFrom, cklDataCopy})
        if (control != nullptr) control->move(control->x(), control->y() + shift);
    constexpr int kBelowTheList = 2;
    ckOldFormat->move(ckOldFormat->x(), on ? dtCopyFrom->y() : cklDataCopy->geometry().bottom() + 1 + kBelowTheList);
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
