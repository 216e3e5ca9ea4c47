#pragma once
// The chart engine database set-up: the databases installed in the chart engine, the database
// on a chart medium and how it compares with them, and install, update, remove and the
// medium's signature check through the engine's database administration component. One global
// instance, made by the chart loading window's set-up.
//
// Threads: the caller keeps the operations from overlapping (the update monitor reads media only
// while the chart loading window is idle; loads and removals run from the shown window).
// Progress events arrive on the thread of the running operation and go to the progress record
// under its own lock.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chartloading/setup/SetupTypes.h"

namespace ce {
class ICDAdmin;
}

namespace korvan::chartloading {

class SetupManager {
public:
    class CDAdminEventsSink;

    // Reads the engine's KeyPath and SystemID; when both are set, creates the administration
    // component and reads the installed list.
    SetupManager();
    // For a component of the caller's (an engine that is "installed" when `admin` is not null).
    explicit SetupManager(std::shared_ptr<ce::ICDAdmin> admin);
    virtual ~SetupManager();
    SetupManager(const SetupManager&) = delete;
    SetupManager& operator=(const SetupManager&) = delete;

    // Connects to the component's events once; stays unconnected when that fails.
    void ConnectEvents();
    bool EventsConnected() const { return m_pEventsSink != nullptr; }

    void RefreshDatabaseList();
    // Reads the database on m_sMediumPath and compares it with the installed list.
    void ReadMediumDatabase();
    int32_t CheckMediumSignature();  // kSetupSuccess, 1, 3, 7, 9 or 10
    int32_t InstallDatabase();       // 0 to 7; the list is read again on success
    int32_t UpdateDatabase();        // 0 to 7, the installed one at m_nInstalledIndex replaced
    // 0, 1, 4, 6 or 7: the one at m_nInstalledIndex; on success the medium's database counts as
    // not installed (index -1).
    int32_t RemoveDatabase();
    // The installed database of that name (exact) becomes the medium's database, as if read from
    // a medium with the same edition; nothing changes when none has that name.
    void SelectInstalledDatabase(const std::string& name);
    // 0, 1, 4 or 7: the one at m_nInstalledIndex becomes the engine's current database.
    int32_t SetDefaultDatabase();

    // A progress event of an install or update: passed to the progress record unless both the
    // percentage and the wall-clock second equal the previous report's.
    virtual void ReportProgress(int32_t percent);
    void ReportProgressAt(int32_t percent, int64_t wallSecond);

    // The folder of the program's settings files (the program folder when it was made).
    std::filesystem::path m_sProgramFolder;
    std::string m_sKeyPath;
    std::string m_sSystemID;
    bool m_bEngineInstalled = false;
    // Names the Setup program's settings backup: the system identifier from its first digit on.
    std::string m_sBackupId;

    std::string m_sMediumPath;  // written by the caller, with a trailing "/"
    std::string m_sMediumDatabase;
    int32_t m_nMediumEdition = 0;
    bool m_bMediumHasDatabase = false;
    MediumState m_nMediumState = MediumState::NotRead;
    int32_t m_nInstalledIndex = -1;
    std::vector<TSetupDatabase> m_pDatabases;  // in the engine's order
    // The line under the progress bar while a database is checked, installed or updated.
    std::string m_sProgressText;

protected:
    // The administration component exists (the engine is installed and it could be made).
    bool HasCDAdmin() const { return m_pCDAdmin != nullptr; }

private:
    bool InstalledIndexValid() const;
    void ResetMedium();

    std::shared_ptr<ce::ICDAdmin> m_pCDAdmin;
    std::unique_ptr<CDAdminEventsSink> m_pEventsSink;
    int32_t lastPercent_ = 0;
    int64_t lastSecond_ = 0;
};

// The backup id of a system identifier: its text from the first digit to its end; empty when
// it holds no digit.
std::string BackupIdOf(const std::string& systemId);

// The set-up of the chart loading window while it exists; null otherwise.
extern SetupManager* TheSetupManager;

}  // namespace korvan::chartloading
