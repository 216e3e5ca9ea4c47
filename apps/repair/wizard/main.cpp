// Lavendo, the repair wizard of the mariner-object store: backs up, checks, rebuilds and cleans
// the user data of the program folder, step by step with the user.

#include <QApplication>
#include <QFileDialog>

#include "apps/repair/wizard/WizardWindow.h"
#include "platform/win/Paths.h"

namespace {

class QtFolderChooser final : public korvan::repair::FolderChooser {
public:
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title) override {
        const QString folder = QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(title));
        if (folder.isEmpty()) return std::nullopt;
        const std::filesystem::path path = folder.toStdString();
        if (!std::filesystem::is_directory(path)) return std::nullopt;
        return path;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("");
    QtFolderChooser folders;
    korvan::repair::TMainWin window(korvan::win::ProgramFolder(), folders);
    window.show();
    return app.exec();
}
