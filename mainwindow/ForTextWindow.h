#pragma once
// The text window in the main program: made at start-up, hidden, and shown by its openers (the
// mariner objects window's line position list, the data page's data info file) at the bottom
// right of the chart.

#include <filesystem>
#include <memory>

#include <QSize>

#include "objects/windows/TDlgFileEdit.h"
#include "objects/windows/TextWindowNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class MainWindowForTextWindowOfForm final : public objects::MainWindowForTextWindow {
public:
    explicit MainWindowForTextWindowOfForm(TForm1& form) : form_(form) {}
    QPoint ChartAreaBottomRight() const override;

private:
    TForm1& form_;
};

struct TextWindow {
    explicit TextWindow(TForm1& form);
    MainWindowForTextWindowOfForm window;
    std::unique_ptr<objects::TDlgFileEdit> dialog;  // a child of the main window named "DlgFileEdit"
};

// The main window's text window; null when it is not made yet.
objects::TDlgFileEdit* TextWindowOf(TForm1& form);

// Shows `file` in the main window's text window; nothing when the window is not made yet.
void ShowTextFile(TForm1& form, const std::filesystem::path& file, QSize size, bool editable, int headerLines);

}  // namespace korvan::mainwindow
