#pragma once
// The data monitor of a translator: a live, read-only view of the traffic. Verdalix shows the
// blocks sent on its output ports; Transvik lets the operator choose the blocks of one output
// port (or all), the raw datagrams of one input group (or all), which it can also log to a
// capture file, or the input that the checks rejected, with the reason. The main window pushes
// entries while the window is open; its 100-ms timer moves them into the view, which holds at
// most 2048 lines and pauses itself when full.

#include <QWidget>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "apps/translators/common/OutputServers.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace korvan::translators {

inline constexpr int kMonitorLines = 2048;

// What the monitor needs of its program.
class DataMonitorHost {
public:
    virtual ~DataMonitorHost() = default;
    virtual std::string StatusText() const = 0;
    // output_ip, or the first adapter's address for "0.0.0.0".
    virtual std::string OutputAddress() const = 0;
    // The outputs served, with their TCP ports.
    virtual std::vector<std::pair<int, int>> UsedOutputs() const = 0;
    virtual void SetMonitorOpen(bool open) = 0;
};

// What Transvik's source choice needs besides.
class InputMonitorHost {
public:
    virtual ~InputMonitorHost() = default;
    // The enabled input group slots with their group names.
    virtual std::vector<std::pair<int, std::string>> MonitoredGroups() const = 0;
    virtual void StartRejectedLog() = 0;
    virtual void StopRejectedLog() = 0;
    // Restarts the capture: mode 1 with a capture file for one slot, mode 0 normal.
    virtual void OpenInput(int mode, const std::string& fileName, int slot) = 0;
};

class TDataMonitorWin : public QWidget, public OutputMonitor {
public:
    // `inputs` null: Verdalix's monitor of the outputs alone.
    TDataMonitorWin(const std::string& caption, DataMonitorHost& host, InputMonitorHost* inputs,
                    QWidget* parent = nullptr);

    QRadioButton* rbOutput = nullptr;
    QComboBox* cbOutputPort = nullptr;
    QRadioButton* rbInput = nullptr;
    QComboBox* cbInputPort = nullptr;
    QRadioButton* rbRejected = nullptr;
    QLabel* lbSourceIP = nullptr;
    QLabel* lbSourcePort = nullptr;
    QPushButton* ButtonClear;
    QPushButton* sbFileLog;
    QPushButton* sbPause;
    QPlainTextEdit* MemoOutput;
    QLabel* PanelBottom;

    bool paused = true;
    bool showInput = false;
    bool showOutput = false;
    bool showRejected = false;
    int selectedGroup = -1;
    int selectedOutput = -1;

    void AddText(const std::string& text);
    void AddData(const char* bytes, int length);
    void ShowPending();
    void UpdateState();
    void MirrorStatus(const std::string& panelText);
    // OutputMonitor: a block taken for output `output`.
    void OutputBlock(int output, const char* block) override;

    void sbPauseClick();
    void ButtonClearClick();
    void rbOutputClick();
    void rbRejectedClick();  // as rbOutputClick: the rejected records take the output's place
    void rbInputClick();
    void cbOutputPortChange();
    void cbInputPortChange();
    void sbFileLogClick();
    // Input logging ran out (the main window's 60 s).
    void ReleaseFileLog();
    int ViewLines() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildTop(const std::string& caption);
    void FormShow();
    void FillList(QComboBox* list, const char* all, const std::vector<std::pair<int, std::string>>& rows, int& selected);
    void LeaveFileLog();

    DataMonitorHost& Host;
    InputMonitorHost* Inputs;
    std::deque<std::string> pendingEntries;
};

}  // namespace korvan::translators
