#pragma once
// The text window ("Text Edit"): one text file of the program (a log, a report, a line's
// position list) in a memo, printed with its heading lines repeated at the top of every page,
// and saved under a name the operator chooses. Files are Windows-1252 text with CR LF line
// ends. The window is made once and shown by its openers. Main thread only.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSize>
#include <QWidget>

#include <filesystem>
#include <string>

#include "objects/windows/TextWindowNeeds.h"

namespace korvan::objects {

class TDlgFileEdit : public QWidget {
    Q_OBJECT  // the main window keeps its floating windows, found by class name, in the chart area

public:
    explicit TDlgFileEdit(MainWindowForTextWindow& mainWindow, QWidget* parent = nullptr);

    // The openers' step: the file, the window's size, whether the text may be edited and how
    // many lines head every printed page; then the window shows and loads the file.
    void ShowFile(const std::filesystem::path& file, QSize size, bool editable, int headerLines);

    // ---- published handlers
    void FormShow();
    void FormResize();
    void OKBtnClick();
    void CancelBtnClick();
    void PrintBtnClick();

    QPlainTextEdit* Memo;
    QPushButton *CancelBtn, *OKBtn, *PrintBtn;

    // The file shown; a save replaces it with the chosen file.
    std::filesystem::path ReportTextFile;
    int HeaderLines = 0;
    std::filesystem::path LastSaveDir;  // folder of the last saved file; empty at first

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BindEvents();
    QStringList MemoLines() const;

    MainWindowForTextWindow& main_;
};

}  // namespace korvan::objects
