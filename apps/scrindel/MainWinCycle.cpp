// The one-second cycle of the main window: start, settings, network, the screenshot schedule,
// the charts-in-use schedule, pending dialogs, the log cut and the counters.
#include <QProgressBar>
#include <QTimer>

#include <cmath>
#include <filesystem>

#include "apps/scrindel/TConfigWin.h"
#include "apps/scrindel/TLogViewWin.h"
#include "apps/scrindel/TMainWin.h"
#include "platform/win/Paths.h"

namespace korvan::scrindel {

void TMainWin::Timer1SecTimer() {
    if (!Started) {
        ReportLinkState(false);
        SetStatus("Scrindel starting", true);
        Started = true;
    }
    if (!ConfigLoaded) {
        try {
            ReportLinkState(false);
            SetStatus("Loading config...", false);
            if (!g_multicast) g_multicast = std::make_unique<MulticastManager>(*screen_, *networkSettings_);
            ConfigLoaded = true;
            const std::string path = win::ProgramPath("Scrindel.ini").string();
            if (!std::filesystem::exists(path)) {
                multicast_config config;
                g_multicast->GetConfig(config);
                if (!g_multicast->WriteConfig(path, config)) {
                    const std::string error = g_multicast->TakeLastError();
                    SetStatus(error.empty() ? "Error MCE-604" : error, true);
                }
            }
            if (g_multicast->ReadConfig(path)) {
                SetStatus("Idle", false);
                UpdateCounters();
                ScreenshotCountdown = g_multicast->GetScreenshotIntervalSec();
            } else {
                const std::string error = g_multicast->TakeLastError();
                SetStatus(error.empty() ? "Error MCE-299" : error, true);
            }
            TimerSend->setInterval(g_multicast->GetBlockIntervalMs());
        } catch (const std::exception& e) {
            SetStatus("Error MCE-201: " + ExceptionText(e), true);
        }
        return;
    }
    if (!g_multicast) {
        ReportLinkState(false);
        return;
    }
    if (g_multicast->GetLocalIp().empty()) {
        ReportLinkState(false);
        SetStatus("Please configure network settings", false);
        if (NetConfigPending) {
            ShowNetConfig();
            NetConfigPending = false;
        }
        return;
    }
    if (AnyDialogVisible()) return;

    if (LogCheckCountdown > -1) --LogCheckCountdown;
    if (LogCheckCountdown == 0) {
        if (g_multicast->IsLogTruncTime()) {
            ShortenLogFile();
            LogCheckCountdown = 3600;
        } else {
            LogCheckCountdown = 30;
        }
    }

    if (!(OutputConnected && InputOpen)) {
        ReportLinkState(false);
        if (ConnectCountdown <= -1)
            ConnectCountdown = ConnectAttempts < 10 ? 1 : ConnectAttempts < 20 ? 60 : ConnectAttempts < 30 ? 3600 : 86400;
        if (ConnectCountdown > -1) --ConnectCountdown;
        if (ConnectCountdown == 0) OpenNetworkConnections();
    }

    if (OutputConnected && InputOpen) {
        try {
            if (g_multicast->GetScreenshotIntervalSec() == 15) {
                const DateTimeParts now = DecodeDateTime(LocalNow());
                double t = now.second + now.ms / 1000.0;
                int slot = 0;
                while (t > 15.0) {
                    t -= 15.0;
                    ++slot;
                }
                if (t >= g_multicast->GetSyncStart() && slot != LastSyncSlot) {
                    ScreenshotCountdown = 1;
                    LastSyncSlot = slot;
                } else {
                    ScreenshotCountdown = 60;
                }
            }
            if (ScreenshotCountdown > 0) --ScreenshotCountdown;
            if (ScreenshotCountdown == 0 && !g_multicast->IsTransferActive() && !ConfigPending && !NetConfigPending) {
                ScreenshotCountdown = g_multicast->GetScreenshotIntervalSec();
                TimerSend->stop();
                TimerSend->setInterval(g_multicast->GetBlockIntervalMs());
                SetStatus("Creating screenshot...", false);
                const bool built = g_multicast->GetProtocolVersion() == 2 ? g_multicast->BuildScreenshotTransfer2018()
                                                                          : g_multicast->BuildScreenshotTransfer();
                if (built) {
                    SetStatus("Transferring...", false);
                } else {
                    const std::string error = g_multicast->TakeLastError();
                    SetStatus(error.empty() ? "Error MCE-399" : error, true);
                }
                if (g_multicast->GetQueuedCount() > 0) {
                    ProgressBarTransfer->setMinimum(0);
                    ProgressBarTransfer->setValue(0);
                    ProgressBarTransfer->setMaximum(g_multicast->GetQueuedCount());
                    ProgressBarTransfer->show();
                    TimerSend->start();
                    return;
                }
            }
        } catch (const std::exception& e) {
            SetStatus("Error MCE-300: " + ExceptionText(e), true);
        }
    }

    if (!g_multicast->IsTransferActive() && ConfigPending) {
        ShowConfig();
        ConfigPending = false;
    }
    if (!g_multicast->IsTransferActive() && NetConfigPending) {
        ShowNetConfig();
        NetConfigPending = false;
    }
    CheckChartsTransfer();
    if (logView_->isVisible()) logView_->UpdateCounts();
    const DateTime today = std::floor(LocalNow());
    if (today > CounterDate) {
        g_multicast->confirmed_count = 0;
        g_multicast->unconfirmed_count = 0;
        CounterDate = today;
    }
    UpdateCounters();
}

void TMainWin::CheckChartsTransfer() {
    if (!g_multicast || !(OutputConnected && InputOpen) || g_multicast->IsTransferActive()) return;
    const DateTime now = LocalNow();
    const DateTime age = now - LastChartsTime;
    g_multicast->CheckMainProgramGone();
    if (!(age > ChartsMaxGap || (g_multicast->IsChartsPending() && age > ChartsMinGap))) return;
    LastChartsTime = now;
    try {
        TimerSend->stop();
        TimerSend->setInterval(g_multicast->GetBlockIntervalMs());
        SetStatus("Preparing VDR data...", false);
        const bool built = g_multicast->GetProtocolVersion() == 2 ? g_multicast->BuildChartsTransfer2018()
                                                                  : g_multicast->BuildChartsTransfer();
        if (built) {
            SetStatus("Transferring...", false);
        } else {
            const std::string error = g_multicast->TakeLastError();
            SetStatus(error.empty() ? "Error MCE-B99" : error, true);
        }
        if (g_multicast->GetQueuedCount() > 0) TimerSend->start();
    } catch (const std::exception& e) {
        SetStatus("Error MCE-B00: " + ExceptionText(e), true);
    }
}

}  // namespace korvan::scrindel
