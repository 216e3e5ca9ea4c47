#pragma once
// Transvik's self-test window: typed lines run through the reception, and JSON test scripts
// checked with the reception's own checks, each case reported "pass" or "FAIL".

#include <QWidget>

#include <string>

#include "apps/translators/transvik/Nmeamanager.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvan::transvik {

class TTestWin : public QWidget {
public:
    explicit TTestWin(nmea_manager& manager, QWidget* parent = nullptr);

    QPushButton* ButtonParse;
    QLabel* LabelHint;
    QPushButton* ButtonTestScript;
    QPushButton* ButtonSave;
    QPushButton* ButtonClearOutput;
    QPushButton* ButtonClose;
    QPlainTextEdit* MemoInput;
    QPlainTextEdit* MemoOutput;

    void ButtonParseClick();
    void ButtonTestScriptClick();
    // The run of one script file (the dialog's answer).
    void RunScript(const std::string& fileName);
    void ButtonSaveClick();
    void ButtonClearOutputClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BindEvents();
    void ShowProcessingResults(const std::vector<std::string>& lines);

    nmea_manager& Manager;
};

}  // namespace korvan::transvik
