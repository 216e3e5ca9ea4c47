// The sending timer that pumps the queued datagrams into the sending socket, and the input of
// the recorder's acknowledgements on both sockets.
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

#include "apps/scrindel/TMainWin.h"
#include "apps/scrindel/TSendThread.h"
#include "platform/net/WSocketUdp.h"

namespace korvan::scrindel {
namespace {

constexpr int kAckWaitIntervalMs = 1000;
constexpr int kSendTimeoutMs = 5000;

}  // namespace

void TMainWin::TimerSendTimer() {
    if (!g_multicast) {
        SetStatus("Transfer error: g_multicast uninitalized", false);
        ProgressBarTransfer->hide();
        TimerSend->stop();
        return;
    }
    try {
        if (!g_multicast->IsTransferActive()) {
            ReportLinkState(g_multicast->WasLastTransferConfirmed());
            SetStatus("Idle", false);
            UpdateCounters();
            ProgressBarTransfer->hide();
            TimerSend->stop();
            return;
        }
        if (!DataSent) {
            ++SendWaitTicks;
            if (SendWaitTicks > static_cast<std::uint32_t>(kSendTimeoutMs / std::max(TimerSend->interval(), 50))) {
                SetStatus("Error MCE-405: Timeout waiting for data to be sent", true);
                CloseSendingSocket();
                UseBackupAddress = !UseBackupAddress;
                ProgressBarTransfer->hide();
                TimerSend->stop();
            }
            return;
        }
        SendWaitTicks = 0;
        iec450::udp_packet packet;
        if (g_multicast->TakeNextDatagram(packet)) {
            if (g_multicast->IsImageGroup() && g_multicast->IsAwaitingAcknowledge()) {
                TimerSend->setInterval(kAckWaitIntervalMs);
                if (g_multicast->GetAckRequestCount() > 0)
                    SetStatus("Waiting for acknowledge (" + std::to_string(g_multicast->GetAckRequestCount()) + ") ...",
                              false);
            } else if (g_multicast->GetBlockIntervalMs() <= 10) {
                TimerSend->stop();
                StartSendThread(g_multicast->GetBlockIntervalMs());
            }
            try {
                WSocket1->Send(packet.data.data(), static_cast<int>(packet.length));
                DataSent = false;
            } catch (const std::exception& e) {
                SetStatus("Error MCE-401: " + ExceptionText(e), true);
                CloseSendingSocket();
                UseBackupAddress = !UseBackupAddress;
                ProgressBarTransfer->hide();
                TimerSend->stop();
                return;
            }
            if (ProgressBarTransfer->isVisible() &&
                (!g_multicast->IsImageGroup() || !g_multicast->IsAwaitingAcknowledge()))
                ProgressBarTransfer->setValue(g_multicast->GetNextIndex());
        } else if (g_multicast->IsImageGroup() && g_multicast->IsAwaitingAcknowledge()) {
            TimerSend->setInterval(kAckWaitIntervalMs);
            SetStatus("Waiting for acknowledge ...", false);
        } else {
            ProgressBarTransfer->hide();
            ReportLinkState(g_multicast->WasLastTransferConfirmed());
            SetStatus("Idle", false);
            UpdateCounters();
            TimerSend->stop();
        }
    } catch (const std::exception& e) {
        SetStatus("Error MCE-400: " + ExceptionText(e), true);
    }
}

void TMainWin::WSocket1DataSent() {
    try {
        DataSent = true;
        if (g_multicast) g_multicast->SignalDatagramSent();
    } catch (const std::exception& e) {
        SetStatus("Error MCE-403: " + ExceptionText(e), true);
    }
}

void TMainWin::TakeAcknowledgement(int length) {
    if (!g_multicast || !g_multicast->IsImageGroup()) return;
    const bool taken = g_multicast->GetProtocolVersion() == 2
                           ? g_multicast->ProcessAcknowledge2018(ReceiveBuffer.data(), length, false, 0)
                           : g_multicast->ProcessAcknowledge(ReceiveBuffer.data(), length, false, 0);
    if (!taken) return;
    if (g_multicast->IsTransferActive()) {
        SetStatus("Retransmitting (" + std::to_string(g_multicast->GetRetransmissionCount()) + ")...", false);
        TimerSend->setInterval(g_multicast->GetBlockIntervalMs());
        if (!TimerSend->isActive() && (!sendThread_ || sendThread_->Finished())) TimerSend->start();
    } else {
        ReportLinkState(g_multicast->WasLastTransferConfirmed());
        SetStatus("Idle", false);
        UpdateCounters();
        ProgressBarTransfer->hide();
        TimerSend->stop();
    }
}

void TMainWin::WSocket1DataAvailable() {
    net::UdpSource from;
    const int length = WSocket1->ReceiveFrom(ReceiveBuffer.data(), static_cast<int>(ReceiveBuffer.size()), from);
    if (length == 0) return;
    TakeAcknowledgement(length);
}

void TMainWin::WSocketInDataAvailable() {
    if (g_multicast) g_multicast->receive_event.Set();
    try {
        net::UdpSource from;
        const int length =
            WSocketIn->ReceiveFrom(ReceiveBuffer.data(), static_cast<int>(ReceiveBuffer.size()), from);
        if (length != 0 && g_multicast && g_multicast->IsImageGroup() && from.addr != OwnAddress)
            TakeAcknowledgement(length);
    } catch (const std::exception&) {
        // A datagram that cannot be taken is one the recorder will ask for again.
    }
    if (g_multicast) g_multicast->receive_event.Reset();
}

}  // namespace korvan::scrindel
