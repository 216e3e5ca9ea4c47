#pragma once
// The IEC 61162-450 handler window "IEC 61162-450 network utilities": owner of the 450 input.
// Holds the datagram receiver and the capture thread, loads the receiver configuration from the
// sensor settings, opens the input on the configured adapter, reopens it after failures with
// growing delays, fails over to the backup input when no data arrives, feeds the captured
// frames to the receiver on the main thread, logs to T450Receiver.log and shows status,
// statistics, the traffic seen and the rejected lines on its pages. The input runs whether the
// window shows or not. It serves the sentence input's 450 queues (NmeaQueueSource).

#include <QWidget>

#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "iec450/Manage450SetupNeeds.h"
#include "iec450/PCapReceiveThread.h"
#include "iec450/T450Receiver.h"
#include "sentences/input/NmeaQueueSource.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPainter;
class QPushButton;
class QRect;
class QTabWidget;
class QTimer;
class QToolButton;

namespace korvan::vcl {
class Panel;
class StringGrid;
struct GridDrawState;
}  // namespace korvan::vcl

namespace korvan::win {
class BusWindow;
struct WindowMessage;
}  // namespace korvan::win

namespace korvan::iec450 {

class TManage450Win : public QWidget, public sentences::NmeaQueueSource {
public:
    explicit TManage450Win(QWidget* parent = nullptr);
    ~TManage450Win() override;

    // Components.
    QTabWidget* PageControlMain;
    QWidget* TabSheetStatus;
    QWidget* TabSheetLog;
    QWidget* TabSheetScan;
    QWidget* TabSheetRejected;
    QWidget* TabSheetTools;
    QLabel* LabelStatus;
    vcl::Panel* PanelStatus;
    QLabel* LabelStatusTools;
    vcl::Panel* PanelStatusTools;
    QPushButton* ButtonReset;
    QPlainTextEdit* MemoLog;
    vcl::StringGrid* sgScan;
    QPlainTextEdit* MemoOutput;
    QMenu* PopupMenuRejected;
    QAction* RejectedPause;
    QAction* RejectedClear;
    QAction* RejectedSave;
    QPushButton* ButtonConfigureNet;
    QToolButton* sbFileLog;
    QTimer* Timer1Sec;
    QTimer* Timer100ms;
    QLabel* lbIgnored;
    QLabel* lbProcessed;
    QLabel* lbUdpDroppedPackets;
    QLabel* lbUdpChecksumErrors;
    QLabel* lbUdpHeaderErrors;
    QLabel* lbTagChecksumErrors;
    QLabel* lbTagSyntaxErrors;
    QLabel* lbTagFramingErrors;
    QLabel* lbTagBlockFormattingErrors;
    QLabel* lbTagContentErrors;
    QLabel* lbNmeaChecksumErrors;
    QLabel* lbNmeaSyntaxErrors;
    QLabel* lbOutDroppedErrors;

    // State.
    T450Receiver Receiver;
    std::unique_ptr<TPCapReceiveThread> CaptureThread;
    bool PcapLoaded = false;
    std::filesystem::path LogFileName;
    int32_t InputFailures = 0;
    bool UseBackupInput = false;
    int32_t LoggingSecondsLeft = -1;
    bool InputReady = false;
    int32_t ConfiguredQueueCount = 0;
    bool StartShown = false;
    bool ConfigLoaded = false;
    bool ActiveShown = false;
    int32_t LogTrimCountdown = 86400;
    bool InputConnected = false;
    int32_t OpenDelay = 2;
    int32_t FailoverCountdown = -1;
    bool DataArrived = false;
    bool InputIdle = true;
    // Pages.
    uint32_t LastForwardedCount = 0;
    uint32_t LastIgnoredCount = 0;
    bool HasRateBaseline = false;
    std::deque<double> ForwardedRateSamples;
    std::deque<double> IgnoredRateSamples;
    std::vector<nmea_message> ScanRows;
    int32_t ScanSortColumn = 0;
    bool ScanSortDescending = false;
    std::array<QColor, 10> DataClassColours;
    bool RejectedPaused = true;
    bool RejectedTabActive = false;
    std::deque<std::string> PendingRejectedLines;

    // Input control.
    void Timer1SecTimer();
    void Timer100msTimer();
    bool OpenInput(int32_t mode, const std::string& fileName);
    void StopInput();
    void RestartInput();
    void OnFramesReceived();
    void OnCaptureIdle();
    void OnInputConnected();
    void OnInputDisconnected();
    void OnLoggingStarted();
    void ProcessCapturedFrames();
    void ReportError(const CaptureReport& report);
    // Log and configuration.
    void LogLine(const std::string& text, bool toFile);
    bool TrimLogFile();
    void LoadReceiverConfig();
    // Pages.
    void FormShow();
    void FormHide();
    void TabSheetStatusShow();
    void UpdateStatistics(bool rates);
    void ResetRates();
    void ButtonResetClick();
    void TabSheetLogShow();
    void TabSheetScanShow();
    void TabSheetScanHide();
    void TabSheetScanResize();
    void SetScanColumnWidths();
    void FillScanGrid();
    void sgScanMouseDown(Qt::MouseButton button, int x, int y);
    void TabSheetRejectedShow();
    void TabSheetRejectedHide();
    void ApplyRejectedPause();
    void QueueRejectedText(const std::string& text);
    void FlushRejectedLines();
    void RejectedPauseClick();
    void RejectedClearClick();
    void RejectedSaveClick();
    // One cell of the scan grid: the row's background by the data class of its sentence.
    void sgScanDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state);
    void TabSheetToolsShow();
    void TabSheetToolsHide();
    void ButtonConfigureNetClick();
    void sbFileLogClick();
    // The window message map (capture thread messages).
    void Dispatch(uint32_t msg);
    win::HWND Handle() const;

    // Makes this the Setup program's window (Manage450SetupNeeds.h); call once, right after
    // construction.
    void ServeSetup(SetupForManage450& setup);
    bool ServesSetup() const { return setup_ != nullptr; }

    // NmeaQueueSource.
    bool Active() const override { return ConfiguredQueueCount > 0 && InputReady; }
    int QueueCount() const override { return ConfiguredQueueCount; }
    bool HasData(int queue) const override { return Receiver.HasQueuedData(queue); }
    int QueueDrainAll(int queue, char* buffer, int capacity) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A resize of the Available data page fits the grid's last column to the new width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BindEvents();
    void StateText(const std::string& text) { LogLine(text, false); }
    void PageShown(int index);
    void PageHidden(int index);
    int FailoverStart() const;
    std::string PrimaryAddress() const;
    std::string BackupAddress() const;

    std::unique_ptr<win::BusWindow> busWindow_;
    int activePage_ = 0;
    SetupForManage450* setup_ = nullptr;
    int lastPressedScanRow_ = -1;
};

// The name of a capture file chosen by the operator: ".pcap" appended unless it ends so, in any
// letter case.
std::string CaptureFileName(std::string chosen);

// The window instance the program created, or null.
TManage450Win* Manage450Win();

}  // namespace korvan::iec450
