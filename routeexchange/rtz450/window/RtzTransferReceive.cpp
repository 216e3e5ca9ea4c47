// The route transfer window's receive path: the receive timer, the capture input on the file
// and report groups, the captured datagrams handed to the route file receiver, each received
// file tested and listed, and the import of an accepted route into the route library.
#include <QCheckBox>
#include <QPushButton>

#include <filesystem>
#include <system_error>

#include "core/state/RouteRecord.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/Paths.h"
#include "routefiles/RtzManager.h"
#include "routeexchange/rtz450/RouteTransferLink.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"

namespace korvan::routeexchange {
namespace {

constexpr int kReceiveTicksPerSecond = 5;
// The active route's state from which it is being drawn or edited: no received route replaces it.
constexpr int kRouteBeingDrawn = 2;
constexpr int kShortestInputDelaySeconds = 10;

bool FileExists(const std::string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

}  // namespace

void TRTZTransferDlg::TimerRecvBin1SecTimer() {
    if (!ReceiverStarted) {
        SetRecvStatus("Route receiver starting", true);
        ReceiverStarted = true;
    }
    if (!ReceiverConfigured) {
        SetRecvStatus("Loading config...", false);
        try {
            if (!g_rtz_receiver) g_rtz_receiver = std::make_unique<RTZ450Receiver>();
            g_rtz_receiver->SetOwnerWindow(Handle());
            g_rtz_receiver->SetTransferFolder(TransferFolder);
            if (g_rtz_receiver->LoadConfig(win::ProgramPath("Network.ini"))) {
                ReceiverConfigured = true;
                lastRecvConfigError_.clear();
                SetRecvStatus("Config Loaded", false);
            } else {
                std::string error = g_rtz_receiver->TakeLastError();
                if (error.empty()) error = "Error MCE-299";
                // Shown on every tick, logged once until it changes.
                SetRecvStatus(error, error != lastRecvConfigError_);
                lastRecvConfigError_ = error;
            }
        } catch (const std::bad_alloc&) {
            SetRecvStatus("Error MCE-200", true);
        } catch (const std::exception& e) {
            SetRecvStatus("Error MCE-201: " + win::ExceptionClassName(e), true);
        }
        // The tick that tries the configuration does nothing more: the countdown to the first
        // opening starts on the next one.
        return;
    }
    if (!InputOpen) {
        if (InputOpenCountdown < 0)
            InputOpenCountdown = RetryDelaySeconds(InputOpenAttempts, kShortestInputDelaySeconds) * kReceiveTicksPerSecond;
        if (--InputOpenCountdown == 0) {
            SetRecvStatus("Opening input", false);
            OpenInput();
        }
    }
    if (InputOpen) {
        CheckLinkState();
        ProcessReceivedSentences();
        HeartbeatTimeoutTick();
    }
}

bool TRTZTransferDlg::OpenInput() {
    const std::string number = " (attempt " + std::to_string(InputOpenAttempts) + ")";
    std::string failure;
    try {
        int32_t filePort = 0, reportPort = 0;
        std::string fileGroup, reportGroup;
        if (!CaptureThread) failure = "Error QVE-102: Receive thread not running";
        else if (!g_rtz_receiver->GetFilePort(filePort)) failure = "Error MCE-101" + number;
        else if (!g_rtz_receiver->GetFileGroup(fileGroup)) failure = "Error MCE-102" + number;
        else if (!g_rtz_receiver->GetReportPort(reportPort)) failure = "Error MCE-101" + number;
        else if (!g_rtz_receiver->GetReportGroup(reportGroup)) failure = "Error MCE-102" + number;
        else {
            const std::string address =
                InterfaceAddress(g_rtz_receiver->GetInterfaceAddress(), g_rtz_receiver->GetBackupInterfaceAddress());
            if (address.empty()) {
                failure = "Error MCE-102" + number;
            } else {
                const std::string filter = "ip and udp and ( ( dst port " + std::to_string(filePort) + " and dst host " +
                                           fileGroup + " ) or ( dst port " + std::to_string(reportPort) +
                                           " and dst host " + reportGroup + " ) )";
                CaptureThread->StartCapture(address, filter, iec450::CaptureLive, "");
                return true;
            }
        }
        g_rtz_receiver->TakeLastError();  // the window's own text says it
    } catch (const std::exception& e) {
        failure = "Error QVE-100: " + win::ExceptionClassName(e);
    }
    ++InputOpenAttempts;
    SetRecvStatus(failure, true);
    return false;
}

void TRTZTransferDlg::OnFramesReceived() { ProcessCapturedFrames(); }
void TRTZTransferDlg::OnCaptureIdle() { ProcessCapturedFrames(); }

void TRTZTransferDlg::OnInputConnected() {
    InputOpen = true;
    InputOpenAttempts = 0;
    SetRecvStatus("Ready", false);
}

void TRTZTransferDlg::OnInputDisconnected() {
    InputOpen = false;
    InputOpenCountdown = -1;
    SetRecvStatus("Input disconnected", false);
}

void TRTZTransferDlg::OnLoggingStarted() { SetRecvStatus("Logging input to file", false); }

void TRTZTransferDlg::ProcessCapturedFrames() {
    if (!CaptureThread || !g_rtz_receiver) return;
    try {
        iec450::CapturedFrame frame;
        uint32_t dropped = 0;
        while (CaptureThread->TakeFrame(&frame, dropped)) {
            uint8_t* payload = frame.Data + frame.PayloadOffset;
            payload[frame.PayloadLength] = 0;  // the sentence receiver reads up to a zero byte
            bool rejected = false;
            g_rtz_receiver->ProcessDatagram(frame.Port, payload, &rejected, frame.ChecksumWrong, dropped,
                                            static_cast<int32_t>(frame.PayloadLength));
        }
    } catch (const std::exception&) {
        // The pass ends here; the next notification takes what is left.
    }
}

void TRTZTransferDlg::ProcessReceivedFiles() {
    if (!g_rtz_receiver) return;
    LastRecvSelection = -1;
    std::string name;
    while (g_rtz_receiver->TakeReceivedFile(name)) {
        if (!FileExists(name)) continue;
        try {
            RouteTransferRoute entry;
            entry.FileName = name;
            entry.Received = true;
            entry.TransferStatus = 'A';
            entry.AcceptanceStatus = 'P';
            routefiles::RTZManager manager;
            routefiles::RtzDocument document;
            if (!manager.LoadRTZ(name, &document)) {
                entry.AcceptanceStatus = 'V';
                entry.ErrorText = "RTZ error: " + manager.LastError;
            } else if ((entry.Name = manager.GetRouteName(&document)).empty()) {
                entry.AcceptanceStatus = 'V';
                entry.ErrorText = "No route name specified in RTZ file";
            } else {
                const auto scratch = std::make_unique<core::R_typ>();  // the test of the route, then discarded
                if (manager.RTZtoRTYP(scratch.get(), &document)) {
                    entry.Accepted = true;
                    entry.AcceptanceStatus = 'A';
                } else {
                    entry.AcceptanceStatus = 'V';
                    entry.ErrorText = "Acceptance error: " + manager.LastError;
                }
            }
            const std::string logged = entry.ErrorText.empty() ? "Route file received: " + entry.Name
                                                               : "Route file receive error: " + entry.ErrorText;
            AddNewest(ReceivedRoutes, std::move(entry));
            SetRecvStatus(logged, true);
        } catch (const std::exception& e) {
            SetRecvStatus("Route file receive error: " + win::ExceptionClassName(e), false);
        }
    }
    RefreshActiveTab();
}

void TRTZTransferDlg::sgRecvClick() {
    const int32_t index = SelectedRecvIndex();
    if (index < 0 || index >= static_cast<int32_t>(ReceivedRoutes.size()) ||
        !FileExists(ReceivedRoutes[static_cast<size_t>(index)].FileName) || core::ActiveRoute->state >= kRouteBeingDrawn) {
        ButtonRecvSave->setEnabled(false);
        cbRecvActivate->setChecked(false);
        cbRecvActivate->setEnabled(false);
        LastRecvSelection = index;
        return;
    }
    ButtonRecvSave->setEnabled(true);
    const RouteTransferRoute& entry = ReceivedRoutes[static_cast<size_t>(index)];
    if (entry.Monitored && entry.WaypointIndex >= 0) {
        cbRecvActivate->setEnabled(true);
        if (index != LastRecvSelection) cbRecvActivate->setChecked(true);
    } else {
        if (index != LastRecvSelection) cbRecvActivate->setChecked(false);
        cbRecvActivate->setEnabled(false);
    }
    LastRecvSelection = index;
}

void TRTZTransferDlg::ButtonRecvSaveClick() {
    const int32_t index = SelectedRecvIndex();
    if (index < 0 || index >= static_cast<int32_t>(ReceivedRoutes.size())) return;
    const RouteTransferRoute entry = ReceivedRoutes[static_cast<size_t>(index)];
    // The button may have been offered before a drawing or editing began: nothing happens then.
    if (!FileExists(entry.FileName) || core::ActiveRoute->state >= kRouteBeingDrawn) return;
    MainWindowForRouteTransfer* window = RouteTransferConnections().window;
    if (core::ActiveRoute == &core::PrimaryRoute && (window == nullptr || !window->StopRouteMonitoring(false))) return;
    if (window == nullptr || !window->ImportRouteFile(entry.FileName)) {
        SetRecvStatus("Route '" + entry.Name + "' import started but aborted", true);
        return;
    }
    const bool activate = cbRecvActivate->isChecked() && entry.Monitored && entry.WaypointIndex >= 0;
    SetRecvStatus("Route '" + entry.Name + "' imported to KORVAN route library" + (activate ? " and activated" : ""), true);
    if (core::ActiveRoute->routeId == 0) return;
    if (activate) window->RequestRouteActivation(entry.WaypointIndex - 1);
    window->RouteImported();
    entry.DeleteFile();
    ReceivedRoutes.erase(ReceivedRoutes.begin() + index);
    RefreshActiveTab();
}

}  // namespace korvan::routeexchange
