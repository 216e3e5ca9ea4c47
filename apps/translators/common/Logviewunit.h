#pragma once
// The log view of a translator: its log file, and in Transvik also the error counters of the
// IEC 61162-450 input by input group with two packet rates (10-second means). It only reads;
// the main window writes and shortens the log file.

#include <QWidget>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "iec450/Nmeadefines.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace korvan::translators {

// What the counts page needs of Transvik.
class LogViewCounts {
public:
    virtual ~LogViewCounts() = default;
    // Slot 0-7, or -1 for the sums over all slots.
    virtual iec450::ErrorCounters GetStatistics(int slot) const = 0;
    virtual void ResetStatistics(int slot) = 0;
    // The enabled input group slots with their group names, in slot order.
    virtual std::vector<std::pair<int, std::string>> EnabledGroups() const = 0;
    // "&Self Tests..." is offered (self-tests enabled and the settings not locked).
    virtual bool SelfTestsOffered() const = 0;
    virtual void ShowSelfTests() = 0;
};

class TLogViewWin : public QWidget {
public:
    // `counts` null: the log page alone (Verdalix).
    TLogViewWin(const std::string& caption, std::function<std::filesystem::path()> logFileName,
                LogViewCounts* counts, QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheetCounts = nullptr;
    QWidget* TabSheetLog;
    QPlainTextEdit* MemoLog;
    QPushButton* ButtonClose;
    QPushButton* ButtonSelfTests = nullptr;
    QPushButton* ButtonReset = nullptr;
    QComboBox* cbPort = nullptr;
    QLabel* lbIgnored = nullptr;
    QLabel* lbProcessed = nullptr;
    std::vector<QLabel*> counterLabels;  // the eleven counters, in the order shown

    void FormShow();
    void TabSheetLogShow();
    void TabSheetCountsShow();
    void ShowCounts(bool update);
    void ResetRates();
    void cbPortChange();
    void ButtonResetClick();
    void ButtonSelfTestsClick();
    // The main window's calls: a logged status line; the 1-s refresh.
    void LogAppended();
    void RefreshEverySecond();

    bool CountsPageShown() const { return countsPageShown; }
    bool LogPageShown() const { return logPageShown; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildCountsPage();

    std::function<std::filesystem::path()> LogFileName;
    LogViewCounts* Counts;
    int countsGroup = 0;
    bool countsPageShown = true;
    bool logPageShown = false;
    bool haveSample = false;
    uint32_t previousIgnored = 0;
    uint32_t previousProcessed = 0;
    std::deque<double> ignoredRates;
    std::deque<double> processedRates;
};

}  // namespace korvan::translators
