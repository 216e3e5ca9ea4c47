#pragma once
// The Log page of the main window's tool pages: a date, the text reports of that date in the text
// window (20-minute log, noon log, detailed log, ENC use of the last 12 hours, dead-reckoning
// fixes), the switch that starts and ends the replay of a recorded voyage, and the screenshots
// window's button. The AIS database button of the page is one of the window openers.
//
// Made by the settings stage; a child of the main window. Main thread only.

#include <QDate>
#include <QObject>

#include <filesystem>
#include <functional>

class QComboBox;
class QDateEdit;
class QToolButton;

namespace korvan::mainwindow {

class TForm1;

// The files the page shows, in the program folder.
std::filesystem::path DeadReckoningLogOf(const std::filesystem::path& programFolder, QDate date);  // Log\DRyymmdd.txt
std::filesystem::path VoyageLogOf(const std::filesystem::path& programFolder, QDate date);         // Replay\yymmdd.rpl

class LogPage final : public QObject {
    Q_OBJECT
public:
    explicit LogPage(TForm1& form);

    void dtLogDateChange(QObject* sender);
    void btnLogLogClick(QObject* sender);
    void btnLogNoonClick(QObject* sender);
    void btnLogDetailClick(QObject* sender);
    void btn12hENCClick(QObject* sender);
    void btnDRfixClick(QObject* sender);
    // Down: the targets and own track are cleared, the alert manager suspended and the replay
    // runs; up: the replay ends and the alert manager resumes.
    void btnReplayClick(QObject* sender);
    void btnScreenshotsClick(QObject* sender);
    // Every target slot freed for a replay: lost AIS alerts rectified, the text messages of
    // search-and-rescue devices deleted.
    void ClearTargetsForReplay();

    // The replay switch is down: live sentences and alerts wait.
    bool ReplayActive() const { return replayActive_; }

    QDateEdit* dtLogDate = nullptr;
    std::filesystem::path LogDayReplayFile;  // the recording of the chosen date, set on every change
    QComboBox* cbLogHr = nullptr;  // the hour of the detail log: "00:00" to "23:00"
    QToolButton *btnLogLog = nullptr, *btnLogNoon = nullptr, *btnLogDetail = nullptr;
    QToolButton *btn12hENC = nullptr, *btnDRfix = nullptr;
    QToolButton *btnReplay = nullptr, *btnScreenshots = nullptr;

private:
    // The file editor settings of one report button.
    struct Report {
        const char* file;   // in the "log" folder; null: the dead-reckoning log of the date
        int width;
        int mode;           // the text window's heading lines
        std::function<void(const std::filesystem::path&)> write;  // makes the file first; empty: none
        bool encLog = false;  // the chart usage report: printing or saving it archives the ring
    };
    void ShowReport(const Report& report);


    TForm1& form_;
    bool replayActive_ = false;
};

}  // namespace korvan::mainwindow
