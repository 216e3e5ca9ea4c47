#pragma once
// What the Setup program needs of the chart database service (the SetupManager of the chart
// loading subsystem): the program folder that every settings file is taken from, the chart
// engine's installation folder and the backup id that names the settings backup archive.

#include <filesystem>
#include <string>

namespace korvan::setup {

class ChartDatabaseService {
public:
    virtual ~ChartDatabaseService() = default;
    // The folder of the program's settings files.
    virtual std::filesystem::path ProgramFolder() const = 0;
    // The chart engine's installation folder; empty when the chart engine is not installed.
    virtual std::filesystem::path ChartEngineFolder() const = 0;
    // The chart engine's system identifier from its first digit on; empty without one.
    virtual std::string BackupId() const = 0;
};

// The service as this build has it until the chart loading window's one is linked: the
// program folder (KORVAN_HOME, else the folder of the program file), and the chart engine's
// folder and system identifier from the registry key SOFTWARE\C-Map\CM93v3\Enum (values
// KeyPath and SystemID).
class ProgramFolderOnly final : public ChartDatabaseService {
public:
    ProgramFolderOnly();
    std::filesystem::path ProgramFolder() const override;
    std::filesystem::path ChartEngineFolder() const override { return chartEngineFolder_; }
    std::string BackupId() const override { return backupId_; }

private:
    std::filesystem::path chartEngineFolder_;
    std::string backupId_;
};

// The backup id of a system identifier: its text from the first digit to its end; empty when
// it holds no digit.
std::string BackupIdOf(const std::string& systemId);

}  // namespace korvan::setup
