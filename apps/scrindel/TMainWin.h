#pragma once
// The screen sender's main window "Sorna Screen Sender" (class TMainWin): its status line and
// counters, its menu, the two timers that drive the program (the one-second cycle and the
// sending timer), the two UDP sockets to the voyage data recorder, and the window-message link
// with the main program. It owns the transfer object g_multicast, made by its first tick.
//
// The main program finds this window on the message bus by its class and caption, which are
// therefore fixed.

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "apps/scrindel/DateTime.h"
#include "apps/scrindel/MulticastManager.h"
#include "platform/win/Bus.h"

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;

namespace korvan::vcl {
class Panel;
}
namespace korvan::net {
class WSocketUdp;
}
namespace korvan::netconfig {
class TNetConfigWin;
}

namespace korvan::scrindel {

class TConfigWin;
class TLogViewWin;
class TSendThread;

inline constexpr const char* kMainWinClass = "TMainWin";
inline constexpr const char* kMainWinCaption = "Sorna Screen Sender";

// The forms and services the main window works with, connected once by the program's main.
struct MainWinConnections {
    TLogViewWin& logView;
    TConfigWin& config;
    netconfig::TNetConfigWin& netConfig;
    ScreenForSender& screen;
    NetworkSettingsForSender& networkSettings;
};

class TMainWin : public QWidget {
public:
    explicit TMainWin(QWidget* parent = nullptr);
    ~TMainWin() override;

    void Connect(const MainWinConnections& connections);

    // --- status line, log and counters
    void SetStatus(const std::string& text, bool log);
    std::string GetLogFileName() const { return LogFileName; }
    void UpdateCounters();
    MulticastManager* Multicast() const { return g_multicast.get(); }

    // --- menu and buttons
    void TransmitCountDblClick();
    void MenuShowLogClick();
    void MenuConfigureClick();
    void MenuNetConfigClick();
    void ButtonHideClick();
    void MenuExitClick();

    // --- the one-second cycle and the log cut
    void Timer1SecTimer();
    void CheckChartsTransfer();
    bool ShortenLogFile();

    // --- network connections
    bool OpenNetworkConnections();
    void ReloadConfig();

    // --- datagram pump and acknowledgement input
    void TimerSendTimer();
    void WSocket1SessionConnected();
    void WSocket1SessionClosed();
    void WSocketInSessionConnected();
    void WSocketInSessionClosed();
    void WSocket1BgException(const std::string& exceptionClass);
    void WSocketInBgException(const std::string& exceptionClass);
    void WSocket1DataSent();
    void WSocket1DataAvailable();
    void WSocketInDataAvailable();

    // --- link with the main program
    void WMCopyData(const win::WindowMessage& message);
    void ReportLinkState(bool state);

    // The session is ending: close without the question.
    void EndSession();

    // Components, named as the window's designer named them.
    QLabel* LabelStatus;
    vcl::Panel* PanelStatus;
    QProgressBar* ProgressBarTransfer;
    QLabel* LabelSent;
    QLabel* LabelSentVal;
    QLabel* LabelFailed;
    QLabel* LabelFailedVal;
    QLabel* LabelRetransmits;
    QLabel* LabelQueries;
    QPushButton* ButtonHide;
    QMenu* PopupMenu1;
    QTimer* Timer1Sec;
    QTimer* TimerSend;
    net::WSocketUdp* WSocket1;
    net::WSocketUdp* WSocketIn;

    // State kept by the window.
    bool OutputConnected = false;
    bool InputOpen = false;
    bool UseBackupAddress = false;
    int ConnectAttempts = 0;
    bool ConfigPending = false;
    bool NetConfigPending = false;
    std::string LogFileName;
    bool Started = false;
    bool ConfigLoaded = false;
    bool SessionEnding = false;
    bool CloseConfirmed = false;
    std::array<std::uint8_t, iec450::kUdpPacketCapacity> ReceiveBuffer{};
    int ScreenshotCountdown = -1;
    int ConnectCountdown = 1;
    int LogCheckCountdown = 30;
    DateTime LastChartsTime = 0;
    int LastSyncSlot = 4;
    DateTime ChartsMinGap = 1.0 / 86400.0;
    DateTime ChartsMaxGap = 588.0 / 86400.0;
    bool DataSent = true;
    std::uint32_t SendWaitTicks = 0;
    win::HWND MainProgramWindow = 0;
    win::HWND LastNotifiedWindow = 0;
    bool LastLinkState = false;
    DateTime CounterDate = 0;
    std::uint32_t OwnAddress = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TSendThread;
    void BindEvents();
    void WriteLogLine(const std::string& text);
    bool AskClose();
    bool FormCloseQuery();
    void FormClose();
    bool AnyDialogVisible() const;
    void CloseSendingSocket();
    void StopSendThread();
    void StartSendThread(int interval);
    void ShowNetConfig();
    void ShowConfig();
    void RunScreenshotStep();
    void TakeAcknowledgement(int length);

    std::unique_ptr<MulticastManager> g_multicast;
    std::unique_ptr<win::BusWindow> busWindow_;
    std::unique_ptr<TSendThread> sendThread_;
    TLogViewWin* logView_ = nullptr;
    TConfigWin* config_ = nullptr;
    netconfig::TNetConfigWin* netConfig_ = nullptr;
    ScreenForSender* screen_ = nullptr;
    NetworkSettingsForSender* networkSettings_ = nullptr;
};

}  // namespace korvan::scrindel
