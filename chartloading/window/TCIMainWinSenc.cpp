// SENC installs in the chart loading window: an exchange set, a NavStick medium or an AIO set
// loaded through the chart toolkit's SENC builder when the toolkit is there, followed on the
// processing page by the SENC install manager, which the Navtor timer polls.

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

#include "chartimport/S63Manager.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/install/SdkResultText.h"
#include "chartloading/install/SencTargetDatabase.h"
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
        InstallManager = std::make_unique<NavtorInstallManager>(
            engines_.sencWorker, engines_.manager, this, links_.mainWindow ? InstallProgram::MainProgram : InstallProgram::ChartLoader);
}

void TCIMainWin::TimerNavtorLoadTimer()
{
    if (InstallManager) InstallManager->Poll();
}

bool TCIMainWin::StartSencInstall(const chartimport::S63_CD& set, bool aio)
{
    if (!InstallManager) return false;
    const bool navStick = set.isNavtorMedium && !aio;
    InstallManager->SetSourceKind(aio, navStick, false);
    const std::string line = std::string(navStick ? "Starting install of Navtor Navstick SENC (" : "Starting install of Navtor SENC database (") +
                             set.path + ")";
    FixedHeight = 0;
    SetWindowSize(kWidth, kSourceHeight);
    // The database the job replaces is let go by the chart views until the job's end.
    const std::string database = SencTargetDatabase(sorna::TheNavtorS63Manager, set.path, aio);
    ReleaseChartDatabase(database);
    const uint32_t result = InstallManager->StartInstall(navStick ? 1 : 0, {set.path}, database, "", {line}, LogFileName, {set.path});
    if (result != 0) {
        ReattachChartDatabase();
        win::LogError("TCIMainWin::StartSencInstall", GetSdkResultText(result));
        return false;
    }
    return true;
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

void TCIMainWin::ShowValidationStart()
{
    processingLines_.Clear();
    MemoProcessing->clear();
    LedSpiralProcessing->show();
}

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
