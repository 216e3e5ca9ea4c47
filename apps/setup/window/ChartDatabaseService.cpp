#include "apps/setup/window/ChartDatabaseService.h"

#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

std::filesystem::path ProgramFolderOnly::ProgramFolder() const { return win::ProgramFolder(); }

void ProgramFolderOnly::WriteBackupArchive()
{
    win::Trace("FormClose", "no settings backup: this build has no chart database service");
}

}  // namespace korvan::setup
