#pragma once
// The text window ("Text Edit") that shows a report file of the log folder: the file's path as
// its caption and the file's text in a fixed-pitch memo, read-only for the log reports. Printing
// and the route printout's save are not part of it yet. Main thread only.

#include <QDialog>

#include <filesystem>

class QPlainTextEdit;
class QPushButton;

namespace korvan::mainwindow {

class TDlgFileEdit final : public QDialog {
    Q_OBJECT
public:
    explicit TDlgFileEdit(QWidget* parent);

    // What the next FormShow loads and how it shows it.
    std::filesystem::path ReportTextFile;
    int HeaderLines = 0;     // lines repeated at the head of each printed page
    bool EncLogMode = false; // the chart usage report is shown
    bool RouteMode = false;  // a route printout is shown

    // Caption = the file; the memo is cleared and the file loaded (empty when it is missing).
    void FormShow();
    // The modes go off.
    void FormHide();
    void CancelBtnClick();

    QPlainTextEdit* Memo = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

}  // namespace korvan::mainwindow
