#include "apps/scrindel/TSendThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProgressBar>
#include <QTimer>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

#include "apps/scrindel/TMainWin.h"
#include "platform/net/WSocketUdp.h"

namespace korvan::scrindel {
namespace {

constexpr std::chrono::milliseconds kSentWait{100};
constexpr int kMaxSentTimeouts = 100;

void BusyWaitOneMillisecond() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    while (std::chrono::steady_clock::now() < until) {
    }
}

}  // namespace

TSendThread::TSendThread(TMainWin& window, int interval) : window_(window), interval(interval) {
    thread_ = std::jthread([this](std::stop_token token) {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
        Execute(token);
        finished_ = true;
    });
}

TSendThread::~TSendThread() {
    thread_.request_stop();
    while (!finished_) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void TSendThread::Pause(bool tenthRound) {
    BusyWaitOneMillisecond();
    if (tenthRound) std::this_thread::sleep_for(std::chrono::milliseconds(interval));
}

void TSendThread::ReportSynchronised(std::stop_token token) {
    if (token.stop_requested()) return;
    QMetaObject::invokeMethod(&window_, [this] { Report(); }, Qt::BlockingQueuedConnection);
}

void TSendThread::Execute(std::stop_token token) {
    MulticastManager* multicast = window_.Multicast();
    try {
        int round = 0;
        while (!token.stop_requested() && !stop && multicast != nullptr) {
            if (multicast->sent_event.Wait(kSentWait) == win::WaitResult::Timeout) {
                if (++timeout_count <= kMaxSentTimeouts) continue;
                status_text = "Error MCE-406: Timeout waiting for data to be sent";
                status_is_error = true;
                progress_visible = false;
                timer_wanted = false;
                close_wanted = true;
                stop = true;
            } else {
                multicast->sent_event.Reset();
                Pause(round % 10 == 9);
                ++round;
                while (!token.stop_requested() && !stop && multicast->receive_event.IsSet()) Pause(false);
            }
            timeout_count = 0;
            if (token.stop_requested()) break;
            if (!stop) {
                status_text.clear();
                status_is_error = false;
                progress_visible = true;
                timer_wanted = false;
            }
            if (!stop && !multicast->IsTransferActive()) {
                status_text = "Idle";
                progress_visible = false;
                timer_wanted = false;
                stop = true;
            }
            if (!stop && multicast->IsImageGroup() && multicast->IsAwaitingAcknowledge()) {
                timer_wanted = true;
                stop = true;
            }
            if (!stop && !multicast->TakeNextDatagram(packet)) {
                timer_wanted = true;
                stop = true;
            }
            if (progress_visible && !multicast->IsAwaitingAcknowledge()) progress_position = multicast->GetNextIndex();
            if (stop) packet.length = 0;
            ReportSynchronised(token);
        }
    } catch (const std::exception& e) {
        status_text = "Error MCE-403: " + ExceptionText(e);
        status_is_error = true;
        packet.length = 0;
        ReportSynchronised(token);
    }
}

void TSendThread::Report() {
    TMainWin& w = window_;
    if (!status_text.empty()) {
        w.SetStatus(status_text, status_is_error);
        status_text.clear();
    }
    if (progress_visible && progress_position % 10 == 0) w.ProgressBarTransfer->setValue(progress_position);
    w.ProgressBarTransfer->setVisible(progress_visible);
    if (timer_wanted != w.TimerSend->isActive()) {
        if (timer_wanted) {
            w.TimerSend->start();
        } else {
            w.TimerSend->stop();
            if (w.g_multicast) w.ReportLinkState(w.g_multicast->WasLastTransferConfirmed());
        }
    }
    if (packet.length > 0) {
        try {
            w.WSocket1->Send(packet.data.data(), static_cast<int>(packet.length));
            w.DataSent = false;
        } catch (const std::exception& e) {
            w.SetStatus("Error MCE-404: " + ExceptionText(e), true);
            w.CloseSendingSocket();
            w.UseBackupAddress = !w.UseBackupAddress;
            w.ProgressBarTransfer->hide();
            if (w.g_multicast) w.ReportLinkState(w.g_multicast->WasLastTransferConfirmed());
            w.TimerSend->stop();
            stop = true;
        }
    }
    if (close_wanted) {
        w.CloseSendingSocket();
        w.UseBackupAddress = !w.UseBackupAddress;
        close_wanted = false;
    }
}

void TMainWin::StartSendThread(int interval) {
    sendThread_.reset();
    sendThread_ = std::make_unique<TSendThread>(*this, interval);
}

void TMainWin::StopSendThread() { sendThread_.reset(); }

}  // namespace korvan::scrindel
