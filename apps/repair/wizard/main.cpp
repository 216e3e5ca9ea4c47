// Lavendo, the repair wizard of the mariner-object store: backs up, checks, rebuilds and cleans
// the user data of the program folder, step by step with the user.

#include <QApplication>
#include <QFileDialog>

#include <cstdio>

#include "apps/repair/common/RepairLock.h"
#include "apps/repair/wizard/WizardWindow.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/MessageLogBoxes.h"
#include "platform/win/FontSubstitutes.h"
#include "platform/win/Paths.h"
#include "platform/win/ProgramUsage.h"

namespace {

class QtFolderChooser final : public korvan::repair::FolderChooser {
public:
    std::optional<std::filesystem::path> BrowseForFolder(const std::string& title) override {
        const QString folder = QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(title));
        if (folder.isEmpty()) return std::nullopt;
        const std::filesystem::path path = folder.toStdString();
        if (!std::filesystem::is_directory(path)) return std::nullopt;
        return path;
    }
};

}  // namespace

namespace {

constexpr const char* kUsage =
    "Usage: Lavendo\n"
    "The repair wizard of the mariner-object store: backs up, checks, rebuilds and cleans the user data\n"
    "of the program folder (the folder of the program, or $KORVAN_HOME when set), step by step with the\n"
    "user. It takes no arguments.\n";

}  // namespace

int main(int argc, char** argv) {
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    QApplication app(argc, argv);
    korvan::win::InstallFontSubstitutes();  // the fonts the windows ask for by their Windows names
    QApplication::setApplicationName("");
    const korvan::vcl::MessageLogFromEnvironment messageLog;
    // Two wizards on one program folder would back up, check and rebuild the same files.
    const auto alone = korvan::repair::TakeRepairLock("Lavendo", korvan::win::ProgramFolder());
    if (!alone) {
        std::fprintf(stderr, "Lavendo: %s\n", korvan::repair::kWizardRunsText);
        korvan::vcl::ShowMessageBox(korvan::repair::kWizardRunsText, korvan::repair::kWizardCaption,
                                    korvan::vcl::MB_OK | korvan::vcl::MB_ICONWARNING);
        return 1;
    }
    QtFolderChooser folders;
    korvan::repair::TMainWin window(korvan::win::ProgramFolder(), folders);
    window.show();
    return app.exec();
}
