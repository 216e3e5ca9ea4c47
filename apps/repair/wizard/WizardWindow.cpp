#include "apps/repair/wizard/WizardWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "apps/repair/common/DataFolders.h"
#include "platform/vcl/CentreOnScreen.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::repair {

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 608;
constexpr int kHeight = 457;
constexpr int kMinHeight = 220;
constexpr int kPageHeight = 145;
constexpr const char* kReadyText = "The user data will now be inspected and repaired.";
constexpr const char* kReadyCaption = "Ready to begin";
constexpr const char* kCompleteText = "Repair process complete.";

// The steps reserved per store file when the progress bar is set up.
struct Budget {
    const char* file;
    int steps;
};
constexpr Budget kObjectBudget[] = {{"point.dat", 3}, {"id.dat", 5}, {"info.dat", 6}, {"seadpt.dat", 6}};
constexpr Budget kReplayBudget = {"aisinfo.dat", 3};

QLabel* WrappedLabel(const char* name, const QString& text, QWidget* parent, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

QPushButton* Button(const char* name, const QString& text, QWidget* parent, QRect geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QWidget* Page(const char* name, QStackedWidget* pages) {
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    pages->addWidget(page);
    return page;
}

}  // namespace

TMainWin::TMainWin(fs::path programFolder, FolderChooser& folders)
    : programFolder_(std::move(programFolder)), folders_(folders), log_(programFolder_, kWizardMark),
      repair_(programFolder_, log_, *this) {
    setObjectName("MainWin");
    setWindowTitle(kWizardCaption);
    QFont font("Haettenschweiler");
    font.setPixelSize(20);
    setFont(font);
    setMinimumSize(kWidth, kMinHeight);
    setMaximumWidth(kWidth);
    resize(kWidth, kHeight);
    // The close box is the only border icon; the window stands in the middle of the screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    vcl::CentreOnScreen(*this);
    CreateControls();
    BindEvents();
    PageControl->setCurrentWidget(TabSheetWelcome);
}

void TMainWin::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName("PageControl");
    PageControl->setFixedHeight(kPageHeight);
    layout->addWidget(PageControl);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo, 1);

    TabSheetWelcome = Page("TabSheetWelcome", PageControl);
    WrappedLabel("LabelWelcome",
                 "This utility will inspect your KORVAN / Brisline user data files for errors, and repair any problems found.",
                 TabSheetWelcome, {16, 16, 561, 57});
    ButtonStart = Button("ButtonStart", "&Start", TabSheetWelcome, {248, 88, 99, 32});
    ButtonStart->setDefault(true);
    ButtonQuit = Button("ButtonQuit", "&Exit", TabSheetWelcome, {472, 88, 99, 32});
    CheckBoxDetailedLog = new QCheckBox("Detailed log", TabSheetWelcome);
    CheckBoxDetailedLog->setObjectName("CheckBoxDetailedLog");
    CheckBoxDetailedLog->setGeometry(16, 88, 140, 33);

    TabSheetBackup = Page("TabSheetBackup", PageControl);
    WrappedLabel("LabelBackup", "We strongly recommend that you make a backup copy of your user data before continuing.",
                 TabSheetBackup, {16, 16, 561, 57});
    ButtonDoBackup = Button("ButtonDoBackup", "&Backup", TabSheetBackup, {104, 88, 97, 32});
    ButtonSkipBackup = Button("ButtonSkipBackup", "&Skip", TabSheetBackup, {384, 88, 97, 32});

    TabSheetProgress = Page("TabSheetProgress", PageControl);
    LabelProgress = WrappedLabel("LabelProgress", "Ready to begin", TabSheetProgress, {16, 16, 561, 33});
    ProgressBar = new QProgressBar(TabSheetProgress);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setGeometry(16, 56, 561, 33);
    ProgressBar->setMinimum(0);

    TabSheetError = Page("TabSheetError", PageControl);
    LabelError = WrappedLabel("LabelError", "", TabSheetError, {16, 16, 561, 57});
    ButtonExit2 = Button("ButtonExit2", "&Exit", TabSheetError, {472, 88, 99, 32});
}

void TMainWin::BindEvents() {
    connect(ButtonStart, &QPushButton::clicked, this, [this] { ButtonStartClick(); });
    connect(ButtonDoBackup, &QPushButton::clicked, this, [this] { ButtonDoBackupClick(); });
    connect(ButtonSkipBackup, &QPushButton::clicked, this, [this] { ButtonSkipBackupClick(); });
    connect(ButtonQuit, &QPushButton::clicked, this, [this] { ButtonQuitClick(); });
    connect(ButtonExit2, &QPushButton::clicked, this, [this] { ButtonQuitClick(); });
}

void TMainWin::AddLogLine(const std::string& text, bool timed) {
    log_.AddLine(text, timed);
    ShowMemo();
}

void TMainWin::ShowMemo() {
    const std::vector<std::string>& lines = log_.Lines();
    if (lines.size() < memoLines_) {  // the file was read again
        Memo->clear();
        memoLines_ = 0;
    }
    for (; memoLines_ < lines.size(); ++memoLines_) Memo->appendPlainText(QString::fromStdString(lines[memoLines_]));
}

void TMainWin::ShowErrorPage(const std::string& text) {
    LabelError->setText(QString::fromStdString(text));
    PageControl->setCurrentWidget(TabSheetError);
}

void TMainWin::ButtonStartClick() {
    AddLogLine("Searching for user data in '" + programFolder_.string() + "/'", true);
    if (!HasAnyUserData(programFolder_)) {
        AddLogLine("KORVAN / Brisline user data not found.", true);
        ShowErrorPage("Cound not find any user data. Please check that you are running this utility from the correct directory");
        return;
    }
    PageControl->setCurrentWidget(TabSheetBackup);
}

void TMainWin::ButtonDoBackupClick() {
    for (;;) {
        const std::optional<fs::path> chosen = folders_.BrowseForFolder("Select backup destination");
        if (!chosen) return;
        if (HasAnyUserData(*chosen) &&
            vcl::ShowMessageBox("The selected folder already contains user data. Overwrite?", "Overwrite existing user data?",
                                vcl::MB_YESNO) != vcl::IDYES) {
            continue;
        }
        const std::string folder = (*chosen / "").string();
        std::string error;
        if (!CopyUserData(programFolder_, *chosen, error)) {
            AddLogLine("Backup of user data to '" + folder + "' failed (" + error + ").", true);
            vcl::ShowMessageBox("Backup of user data to the specified directory failed.\nPlease select a different directory.",
                                "Error", vcl::MB_OK);
            return;
        }
        AddLogLine("User data backup to '" + folder + "' succeeded.", true);
        if (vcl::ShowMessageBox(kReadyText, kReadyCaption, vcl::MB_OKCANCEL) == vcl::IDOK) {
            PageControl->setCurrentWidget(TabSheetProgress);
            RepairAllFolders();
        }
        return;
    }
}

void TMainWin::ButtonSkipBackupClick() {
    if (vcl::ShowMessageBox("Are you sure you want to continue without\nbacking up your user data?", "Skip backup",
                            vcl::MB_YESNO) != vcl::IDYES) {
        return;
    }
    if (vcl::ShowMessageBox(kReadyText, kReadyCaption, vcl::MB_OKCANCEL) != vcl::IDOK) return;
    AddLogLine("Backup of user data skipped.", true);
    PageControl->setCurrentWidget(TabSheetProgress);
    RepairAllFolders();
}

void TMainWin::ButtonQuitClick() { close(); }

void TMainWin::RepairAllFolders() {
    ProgressBar->setValue(0);
    int budget = 1;
    for (int index = kReplayFolder; index <= kLastObjectFolder; ++index) {
        const fs::path folder = DataFolderPath(index, programFolder_);
        if (index == kReplayFolder) {
            if (fs::exists(folder / kReplayBudget.file)) budget += kReplayBudget.steps;
            continue;
        }
        for (const Budget& b : kObjectBudget) {
            if (fs::exists(folder / b.file)) budget += b.steps;
        }
    }
    ProgressBar->setMaximum(budget);
    bool stopped = false;
    for (int index = kReplayFolder; index <= kLastObjectFolder && !stopped; ++index) {
        if (!HasUserData(index, programFolder_)) continue;
        const std::string label = "Processing " + DataFolderName(index) + " directory";
        LabelProgress->setText(QString::fromStdString(label));
        AddLogLine("", false);
        AddLogLine(label, true);
        AddLogLine(std::string(28, '='), false);
        repair_.RepairDataFolder(index);
        AddLogLine(std::string(28, '-'), false);
        stopped = PageControl->currentWidget() == TabSheetError;
    }
    if (!stopped) ShowErrorPage(kCompleteText);
    AddLogLine(kCompleteText, true);
}

void TMainWin::SetProgressText(const std::string& text) { LabelProgress->setText(QString::fromStdString(text)); }

void TMainWin::AdvanceProgress(int steps) {
    ProgressBar->setValue(std::min(ProgressBar->maximum(), ProgressBar->value() + steps));
}

bool TMainWin::DetailedLog() const { return CheckBoxDetailedLog->isChecked(); }

void TMainWin::Repaint() {
    ShowMemo();
    repaint();
}

}  // namespace korvan::repair
