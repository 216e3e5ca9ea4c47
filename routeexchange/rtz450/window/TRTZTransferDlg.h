#pragma once
// The route transfer window " RTZ Route Transfers": the exchange of routes with the other chart
// station on the IEC 61162-450 network. It owns the route file sender and receiver, the socket
// of the file transfer datagrams and the socket of the route transfer report and heartbeat
// sentences, its own capture thread for what comes in, four timers, the queue of routes to
// send, the lists of the last routes sent and received, and the route transfer log. It works
// whether or not it is shown; nothing runs until StartTimers.
//
// Pages: Received from other ECDIS (Import, Activate, Clear), Sent to other ECDIS (Resend,
// Clear), Status and error counts (Reset Counts), Log, and the hidden Simulator overrides.
// Main thread only; the capture thread posts its messages to the window's bus window.

#include <QDialog>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "iec450/PCapReceiveThread.h"
#include "routeexchange/rtz450/RTZ450Receiver.h"
#include "routeexchange/rtz450/RTZ450Sender.h"
#include "routeexchange/rtz450/RouteTransferNeeds.h"
#include "routeexchange/rtz450/RouteTransferRoute.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace korvan::core {
struct R_typ;
}
namespace korvan::net {
class WSocketUdp;
}
namespace korvan::vcl {
class StringGrid;
}
namespace korvan::win {
class BusWindow;
}

namespace korvan::routeexchange {

// Connects what the window needs; from the composition root only.
void ConnectRouteTransfer(const RouteTransferNeeds& needs);
const RouteTransferNeeds& RouteTransferConnections();

class TRTZTransferDlg : public QDialog {
public:
    explicit TRTZTransferDlg(QWidget* parent = nullptr);
    ~TRTZTransferDlg() override;

    // ---- Operations other parts of the program call ----
    // Enables the send, receive and heartbeat timers (each once).
    void StartTimers();
    // Converts the route record into an RTZ file (an RTZP package while "Send in RTZP format"
    // is checked) in the transfer folder and queues it.
    bool SendRoute(const core::R_typ* route, bool monitored, int32_t waypointNumber);
    void SetSendStatus(const std::string& text, bool toLog);
    void SetRecvStatus(const std::string& text, bool toLog);

    // ---- Components ----
    QTabWidget* PageControlMain;
    QWidget* TabSheetRecv;
    QWidget* TabSheetSend;
    QWidget* TabSheetStatus;
    QWidget* TabSheetLog;
    QWidget* TabSheetSim;
    vcl::StringGrid* sgRecv;
    QPushButton* ButtonRecvSave;
    QCheckBox* cbRecvActivate;
    QPushButton* ButtonRecvClear;
    vcl::StringGrid* sgSent;
    QPushButton* ButtonReSend;
    QPushButton* ButtonSendClear;
    QLabel* lbSendStatus;
    QLabel* lbRecvStatus;
    QLabel* lbUdpLost;
    QLabel* lbUdpChecksumErrors;
    QLabel* lbUdpHeaderErrors;
    QLabel* lbUdpImageBlockErrors;
    QLabel* lbTagChecksumErrors;
    QLabel* lbTagSyntaxErrors;
    QLabel* lbTagFramingErrors;
    QLabel* lbTagBlockFormattingErrors;
    QLabel* lbTagContentErrors;
    QLabel* lbNmeaChecksumErrors;
    QLabel* lbNmeaSyntaxErrors;
    QLabel* lbLinesDropped;
    QPushButton* ButtonReset;
    QPlainTextEdit* MemoLog;
    QCheckBox* cbSkipPacket1;
    QCheckBox* cbSkipPacket2;
    QCheckBox* cbSkipPacketLast;
    QCheckBox* cbSendRTZP;
    QCheckBox* cbSkipAutoRRT;
    QCheckBox* cbSkipHBT;
    QTimer* TimerSendBin1Sec;
    QTimer* TimerSendBin;
    QTimer* TimerRecvBin1Sec;
    QTimer* TimerHBT;
    net::WSocketUdp* WSocketBinOut;
    net::WSocketUdp* WSocketNmeaOut;

    // ---- State ----
    std::unique_ptr<iec450::TPCapReceiveThread> CaptureThread;  // null without the capture library
    std::unique_ptr<RTZ450Sender> g_rtz_sender;
    std::unique_ptr<RTZ450Receiver> g_rtz_receiver;
    std::vector<char> SentenceBuffer;
    std::vector<uint8_t> DatagramBuffer;
    std::filesystem::path LogFileName;
    int32_t LogCheckCountdown = 30;
    bool SenderStarted = false;
    bool ReceiverStarted = false;
    bool SenderConfigured = false;
    bool ReceiverConfigured = false;
    bool BinSocketOpen = false;
    bool NmeaSocketOpen = false;
    bool InputOpen = false;
    int32_t BinOpenCountdown = 1;
    int32_t BinOpenAttempts = 0;
    int32_t NmeaOpenCountdown = 2;
    int32_t NmeaOpenAttempts = 0;
    int32_t InputOpenCountdown = 2;
    int32_t InputOpenAttempts = 0;
    bool UseBackupInterface = false;
    bool DatagramSent = true;
    uint32_t DatagramWaitTicks = 0;
    bool SentenceSent = false;
    uint32_t SentenceWaitSeconds = 0;
    RouteTransferRoute CurrentRoute;
    std::deque<RouteTransferRoute> SendQueue;
    RouteList SentRoutes;
    RouteList ReceivedRoutes;
    std::filesystem::path TransferFolder;
    std::deque<std::string> SentenceQueue;
    int32_t SendFileCounter = 1;
    bool SendRtzp = false;
    int32_t HeartbeatSequence = 0;
    int32_t HeartbeatCountdown = -1;
    bool RemoteUnitLost = false;
    int32_t LastRecvSelection = -1;
    bool SuppressAutoRrt = false;
    bool SuppressHbt = false;
    bool CaptureLibraryLoaded = false;

    // ---- Send path ----
    void TimerSendBin1SecTimer();
    void TimerSendBinTimer();
    bool OpenBinOutSocket();
    void WSocketBinOutSessionConnected();
    void WSocketBinOutSessionClosed();
    void WSocketBinOutDataAvailable();
    void WSocketBinOutDataSent();
    void WSocketBinOutBgException(const std::string& exceptionClass);
    void StartNextTransfer();
    void EndTransfer(bool done);

    // ---- Reports and heartbeats ----
    bool OpenNmeaOutSocket();
    void WSocketNmeaOutSessionConnected();
    void WSocketNmeaOutSessionClosed();
    void WSocketNmeaOutDataAvailable();
    void WSocketNmeaOutDataSent();
    void WSocketNmeaOutBgException(const std::string& exceptionClass);
    void QueueSentence(const std::string& sentence, bool withDestination);
    void SendNextSentence();
    void SendOneSentence();  // the oldest queued sentence, without the socket test
    void SendHeartbeat();
    void TimerHBTTimer();
    void CheckLinkState();
    void SentenceSendWatchdog();
    void ProcessReceivedSentences();
    void HandleHbt(std::string text);
    void HandleRrt(std::string text);
    void AnswerRouteQuery();
    void TakeAnnouncement(const sentences::RrtReport& report);
    void TakeReceiverReport(const sentences::RrtReport& report);
    void HeartbeatTimeoutTick();

    // ---- Receive path ----
    void TimerRecvBin1SecTimer();
    bool OpenInput();
    void OnFramesReceived();
    void OnCaptureIdle();
    void OnInputConnected();
    void OnInputDisconnected();
    void OnLoggingStarted();
    void ProcessCapturedFrames();
    void ProcessReceivedFiles();
    void sgRecvClick();
    void ButtonRecvSaveClick();

    // ---- Pages and user actions ----
    void FormShow();
    void FormHide();
    void TabSheetRecvShow() { RefreshRecvTab(); }
    void TabSheetSendShow() { RefreshSentTab(); }
    void TabSheetStatusShow() { RefreshStatusCounts(); }
    void TabSheetLogShow() { RefreshLogTab(); }
    void RefreshActiveTab();
    void RefreshRecvTab();
    void RefreshSentTab();
    void RefreshStatusCounts();
    void RefreshLogTab();
    // What each grid row stands for: its row object (the list index of a selectable entry, else
    // -1) and the file of its entry.
    struct GridRows {
        std::vector<int32_t> objects;
        std::vector<std::string> files;
    };
    void FillRouteGrid(vcl::StringGrid& grid, const RouteList& list, GridRows& rows);
    void sgSentClick();
    void ButtonReSendClick();
    void ButtonSendClearClick();
    void ButtonRecvClearClick();
    void ButtonResetClick();
    void cbSendRTZPClick();
    void cbSkipAutoRRTClick();
    void cbSkipHBTClick();

    // ---- Log ----
    bool TruncateLog();
    void LogTruncationCheck();

    // The selected row's object of each grid (-1: nothing selectable).
    int32_t SelectedRecvIndex() const;
    int32_t SelectedSentIndex() const;
    win::HWND Handle() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildForm();
    void BindEvents();
    void Dispatch(uint32_t msg);
    void PlaceOnMainWindow();
    void SetStatus(QLabel* label, const std::string& text, bool toLog);
    void CloseSocket(net::WSocketUdp* socket, bool& open, bool flipInterface);
    std::string InterfaceAddress(const std::string& primary, const std::string& backup) const;
    void CaptureReport(const iec450::CaptureReport& report);
    // Where a socket sends: a group and port, or the code of the error that found none.
    struct SocketTarget {
        int32_t port = 0;
        std::string group;
        const char* failedCode = nullptr;
    };
    // Opens a multicast sender towards `target` from a new random source port on the interface
    // address, as both sockets open ("Error MCE-1xx" + `variant` + " (attempt %d)" on failure).
    bool OpenOutSocket(net::WSocketUdp* socket, bool& open, int32_t& attempts, const std::string& variant,
                       bool needsReceiver, const std::function<SocketTarget()>& target);

    std::unique_ptr<win::BusWindow> busWindow_;
    GridRows recvRows_;
    GridRows sentRows_;
    std::string lastRecvConfigError_;
};

// The window the program made, or null.
TRTZTransferDlg* RTZTransferDlg();

}  // namespace korvan::routeexchange
