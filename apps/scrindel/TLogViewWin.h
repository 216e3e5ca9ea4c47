#pragma once
// The log window "Sorna Scrindel Log": the log file as it stood when the window was shown,
// the lines logged since, and the two error counters of the acknowledgement input.

#include <QWidget>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvan::vcl {
class Panel;
}

namespace korvan::scrindel {

class TMainWin;

class TLogViewWin : public QWidget {
public:
    explicit TLogViewWin(TMainWin& mainWin, QWidget* parent = nullptr);

    void FormShow();
    void UpdateCounts();
    void ButtonResetCountClick();
    void ButtonCloseClick();
    // A line logged while the window is visible (the main window's log writer).
    void AddLine(const std::string& line);

    QPlainTextEdit* MemoLog;
    vcl::Panel* PanelBottom;
    vcl::Panel* Panel2;
    QLabel* Label3;
    QLabel* LabelUDPChecksumCount;
    vcl::Panel* Panel3;
    QLabel* Label5;
    QLabel* LabelUDPHeaderCount;
    QPushButton* ButtonResetCount;
    QPushButton* ButtonClose;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TMainWin& mainWin_;
};

}  // namespace korvan::scrindel
