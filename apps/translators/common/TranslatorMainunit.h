#pragma once
// What the main windows of both translators share: the small minimised form with its status
// line, version label, "&Hide" button and pop-up menu, the two timers, the status line with
// its log file, the log trimming and the close question. Each program's TMainWin adds its
// inputs, outputs and timer work.

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "apps/translators/common/TranslatorStatus.h"
#include "iec450/PCapReceiveThread.h"

class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace korvan::win {
class BusWindow;
}

namespace korvan::translators {

// What the status line needs of the program's other windows.
class StatusMirror {
public:
    virtual ~StatusMirror() = default;
    // A new status text (with its leading blank), for the status bars of the open windows.
    virtual void MirrorStatus(const std::string& panelText) = 0;
    // A line was appended to the log file.
    virtual void LogAppended() = 0;
};

class TTranslatorMainWin : public QWidget, public TranslatorStatus {
public:
    // `program`: "Transvik" or "Verdalix"; `logFile`: its log file; `closeQuestion`: the
    // warning asked before the program closes.
    TTranslatorMainWin(const std::string& program, const std::string& version, std::filesystem::path logFile,
                       std::string closeQuestion, QWidget* parent = nullptr);
    ~TTranslatorMainWin() override;

    // Connected by the program before the first tick.
    StatusMirror* Mirror = nullptr;

    QLabel* LabelStatus;
    QLabel* PanelStatus;
    QLabel* LabelVersion;
    QPushButton* ButtonHide;
    QMenu* PopupMenu1;
    QTimer* Timer1Sec;
    QTimer* Timer100ms;

    void SetStatus(const std::string& text, bool log) override;
    std::filesystem::path GetLogFileName() const { return LogFileName; }
    // Keeps the last max / 2 lines once the file has `maxLines`.
    bool TrimLogFile(int maxLines);

    void ButtonHideClick();
    void MenuExitClick();
    bool FormCloseQuery();
    // The system is ending the session (SIGTERM, log-off): close without the question.
    void EndSession();
    // Asks the capture thread to stop capturing.
    void StopInput();
    // Whether libpcap was there at construction; tests may clear it.
    bool CaptureLibraryLoaded = false;

    // Adds a menu command.
    void AddMenuCommand(const char* name, const char* text, std::function<void()> handler);

protected:
    // Loads the capture library and starts the capture thread, whose window messages go to
    // `dispatch` and whose reports to `report`, both on the main thread.
    void StartCaptureThread(std::function<void(uint32_t msg)> dispatch,
                            std::function<void(const iec450::CaptureReport&)> report);
    // Stops and joins the capture thread.
    void EndCaptureThread();

    std::unique_ptr<iec450::TPCapReceiveThread> CaptureThread;

    void closeEvent(QCloseEvent* event) override;
    // Called when the window really closes, after "... shutting down" was logged.
    virtual void FormClose() {}

private:
    std::unique_ptr<win::BusWindow> BusWindow;
    std::string Program;
    std::filesystem::path LogFileName;
    std::string CloseQuestion;
    bool sessionEnding = false;
    bool closingByOperator = false;
};

}  // namespace korvan::translators
