/*
 * Holds the NAVTEX window for the main window and gives it what it needs from there. NavtexWindow
 * owns the dialog and drives it from the buttons and the one-second tick, while WindowForNavtex
 * answers the dialog's questions about size, alerts, chart and printing. The tick and the message
 * input share sentences::NavtexInput, whose navtexChanged flag decides whether the list is
 * refreshed. The caution is raised and rectified under one key, also from here when the button is
 * released over a hidden window.
 */
#include "mainwindow/links/navtools/ForNavtex.h"

#include <QMouseEvent>
#include <QPrinter>
#include <QToolButton>

#include <memory>

#include "alerts/AlarmManager.h"
#include "mainwindow/links/navtools/ForAisList.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/loop/NavtexPoll.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "objects/windows/TextPages.h"
#include "platform/print/Printers.h"
#include "platform/vcl/Panel.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/InputReading.h"
#include "sentences/navtex/NavtexSentences.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow {

namespace {

constexpr const char* kObjectName = "NavtexWindow";
constexpr const char* kCautionText = "Refer to Navtex window for full message list";
// Raising and rectifying must use the same key, or the caution raised could not be found again to
// end it.
constexpr int32_t kCautionKey = SingleKey(tagALARM_TYPES::AT_REFER_TO_NAVTEX);

}  // namespace

QPoint WindowForNavtex::MainWindowTopLeft() const { return form_.frameGeometry().topLeft(); }

int WindowForNavtex::MainWindowHeight() const { return form_.frameGeometry().height(); }

int WindowForNavtex::ChartPanelWidth() const
{
    // The chart panel's width less a visible autopilot window: 1600 with an autopilot frame of 300
    // leaves 1300. The whole form stands in when there is no chart panel.
    const int chart = form_.MapPanel != nullptr ? form_.MapPanel->width() : form_.width();
    const QWidget* autopilot = ProgramWindow<autopilot::TAPForm>();
    return chart - (autopilot != nullptr && autopilot->isVisible() ? autopilot->frameGeometry().width() : 0);
}

void WindowForNavtex::LayoutPanels() { form_.LayoutPanels(); }

void WindowForNavtex::RequestChartRepaint() { loop::RequestFullRedraw(); }

void WindowForNavtex::RaiseNavtexCaution()
{
    if (alerts::TheAlarmManager != nullptr)
        alerts::TheAlarmManager->RaiseAlert(kCautionKey, tagALARM_TYPES::AT_REFER_TO_NAVTEX, kCautionText);
}

void WindowForNavtex::RectifyNavtexCaution()
{
    if (alerts::TheAlarmManager != nullptr) alerts::TheAlarmManager->RectifyAlert(kCautionKey, tagALARM_TYPES::AT_REFER_TO_NAVTEX);
}

bool WindowForNavtex::NavtexButtonDown() const { return form_.NavtexBtn != nullptr && form_.NavtexBtn->isChecked(); }

bool WindowForNavtex::ShuttingDown() const { return form_.ExitInProgress; }

void WindowForNavtex::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

void WindowForNavtex::CentreMainViewAndStopAutoMovement(const ce::GeoPoint& point)
{
    WindowForAisList(form_).CentreMainViewAndStopAutoMovement(point);
}

bool WindowForNavtex::PrintLines(const QStringList& lines)
{
    const std::unique_ptr<QPrinter> printer = print::OpenDefaultPrinter("Navtex");
    // The printer is tested before it is dereferenced; without one the result is false and nothing
    // is painted.
    return printer && objects::PaintTextPages(*printer, lines, 0);
}

// window_ is declared before dialog_, so it exists when the dialog gets its address and is
// destroyed after the dialog.
NavtexWindow::NavtexWindow(TForm1& form)
    : QObject(&form), form_(form), window_(form), dialog_(std::make_unique<navtools::TNavtexDlg>(&window_, &form))
{
    setObjectName(kObjectName);
    for (QToolButton* button : {form.NavtexBtn, form.NavtexBtn2}) {
        if (button == nullptr) continue;
        // TForm1::NavtexBtnMouseDown: a right press while the button is down toggles the window alone.
        new form::EventHook(button, QEvent::MouseButtonPress, [this](QEvent* e) {
            // NavtexBtn answers for both buttons, as the twin is kept in step. The cast holds
            // because the hook is set for mouse presses.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && form_.NavtexBtn->isChecked())
                dialog_->setVisible(dialog_->isHidden());
        });
        ++hookedButtons_;
    }
}

// Runs before the members are destroyed, while window_ can still answer a call from the dialog.
NavtexWindow::~NavtexWindow() { dialog_->Disconnect(); }

bool NavtexWindow::Connected() const { return dialog_->Connected() && hookedButtons_ == 2; }

void NavtexWindow::ButtonChanged(bool down)
{
    // Released while the window is hidden: the caution is over (a shown window rectified it).
    if (!down && dialog_->isHidden()) window_.RectifyNavtexCaution();
    // Must follow the test above: hiding first would make isHidden() true on release in any case,
    // and the caution would be rectified even when the window had been open.
    dialog_->setVisible(down);
    loop::RequestFullRedraw();
}

void NavtexWindow::OnceASecond()
{
    sentences::NavtexAssembly& input = sentences::NavtexInput;
    // An index outside 0 to kComPorts - 1 means that the NAVTEX slot has no port, and the poll is
    // told so.
    const int port = sentences::SensorSlotPortIndex(sentences::kSlotNavtex);
    if (loop::StepNavtexPoll(input.nrmRequestCountdown, port >= 0 && port < sentences::kComPorts,
                             !sentences::NavtexMaskMap.empty()))
        sentences::NrmRequestPending = true;
    // The pressed button counts as a change, so the list is refreshed on each tick while it is
    // down.
    if (window_.NavtexButtonDown()) input.navtexChanged = true;
    if (!input.navtexChanged) return;
    // Cleared before the refresh, so that a change flagged during RefreshList is kept for the next
    // tick.
    input.navtexChanged = false;
    dialog_->RefreshList();
}

NavtexWindow* NavtexWindowOf(const TForm1& form)
{
    return form.findChild<NavtexWindow*>(kObjectName, Qt::FindDirectChildrenOnly);
}

}  // namespace korvan::mainwindow
