// The route transfer window's send path: a route record made into a queued RTZ file, the
// socket of the file transfer datagrams, the one-second send timer that starts one transfer at
// a time, and the transfer timer that paces its datagrams and ends it.
#include <QCheckBox>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <system_error>

#include "core/state/RouteRecord.h"
#include "platform/net/WSocketUdp.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/Paths.h"
#include "routefiles/RtzManager.h"
#include "routeexchange/rtz450/RouteFileKinds.h"
#include "routeexchange/rtz450/RouteTransferLink.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"

namespace korvan::routeexchange {
namespace {

constexpr size_t kReportNameLength = 30;
constexpr uint32_t kSendTimeoutMs = 5000;
constexpr int kShortestIntervalMs = 50;

bool FileExists(const std::string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

uint32_t Big32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

std::string Attempted(const RouteTransferRoute& entry) {
    return entry.Attempt >= 1 ? " (attempt " + std::to_string(entry.Attempt + 1) + ")" : "";
}

}  // namespace

bool TRTZTransferDlg::SendRoute(const core::R_typ* route, bool monitored, int32_t waypointNumber) {
    bool ok = false;
    try {
        if (route == nullptr) {
            SetSendStatus("Error QVE-903: Missing route pointer on send", true);
        } else {
            routefiles::RTZManager manager;
            routefiles::RtzDocument document;
            if (!manager.RTYPtoRTZ(route, &document)) {
                SetSendStatus("Error QVE-904: " + manager.LastError, true);
            } else {
                RouteTransferRoute entry;
                entry.Monitored = monitored;
                entry.WaypointIndex = waypointNumber;
                entry.WaypointId = monitored ? std::to_string(waypointNumber) : "";
                entry.Name = manager.GetRouteName(&document);
                entry.Version = RouteVersionText(entry.Time);
                entry.FileName = (TransferFolder / ("SendRoute" + std::to_string(SendFileCounter++) +
                                                    (SendRtzp ? ".rtzp" : ".rtz")))
                                     .string();
                if (!manager.SaveRTZ(entry.FileName, &document)) {
                    SetSendStatus("Error QVE-905: " + manager.LastError, true);
                } else {
                    RouteControllerForRouteTransfer* controller = RouteTransferConnections().routeController;
                    if (controller != nullptr && controller->TakesRouteFileChecksum() &&
                        core::ActiveRoute == &core::PrimaryRoute)
                        controller->SetRouteFileChecksum(entry.FileName);
                    SendQueue.push_back(std::move(entry));
                    ok = true;
                }
            }
        }
    } catch (const std::exception& e) {
        SetSendStatus("Error QVE-902: " + win::ExceptionClassName(e), true);
    }
    RefreshActiveTab();
    return ok;
}

bool TRTZTransferDlg::OpenOutSocket(net::WSocketUdp* socket, bool& open, int32_t& attempts, const std::string& variant,
                                    bool needsReceiver, const std::function<SocketTarget()>& target) {
    const std::string number = variant + " (attempt " + std::to_string(attempts + 1) + ")";
    std::string failure;
    try {
        if (!g_rtz_sender || (needsReceiver && !g_rtz_receiver)) {
            failure = "Error MCE-100" + number;
        } else {
            g_rtz_sender->Reset();  // reopening either socket drops a prepared transfer
            SetSendStatus("Connecting...", false);
            socket->Close();
            open = false;
            const SocketTarget to = target();
            int32_t sourcePort = 0;
            if (to.failedCode != nullptr) {
                failure = "Error MCE-" + std::string(to.failedCode) + number;
            } else if (!g_rtz_sender->GetSourcePort(sourcePort)) {
                failure = "Error MCE-109" + number;
            } else {
                try {
                    net::UdpSenderOptions options;
                    options.localAddr = InterfaceAddress(g_rtz_sender->GetInterfaceAddress(),
                                                         g_rtz_sender->GetBackupInterfaceAddress());
                    options.localPort = static_cast<uint16_t>(sourcePort);
                    options.destAddr = to.group;
                    options.destPort = static_cast<uint16_t>(to.port);
                    options.multicast = true;
                    options.multicastTtl = 1;
                    socket->Connect(options);
                    if (open) {
                        attempts = 0;
                        return true;
                    }
                    failure = "Error MCE-111" + number + " Failed to open network connections";
                } catch (const std::exception& e) {
                    failure = "Error MCE-103" + number + ": " + win::ExceptionText(e);
                    CloseSocket(socket, open, true);
                }
            }
        }
    } catch (const std::exception& e) {
        failure = "Error MCE-104" + number + ": " + win::ExceptionText(e);
    }
    ++attempts;
    SetSendStatus(failure, true);
    return false;
}

bool TRTZTransferDlg::OpenBinOutSocket() {
    return OpenOutSocket(WSocketBinOut, BinSocketOpen, BinOpenAttempts, "", false, [this] {
        SocketTarget to;
        if (!g_rtz_sender->GetDestinationPort(to.port)) to.failedCode = "101";
        else if (!g_rtz_sender->GetDestinationGroup(to.group)) to.failedCode = "102";
        return to;
    });
}

void TRTZTransferDlg::WSocketBinOutSessionConnected() {
    BinSocketOpen = true;
    SetSendStatus("Ready", false);
}

void TRTZTransferDlg::WSocketBinOutSessionClosed() {
    BinSocketOpen = false;
    CurrentRoute = RouteTransferRoute{};
    SetSendStatus("Disconnected", false);
}

void TRTZTransferDlg::WSocketBinOutDataAvailable() {
    net::UdpSource from;
    WSocketBinOut->ReceiveFrom(SentenceBuffer.data(), static_cast<int>(SentenceBuffer.size() - 1), from);
}

void TRTZTransferDlg::WSocketBinOutDataSent() {
    try {
        DatagramSent = true;
    } catch (const std::exception& e) {
        SetSendStatus("Error MCE-403: " + win::ExceptionText(e), true);
    }
}

void TRTZTransferDlg::WSocketBinOutBgException(const std::string& exceptionClass) {
    SetSendStatus("Error MCE-700: " + exceptionClass, true);
}

void TRTZTransferDlg::TimerSendBin1SecTimer() {
    if (!SenderStarted) {
        SetSendStatus("Route transmitter starting", true);
        SenderStarted = true;
        RouteTransferLinkUp = false;
    }
    if (!SenderConfigured) {
        RouteTransferLinkUp = false;
        SetSendStatus("Loading config...", false);
        try {
            if (!g_rtz_sender) g_rtz_sender = std::make_unique<RTZ450Sender>();
            if (g_rtz_sender->LoadConfig(win::ProgramPath("Network.ini"))) {
                SetSendStatus("Ready", false);
                SenderConfigured = true;
            } else {
                // Shown and logged on every tick until the configuration loads.
                const std::string error = g_rtz_sender->TakeLastError();
                SetSendStatus(error.empty() ? "Error MCE-299" : error, true);
            }
            TimerSendBin->setInterval(g_rtz_sender->GetBlockInterval());
        } catch (const std::bad_alloc&) {
            SetSendStatus("Error MCE-200", true);
        } catch (const std::exception& e) {
            SetSendStatus("Error MCE-201: " + win::ExceptionText(e), true);
        }
        return;
    }
    if (g_rtz_sender->GetInterfaceAddress().empty()) {
        SetSendStatus("Please configure IEC 61162-450 network settings", false);
        return;
    }
    LogTruncationCheck();
    auto countDown = [](int32_t& countdown, int32_t attempts) {
        if (countdown < 0) countdown = RetryDelaySeconds(attempts, 1);
        return --countdown == 0;
    };
    if (!BinSocketOpen && countDown(BinOpenCountdown, BinOpenAttempts)) OpenBinOutSocket();
    if (!NmeaSocketOpen && countDown(NmeaOpenCountdown, NmeaOpenAttempts)) OpenNmeaOutSocket();
    CheckLinkState();
    if (BinSocketOpen && NmeaSocketOpen && !TimerSendBin->isActive()) {
        StartNextTransfer();
        if (TimerSendBin->isActive()) return;
    }
    SentenceSendWatchdog();
    if (isVisible()) {
        if (PageControlMain->currentWidget() == TabSheetStatus) RefreshStatusCounts();
        else if (PageControlMain->currentWidget() == TabSheetRecv) sgRecvClick();
    }
}

void TRTZTransferDlg::StartNextTransfer() {
    try {
        if (!g_rtz_sender->IsBusy() && !SendQueue.empty()) {
            CurrentRoute = std::move(SendQueue.front());
            SendQueue.pop_front();
            if (!FileExists(CurrentRoute.FileName)) CurrentRoute = RouteTransferRoute{};
        }
        if (g_rtz_sender->IsBusy() || CurrentRoute.FileName.empty()) return;
        TimerSendBin->stop();
        SetSendStatus("Preparing transfer...", false);
        if (g_rtz_sender->PrepareFile(CurrentRoute.FileName)) {
            SetSendStatus(CurrentRoute.Name.empty() ? "Sending unnamed route..." : "Sending '" + CurrentRoute.Name + "'...",
                          false);
        } else {
            const std::string error = g_rtz_sender->TakeLastError();
            SetSendStatus(error.empty() ? "Error MCE-399" : error, true);
        }
        if (g_rtz_sender->GetDatagramCount() > 0) {
            DatagramSent = true;
            DatagramWaitTicks = 0;
            TimerSendBin->start();
        }
    } catch (const std::exception& e) {
        SetSendStatus("Error MCE-300: " + win::ExceptionText(e), true);
    }
}

void TRTZTransferDlg::TimerSendBinTimer() {
    if (!g_rtz_sender) {
        SetSendStatus("Transfer error: g_rtz_sender uninitalized", false);
        TimerSendBin->stop();
        return;
    }
    try {
        if (!DatagramSent) {
            const uint32_t limit = kSendTimeoutMs / static_cast<uint32_t>(std::max(TimerSendBin->interval(), kShortestIntervalMs));
            if (++DatagramWaitTicks > limit) {
                SetSendStatus("Error MCE-405: Timeout waiting for data to be sent", true);
                CloseSocket(WSocketBinOut, BinSocketOpen, true);
                TimerSendBin->stop();
                RefreshActiveTab();
            }
            return;
        }
        DatagramWaitTicks = 0;
        iec450::udp_packet packet;
        bool done = false;
        try {
            if (g_rtz_sender->TakeNextDatagram(packet, done)) {
                const bool longHeader = g_rtz_sender->ProtocolVersion() == 2;
                const uint32_t sequence = Big32(packet.data.data() + (longHeader ? 28 : 26));
                const uint32_t last = Big32(packet.data.data() + (longHeader ? 32 : 30));
                const uint32_t first = FirstSequenceNumber(g_rtz_sender->ProtocolVersion());
                const bool skip = (sequence == first && cbSkipPacket1->isChecked()) ||
                                  (sequence == first + 1 && cbSkipPacket2->isChecked()) ||
                                  (sequence == last && cbSkipPacketLast->isChecked());
                if (skip) {
                    DatagramSent = true;
                } else {
                    DatagramSent = false;
                    WSocketBinOut->Send(packet.data.data(), static_cast<int>(packet.length));
                }
                return;
            }
        } catch (const std::exception& e) {
            SetSendStatus("Error MCE-401: " + win::ExceptionText(e), true);
            CloseSocket(WSocketBinOut, BinSocketOpen, true);
            TimerSendBin->stop();
            RefreshActiveTab();
            return;
        }
        EndTransfer(done);
    } catch (const std::exception& e) {
        SetSendStatus("Error MCE-400: " + win::ExceptionText(e), true);
    }
}

void TRTZTransferDlg::EndTransfer(bool done) {
    if (CurrentRoute.FileName.empty()) {
        SetSendStatus("Ready", false);
    } else {
        const std::string name = CurrentRoute.Name.empty() ? "Unnamed route" : CurrentRoute.Name;
        if (done) {
            SetSendStatus("Route file sent: '" + name + "'" + Attempted(CurrentRoute), true);
            if (!SuppressAutoRrt) {
                const std::string reportName = ReportRouteName(CurrentRoute.Name).substr(0, kReportNameLength);
                QueueSentence(CurrentRoute.Monitored ? "$EIRRT,M," + reportName + "," + CurrentRoute.Version + "," +
                                                           CurrentRoute.WaypointId + ",,"
                                                     : "$EIRRT,A," + reportName + "," + CurrentRoute.Version + ",,,",
                              true);
            }
            CurrentRoute.Sent = true;
            AddNewest(SentRoutes, CurrentRoute);
        } else {
            SetSendStatus("Route file send aborted: '" + name + "'" + Attempted(CurrentRoute), true);
        }
    }
    CurrentRoute = RouteTransferRoute{};
    TimerSendBin->stop();
    RefreshActiveTab();
}

}  // namespace korvan::routeexchange
