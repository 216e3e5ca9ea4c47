#pragma once
// The repair wizard's window "Lavendo - KORVAN / Brisline data repair utility v1.05": four
// pages (welcome, backup, progress, final) above the log, which is also written to
// data_repair.log after every line. The repair runs on the window's thread; the window is only
// repainted while it runs.

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "apps/repair/common/RepairLog.h"
#include "apps/repair/wizard/FolderRepair.h"
#include "apps/repair/wizard/UserDataBackup.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace korvan::repair {

inline constexpr const char* kWizardCaption = "Lavendo - KORVAN / Brisline data repair utility v1.05";
// The refusal of a second wizard on the same program folder.
inline constexpr const char* kWizardRunsText =
    "Another repair wizard runs on this program folder: close it, or wait for it to end, and try again.";

class TMainWin final : public QWidget, private RepairView {
public:
    TMainWin(std::filesystem::path programFolder, FolderChooser& folders);

    // Handlers.
    void ButtonStartClick();
    void ButtonDoBackupClick();
    void ButtonSkipBackupClick();
    void ButtonQuitClick();

    void AddLogLine(const std::string& text, bool timed);
    void ShowErrorPage(const std::string& text) override;
    void RepairAllFolders();

    QStackedWidget* PageControl = nullptr;
    QWidget* TabSheetWelcome = nullptr;
    QWidget* TabSheetBackup = nullptr;
    QWidget* TabSheetProgress = nullptr;
    QWidget* TabSheetError = nullptr;
    QLabel* LabelProgress = nullptr;
    QLabel* LabelError = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QCheckBox* CheckBoxDetailedLog = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* ButtonStart = nullptr;
    QPushButton* ButtonQuit = nullptr;
    QPushButton* ButtonDoBackup = nullptr;
    QPushButton* ButtonSkipBackup = nullptr;
    QPushButton* ButtonExit2 = nullptr;

private:
    void CreateControls();
    void BindEvents();
    void ShowMemo();
    void SetProgressText(const std::string& text) override;
    void AdvanceProgress(int steps) override;
    bool DetailedLog() const override;
    void Repaint() override;

    std::filesystem::path programFolder_;
    FolderChooser& folders_;
    RepairLog log_;
    FolderRepair repair_;
    std::size_t memoLines_ = 0;  // log lines shown in the memo
};

}  // namespace korvan::repair
