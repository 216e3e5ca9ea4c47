#pragma once
// The sentence log window "Nmea test" (TNmeaLog): lists the sentences that arrive on the input
// selected on the "Nmea Data" page, decoded one per line or, with "Raw", as the pieces read.
// It holds at most LineLimit lines: a header naming the input, a blank line, then sentences;
// the serial test reader adds lines only while the window shows and is below its limit.

#include <QWidget>

#include <optional>
#include <string>

#include "apps/setup/live/TestReaderNeeds.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvan::setup {

// What the log's header takes from the main window.
class MainWindowForNmeaLog {
public:
    virtual ~MainWindowForNmeaLog() = default;
    virtual std::string PortListText() const = 0;                // the port list's text ("COM 3")
    virtual std::optional<std::string> RateListText() const = 0; // the rate list's, while it shows
    virtual std::string AddressText() const = 0;
    virtual std::string PortNumberText() const = 0;
    virtual QRect MainWindowGeometry() const = 0;
};

class TNmeaLog : public QWidget, public SentenceLogForReader {
public:
    explicit TNmeaLog(QWidget* parent = nullptr);
    void Connect(MainWindowForNmeaLog& main) { main_ = &main; }
    bool Connected() const { return main_ != nullptr; }

    QPlainTextEdit* Memo1;
    QLabel* lbSentences;
    QComboBox* cbLines;
    QCheckBox* ckRaw;
    QPushButton* btnClear;
    QPushButton* btnSave;
    QPushButton* btnExit;
    int LineLimit_ = 50;  // TNmeaLog::LineLimit

    void FormShow();
    void btnClearClick();
    void cbLinesChange(int index);
    void ckRawClick();
    void btnSaveClick();
    void btnExitClick() { hide(); }
    // The header of a fresh log.
    std::string HeaderText() const;

    // SentenceLogForReader
    bool LogVisible() const override { return isVisible(); }
    int LogLineCount() const override { return lines_; }
    int LineLimit() const override { return LineLimit_; }
    bool RawTicked() const override;
    void AddLogLine(const std::string& line) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MainWindowForNmeaLog* main_ = nullptr;
    int lines_ = 0;
};

}  // namespace korvan::setup
