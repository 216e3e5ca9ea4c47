// The route transfer window's report and heartbeat sentences: the sentence socket and its
// queue, the heartbeat, the link state with its route query, and what each received route
// transfer report (RRT) and heartbeat (HBT) does to the route entries and the status.
#include <QTimer>

#include <cstring>

#include "core/state/RouteRecord.h"
#include "platform/net/WSocketUdp.h"
#include "platform/win/ExceptionClass.h"
#include "routefiles/RtzManager.h"
#include "routeexchange/rtz450/RouteTransferLink.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/validation/SentenceTables.h"

namespace korvan::routeexchange {
namespace {

constexpr uint32_t kHbtCode = sentences::FormatterCodeOf(std::string_view("HBT"));
constexpr uint32_t kRrtCode = sentences::FormatterCodeOf(std::string_view("RRT"));
static_assert(kHbtCode == 41 && kRrtCode == 115);

constexpr int kHeartbeatIntervalSeconds = 30;
constexpr int kHeartbeatIntervalMs = 30000;
constexpr int kFirstHeartbeatMs = 1000;
constexpr int kShortestHeartbeatMs = 5000;
constexpr uint32_t kSentenceTimeoutSeconds = 10;
constexpr size_t kChecksumAndLineEnd = 5;  // "*hh" and CR LF
constexpr char kDatagramToken[] = "UdPbC";

// The text without its "*hh" and CR LF.
std::string WithoutChecksum(std::string text) {
    if (text.size() > kChecksumAndLineEnd) text.resize(text.size() - kChecksumAndLineEnd);
    return text;
}

// A stored route that may be offered to the other station.
bool Offerable(const core::R_typ& route) { return route.routeId != 0 && route.count >= 2 && route.state == 1; }

std::string Field(char c) { return std::string(1, c); }

}  // namespace

bool TRTZTransferDlg::OpenNmeaOutSocket() {
    return OpenOutSocket(WSocketNmeaOut, NmeaSocketOpen, NmeaOpenAttempts, "n", true, [this] {
        SocketTarget to;
        if (!g_rtz_receiver->GetReportPort(to.port)) to.failedCode = "101";
        else if (!g_rtz_receiver->GetReportGroup(to.group)) to.failedCode = "102";
        return to;
    });
}

void TRTZTransferDlg::WSocketNmeaOutSessionConnected() {
    NmeaSocketOpen = true;
    // Nothing is outstanding on a new socket: queued sentences may go.
    SentenceSent = true;
    SentenceWaitSeconds = 0;
    SetSendStatus("Ready", false);
    TimerHBT->setInterval(kFirstHeartbeatMs);
}

void TRTZTransferDlg::WSocketNmeaOutSessionClosed() {
    NmeaSocketOpen = false;
    SetSendStatus("Disconnected", false);
}

void TRTZTransferDlg::WSocketNmeaOutDataAvailable() {
    net::UdpSource from;
    WSocketNmeaOut->ReceiveFrom(SentenceBuffer.data(), static_cast<int>(SentenceBuffer.size() - 1), from);
}

void TRTZTransferDlg::WSocketNmeaOutDataSent() {
    SentenceSent = true;
    SentenceWaitSeconds = 0;
    try {
        if (SentenceQueue.empty()) return;
        try {
            SendOneSentence();
        } catch (const std::exception& e) {
            SetSendStatus("Error MCE-402: " + win::ExceptionText(e), true);
            CloseSocket(WSocketNmeaOut, NmeaSocketOpen, true);
        }
    } catch (const std::exception& e) {
        SetSendStatus("Error MCE-404: " + win::ExceptionText(e), true);
    }
}

void TRTZTransferDlg::WSocketNmeaOutBgException(const std::string& exceptionClass) {
    SetSendStatus("Error MCE-701: " + exceptionClass, true);
}

void TRTZTransferDlg::QueueSentence(const std::string& sentence, bool withDestination) {
    if (sentence.empty() || !g_rtz_sender) return;
    std::string tagged = g_rtz_sender->BuildTaggedSentence(sentence, withDestination, true);
    if (!tagged.empty()) SentenceQueue.push_back(std::move(tagged));
}

void TRTZTransferDlg::SendOneSentence() {
    const std::string tagged = std::move(SentenceQueue.front());
    SentenceQueue.pop_front();
    const size_t length = std::min(tagged.size() + 7, DatagramBuffer.size());
    std::memcpy(DatagramBuffer.data(), kDatagramToken, 6);  // with its zero byte
    std::memcpy(DatagramBuffer.data() + 6, tagged.data(), length - 7);
    DatagramBuffer[length - 1] = 0;
    SentenceSent = false;
    WSocketNmeaOut->Send(DatagramBuffer.data(), static_cast<int>(length));
}

void TRTZTransferDlg::SendNextSentence() {
    try {
        if (!NmeaSocketOpen || SentenceQueue.empty()) return;
        try {
            SendOneSentence();
        } catch (const std::exception& e) {
            SetSendStatus("Error MCE-407: " + win::ExceptionText(e), true);
            CloseSocket(WSocketNmeaOut, NmeaSocketOpen, true);
        }
    } catch (const std::exception& e) {
        SetSendStatus("Error MCE-408: " + win::ExceptionText(e), true);
    }
}

void TRTZTransferDlg::SendHeartbeat() {
    if (SuppressHbt) return;
    QueueSentence("$EIHBT," + std::to_string(kHeartbeatIntervalSeconds) + ",A," + std::to_string(HeartbeatSequence),
                  false);
    HeartbeatSequence = (HeartbeatSequence + 1) % 10;
    SendNextSentence();
}

void TRTZTransferDlg::TimerHBTTimer() {
    if (!NmeaSocketOpen) return;
    if (TimerHBT->interval() < kShortestHeartbeatMs) TimerHBT->setInterval(kHeartbeatIntervalMs);
    SendHeartbeat();
}

void TRTZTransferDlg::SentenceSendWatchdog() {
    if (!NmeaSocketOpen) return;
    if (SentenceSent) {
        SendNextSentence();
        SentenceWaitSeconds = 0;
        return;
    }
    if (++SentenceWaitSeconds > kSentenceTimeoutSeconds) {
        SetSendStatus("Error MCE-406: Timeout waiting for nmea data to be sent", true);
        CloseSocket(WSocketNmeaOut, NmeaSocketOpen, true);
    }
}

void TRTZTransferDlg::CheckLinkState() {
    if (!(BinSocketOpen && NmeaSocketOpen && InputOpen)) {
        RouteTransferLinkUp = false;
        return;
    }
    if (RouteTransferLinkUp) return;
    RouteTransferLinkUp = true;
    if (SuppressAutoRrt) return;
    QueueSentence("$EIRRT,Q,,,,,", true);
    SetSendStatus("Route transfer query sent to other ECDIS", true);
}

void TRTZTransferDlg::ProcessReceivedSentences() {
    if (!g_rtz_receiver) return;
    try {
        int32_t formatter = 0;
        for (;;) {
            int size = static_cast<int>(SentenceBuffer.size());
            if (!g_rtz_receiver->TakeSentence(formatter, SentenceBuffer.data(), size)) break;
            if (size <= 0) continue;
            std::string text(SentenceBuffer.data(), static_cast<size_t>(size));
            if (static_cast<uint32_t>(formatter) == kHbtCode) HandleHbt(std::move(text));
            else if (static_cast<uint32_t>(formatter) == kRrtCode) HandleRrt(std::move(text));
        }
    } catch (const std::exception& e) {
        SetRecvStatus("Error QVE-901: " + win::ExceptionClassName(e), true);
    }
}

void TRTZTransferDlg::HandleHbt(std::string text) {
    char status = ' ';
    int32_t interval = 0;
    if (!sentences::ParseHbt(WithoutChecksum(std::move(text)), status, interval)) return;
    HeartbeatCountdown = HeartbeatTimeoutTicks(interval);
    if (status == 'V') {
        RemoteUnitLost = true;
        SetRecvStatus("Remote unit not in normal operation", true);
    } else if (RemoteUnitLost) {
        RemoteUnitLost = false;
        SetRecvStatus("Remote unit present again", true);
    }
}

void TRTZTransferDlg::HeartbeatTimeoutTick() {
    if (HeartbeatCountdown < 0) return;
    if (--HeartbeatCountdown == 0 && !RemoteUnitLost) {
        RemoteUnitLost = true;
        SetRecvStatus("Remote unit heartbeat timeout", true);
    }
}

void TRTZTransferDlg::HandleRrt(std::string text) {
    try {
        LastRecvSelection = -1;
        const std::string cut = WithoutChecksum(std::move(text));
        sentences::RrtReport report;
        if (!sentences::ParseRrt(cut, report)) {
            SetRecvStatus("Invalid RRT received: " + cut, true);
            return;
        }
        const bool blank = report.transferStatus == ' ' && report.routeStatus == ' ';
        if (report.reportType == 'Q') {
            AnswerRouteQuery();
        } else if (blank && report.routeName.empty() && report.routeVersion.empty() && report.waypointId.empty()) {
            SetRecvStatus(report.reportType == 'M' ? "Other ECDIS reports no monitored routes"
                                                   : "Other ECDIS reports no alternate routes",
                          true);
        } else if (blank) {
            TakeAnnouncement(report);
        } else {
            TakeReceiverReport(report);
        }
        RefreshActiveTab();
    } catch (const std::exception& e) {
        SetSendStatus("Error QVE-907: " + win::ExceptionClassName(e), true);
    }
}

void TRTZTransferDlg::AnswerRouteQuery() {
    SetRecvStatus("Route transfer query received from other ECDIS", true);
    bool monitoredSent = false, alternateSent = false;
    if (Offerable(core::PrimaryRoute)) {
        MainWindowForRouteTransfer* window = RouteTransferConnections().window;
        if (window != nullptr && window->RouteMonitoringRuns() && core::CurrentWaypointIndex < core::PrimaryRoute.count) {
            SendRoute(&core::PrimaryRoute, true, core::CurrentWaypointIndex + 1);
            monitoredSent = true;
        } else {
            SendRoute(&core::PrimaryRoute, false, 0);
            alternateSent = true;
        }
    }
    if (Offerable(core::SecondaryRoute)) {
        SendRoute(&core::SecondaryRoute, false, 0);
        alternateSent = true;
    }
    if (SuppressAutoRrt) return;
    if (!monitoredSent) {
        QueueSentence("$EIRRT,M,,,,,", true);
        SetSendStatus("Reported to other ECDIS: No monitored routes", true);
    }
    if (!alternateSent) {
        QueueSentence("$EIRRT,A,,,,,", true);
        SetSendStatus("Reported to other ECDIS: No alternate routes", true);
    }
}

void TRTZTransferDlg::TakeAnnouncement(const sentences::RrtReport& report) {
    // The other station has sent a file: the transfer in progress is finished, and a file it
    // completed is taken into the Received list before the announcement looks for it.
    g_rtz_receiver->FinishTransfer();
    if (const std::string error = g_rtz_receiver->TakeLastError(); !error.empty())
        SetRecvStatus("Error QVE-910: " + error, true);
    ProcessReceivedFiles();
    LastRecvSelection = -1;
    const std::string head =
        "$EIRRT," + Field(report.reportType) + "," + report.routeName + "," + report.routeVersion + "," + report.waypointId;
    const int found = FindAnnouncedEntry(ReceivedRoutes, report);
    if (found < 0) {
        if (!SuppressAutoRrt) QueueSentence(head + ",E,N", true);
        SetRecvStatus("Route file receive error: " + report.routeName, true);
        return;
    }
    RouteTransferRoute& entry = ReceivedRoutes[static_cast<size_t>(found)];
    entry.Reported = true;
    if (entry.Name.empty()) entry.Name = report.routeName;
    entry.Version = report.routeVersion;
    entry.WaypointId = report.waypointId;
    if (report.reportType == 'M') {
        entry.Monitored = true;
        if (!entry.WaypointId.empty()) {
            routefiles::RTZManager manager;
            routefiles::RtzDocument document;  // freed in every case
            if (!manager.LoadRTZ(entry.FileName, &document)) {
                SetRecvStatus("Error QVE-908: " + manager.LastError, true);
                entry.Accepted = false;
                entry.AcceptanceStatus = 'V';
                entry.WaypointIndex = -1;
            } else if ((entry.WaypointIndex = manager.GetWaypointIdIdx(entry.WaypointId, &document)) == -1) {
                SetRecvStatus("Error QVE-909: " + manager.LastError, true);
                entry.Accepted = false;
                entry.AcceptanceStatus = 'V';
            }
        }
    } else {
        entry.Monitored = false;
        entry.WaypointIndex = 0;
    }
    if (!SuppressAutoRrt)
        QueueSentence(head + "," + Field(entry.TransferStatus) + "," + Field(entry.AcceptanceStatus), true);
    if (entry.TransferStatus == 'E') SetRecvStatus("Route file receive error: " + entry.Name, true);
    else if (entry.AcceptanceStatus == 'V') SetRecvStatus("Route rejected: " + entry.Name, true);
    else SetRecvStatus("Route accepted: " + entry.Name, true);
}

void TRTZTransferDlg::TakeReceiverReport(const sentences::RrtReport& report) {
    const int found = FindReportedEntry(SentRoutes, report);
    if (found < 0) return;
    RouteTransferRoute& entry = SentRoutes[static_cast<size_t>(found)];
    entry.Reported = true;
    entry.TransferStatus = report.transferStatus;
    entry.AcceptanceStatus = report.routeStatus;
    SetSendStatus("Received route '" + entry.Name + "' receiver report- File: " + TransferStatusText(entry.TransferStatus) +
                      ", Route: " + AcceptanceStatusText(entry.AcceptanceStatus),
                  true);
    if (entry.TransferStatus != 'E') return;
    SetSendStatus("Route send failed: '" + entry.Name + "'", true);
    // The first failed transfer of a route is sent once more; after a second one the route
    // stays in the Sent list for Resend.
    if (entry.Attempt > 0) return;
    RouteTransferRoute again = SendAgain(entry, 1);
    SentRoutes.erase(SentRoutes.begin() + found);
    SendQueue.push_back(std::move(again));
}

}  // namespace korvan::routeexchange
