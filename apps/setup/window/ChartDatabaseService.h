#pragma once
// What the Setup program needs of the chart database service (the SetupManager of the chart
// loading subsystem): the program folder that every settings file is taken from, and the
// backup archive written at close.

#include <filesystem>

namespace korvan::setup {

class ChartDatabaseService {
public:
    virtual ~ChartDatabaseService() = default;
    // The folder of the program's settings files.
    virtual std::filesystem::path ProgramFolder() const = 0;
    // Writes the settings backup archive; failures are the service's to report.
    virtual void WriteBackupArchive() = 0;
};

// The service as this build has it: the program folder (KORVAN_HOME, else the folder of the
// program file) and no backup archive, which comes with the chart database service.
class ProgramFolderOnly final : public ChartDatabaseService {
public:
    std::filesystem::path ProgramFolder() const override;
    void WriteBackupArchive() override;
};

}  // namespace korvan::setup
