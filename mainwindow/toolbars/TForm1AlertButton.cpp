// The alert list button "Show", in the bottom right corner of the overview panel: pressed down
// it shows the alert list window; released it hides the alert list and the anti-grounding
// alerts window.

#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {
constexpr int kAlertButtonWidth = 64, kAlertButtonHeight = 28, kAlertButtonMargin = 4;
}  // namespace

void TForm1::CreateAlertButton()
{
    btnAlert = new QToolButton(MiniPanel);
    btnAlert->setObjectName("btnAlert");
    btnAlert->setText("Show");
    btnAlert->setToolTip("Alert list");
    btnAlert->setCheckable(true);
    btnAlert->setFocusPolicy(Qt::NoFocus);
    btnAlert->resize(kAlertButtonWidth, kAlertButtonHeight);
    const auto place = [this] {
        btnAlert->move(MiniPanel->width() - kAlertButtonWidth - kAlertButtonMargin,
                       MiniPanel->height() - kAlertButtonHeight - kAlertButtonMargin);
        btnAlert->raise();
    };
    place();
    new form::EventHook(MiniPanel, QEvent::Resize, [place](QEvent*) { place(); });
    connect(btnAlert, &QToolButton::clicked, this, [this] { btnAlertClick(btnAlert); });
}

void TForm1::btnAlertClick(QObject*)
{
    if (btnAlert->isChecked()) {
        if (AlarmList != nullptr) AlarmList->show();
        return;
    }
    if (AlarmList != nullptr) AlarmList->hide();
    if (AlarmDlg != nullptr) AlarmDlg->hide();
}

}  // namespace korvan::mainwindow
