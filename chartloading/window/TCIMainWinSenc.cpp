// SENC jobs in the chart loading window: the SENC install manager, made when the chart toolkit
// is there, shows its jobs on the processing page; the Navtor timer polls it.

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/window/TCIMainWin.h"
#include "platform/iocomp/LedSpiral.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

void TCIMainWin::CreateInstallManager()
{
    TimerNavtorLoad = new QTimer(this);
    TimerNavtorLoad->setObjectName("TimerNavtorLoad");
    TimerNavtorLoad->setInterval(kNavtorPollMs);
    connect(TimerNavtorLoad, &QTimer::timeout, this, [this] { TimerNavtorLoadTimer(); });
    TimerNavtorEnd = new QTimer(this);
    TimerNavtorEnd->setInterval(kNavtorEndWatchMs);
    connect(TimerNavtorEnd, &QTimer::timeout, this, [this] {
        if (InstallManager && InstallManager->JobEnded()) TimerNavtorLoadTimer();
    });
    if (engines_.toolkitAvailable && engines_.sencWorker != nullptr)
        InstallManager = std::make_unique<NavtorInstallManager>(engines_.sencWorker, engines_.manager, this);
}

void TCIMainWin::TimerNavtorLoadTimer()
{
    if (InstallManager) InstallManager->Poll();
}

// ---- What the install manager shows ----

void TCIMainWin::ShowInstallStart()
{
    if (!isVisible()) show();
    processingLines_.Clear();
    MemoProcessing->clear();
    LabelProcessing->clear();
    ProgressBarLoad->setMaximum(100);
    ProgressBarLoad->setValue(0);
    LabelETA->clear();
    ButtonProcessingStop->setText("ABORT");
    ButtonProcessingStop->setEnabled(true);
    ShowPage(TabProcessing);
    Repaint(this);
    LedSpiralProcessing->show();
}

// A validation is followed to its end on the processing page as an install is: its result is
// the operator's answer.
void TCIMainWin::ShowValidationStart() { ShowInstallStart(); }

void TCIMainWin::AddMemoLine(const std::string& text, bool stamped) { AddProcessingLine(text, stamped, true); }

void TCIMainWin::SetStageText(const std::string& text) { LabelETA->setText(QString::fromStdString(text)); }

void TCIMainWin::SetProgress(int percent) { ProgressBarLoad->setValue(std::clamp(percent, 0, ProgressBarLoad->maximum())); }

void TCIMainWin::AdvanceSpinner() { LedSpiralProcessing->Advance(); }

void TCIMainWin::HideSpinner() { LedSpiralProcessing->hide(); }

void TCIMainWin::RunPollTimer(bool run)
{
    for (QTimer* timer : {TimerNavtorLoad, TimerNavtorEnd}) {
        if (run) timer->start();
        else timer->stop();
    }
}

void TCIMainWin::ShowJobEnd()
{
    ButtonProcessingStop->setText(CloseWhenDone ? "Close" : "Return");
    ButtonProcessingStop->setEnabled(true);
}

void TCIMainWin::ReattachLoadedDatabase() { ReattachChartDatabase(); }

void TCIMainWin::ShowError(const std::string& text)
{
    vcl::ShowMessageBox(text, "KORVAN Chart Loading", vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_SYSTEMMODAL);
}

}  // namespace korvan::chartloading
