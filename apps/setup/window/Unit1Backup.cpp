// The settings backup written at close and "Restore saved default values" of the
// ship data page.

#include <QPushButton>

#include "apps/setup/backup/SettingsBackup.h"
#include "apps/setup/window/SetupManager.h"
#include "apps/setup/window/Unit1.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

// Writes the settings backup as the window closes and restores a chosen one on request. Closing
// opens no dialog: an empty archive name logs the reason why nothing was written, and a failed
// write logs its error. Restoring needs a chosen file with the right extension that exists, and
// hands RestoreSettingsBackup a question to ask about programs found in the backup.
void TForm1::WriteBackupAtClose()
{
    const BackupResult backup =
        WriteSettingsBackup(Folder(), links_.setupManager->m_sBackupId, win::LoadPlatformSettings());
    if (backup.archive.empty())
        win::LogError("FormClose", backup.notWritten);
    else if (!backup.written)
        win::LogError("FormClose", "settings backup not written: " + backup.error);
}

void TForm1::btnReadDefaultsClick()
{
    if (links_.setupManager == nullptr) return;
    const std::string id = links_.setupManager->m_sBackupId;
    vcl::FileDialogRequest request;
    request.filter = "Setup backup Zip-File (*.tsz)|*tsz";
    request.title = "Restore to " + id + ": Locate setup-file to restore from, and click OPEN.";
    if (const auto drive = FindServiceDrive(win::LoadPlatformSettings())) request.initialDir = drive->string();
    const std::optional<std::string> chosen = vcl::FileDialogService().Open(request);
    if (!chosen) return;
    // The dialog's filter does not ensure the extension, since a name can also be typed in.
    if (!HasBackupExtension(*chosen)) {
        ShowSetupWarning("File must have .tsz extention", "Wrong file type!");
        return;
    }
    std::error_code ec;
    // With the error_code overload an unreadable path does not throw; it counts as no file and the
    // click ends without a message.
    if (!std::filesystem::is_regular_file(*chosen, ec)) return;
    const auto confirmPrograms = [](const std::vector<std::string>& programs) {
        std::string names;
        for (const std::string& p : programs) names += "\n" + p;
        // MB_DEFBUTTON2 makes No the default, so pressing Enter at once keeps the installed
        // programs.
        return vcl::ShowMessageBox("The backup also holds these programs:" + names +
                                       "\n\nReplace the programs of this installation with them?",
                                   "Restore programs", vcl::MB_YESNO | vcl::MB_ICONWARNING | vcl::MB_DEFBUTTON2 |
                                                           vcl::MB_TASKMODAL | vcl::MB_TOPMOST) == vcl::IDYES;
    };
    const RestoreResult restore = RestoreSettingsBackup(Folder(), *chosen, confirmPrograms);
    if (!restore.restored) {
        ShowSetupWarning("Nothing was restored. " + restore.message, "Restore failed");
        return;
    }
    FormShow(false);
}

}  // namespace korvan::setup
