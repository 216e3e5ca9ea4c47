#include "chartloading/setup/SetupManager.h"

#include <chrono>
#include <exception>
#include <filesystem>

#include "chartimport/importer/ProgressData.h"
#include "chartloading/setup/CDAdminEventsSink.h"
#include "chartloading/setup/SetupCodes.h"
#include "chartsupport/ChartSupportHelpers.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

SetupManager* TheSetupManager = nullptr;

namespace {

// The processing label of the install and update progress.
constexpr const char* kProgressLabel = "Jeppesen database";

std::wstring widePath(const std::string& path) { return std::filesystem::path(path).wstring(); }

}  // namespace

std::string BackupIdOf(const std::string& systemId)
{
    const std::size_t first = systemId.find_first_of("0123456789");
    return first == std::string::npos ? std::string() : systemId.substr(first);
}

SetupManager::SetupManager() : m_sProgramFolder(win::ProgramFolder())
{
    m_sKeyPath = chartsupport::ReadHklmString(ce::kEngineEnumKey, "KeyPath");
    m_sSystemID = chartsupport::ReadHklmString(ce::kEngineEnumKey, "SystemID");
    m_sBackupId = BackupIdOf(m_sSystemID);
    m_bEngineInstalled = !m_sKeyPath.empty() && !m_sSystemID.empty();
    if (m_bEngineInstalled && ce::CreateCDAdmin(m_pCDAdmin) == win::S_OK) RefreshDatabaseList();
}

SetupManager::SetupManager(std::shared_ptr<ce::ICDAdmin> admin)
    : m_sProgramFolder(win::ProgramFolder()), m_pCDAdmin(std::move(admin))
{
    m_bEngineInstalled = m_pCDAdmin != nullptr;
    if (m_pCDAdmin) RefreshDatabaseList();
}

SetupManager::~SetupManager()
{
    if (m_pEventsSink) {
        m_pEventsSink->OwnerGone();
        m_pEventsSink.reset();  // disconnects and lets go of its reference
    }
    m_pCDAdmin.reset();
}

void SetupManager::ConnectEvents()
{
    if (!m_bEngineInstalled || !m_pCDAdmin || m_pEventsSink) return;
    auto sink = std::make_unique<CDAdminEventsSink>(this, m_pCDAdmin);
    if (sink->Connect() == win::S_OK) m_pEventsSink = std::move(sink);
}

void SetupManager::RefreshDatabaseList()
{
    if (!m_bEngineInstalled || !m_pCDAdmin) return;
    m_pDatabases.clear();
    int32_t count = 0;
    if (win::FAILED(m_pCDAdmin->GetDatabaseCount(count))) return;
    int32_t current = -1;
    if (win::FAILED(m_pCDAdmin->GetCurrentDatabase(current))) current = -1;
    for (int32_t index = 0; index < count; ++index) {
        TSetupDatabase entry;
        // An entry that cannot be read stays in its place, nameless with edition 0.
        if (win::FAILED(m_pCDAdmin->GetDatabaseName(index, entry.name))) entry.name.clear();
        if (win::FAILED(m_pCDAdmin->GetDatabaseEdition(index, entry.edition))) entry.edition = 0;
        entry.current = index == current;
        m_pDatabases.push_back(std::move(entry));
    }
}

void SetupManager::ResetMedium()
{
    m_nMediumState = MediumState::NoDatabase;
    m_bMediumHasDatabase = false;
    m_nInstalledIndex = -1;
    m_sMediumDatabase.clear();
    m_nMediumEdition = 0;
}

void SetupManager::ReadMediumDatabase()
{
    std::string name;
    int32_t edition = 0, volumes = 0;
    if (!m_pCDAdmin || win::FAILED(m_pCDAdmin->GetMediumDatabase(widePath(m_sMediumPath), name, edition, volumes)) ||
        name.empty()) {
        ResetMedium();
        return;
    }
    m_sMediumDatabase = name;
    m_nMediumEdition = edition;
    m_bMediumHasDatabase = true;
    m_nMediumState = MediumState::NotInstalled;
    m_nInstalledIndex = -1;
    for (size_t i = 0; i < m_pDatabases.size(); ++i) {
        const TSetupDatabase& installed = m_pDatabases[i];
        if (installed.name != name) continue;
        m_nMediumState = installed.edition == edition ? MediumState::SameEdition
                         : installed.edition > edition ? MediumState::MediumOlder
                                                       : MediumState::MediumNewer;
        m_nInstalledIndex = int32_t(i);
        break;
    }
}

int32_t SetupManager::CheckMediumSignature()
{
    try {
        if (!m_pCDAdmin) return kSetupUnspecifiedError;
        bool valid = false;
        const win::HRESULT hr = m_pCDAdmin->CheckMediumSignature(widePath(m_sMediumPath), valid);
        return SignatureResultOf(hr, valid);
    } catch (const std::exception& e) {
        win::LogError("SetupManager::CheckMediumSignature", e.what());
        return kSetupUnspecifiedError;
    }
}

int32_t SetupManager::InstallDatabase()
{
    if (!m_pCDAdmin) return kSetupUnspecifiedError;
    const bool firstDatabase = m_pDatabases.empty();
    std::string staged;
    win::HRESULT hr = m_pCDAdmin->InstallFromMedium(widePath(m_sMediumPath), 0, staged);
    if (win::SUCCEEDED(hr) && firstDatabase) hr = m_pCDAdmin->SelectCurrentDatabase(0);
    const int32_t result = InstallResultOf(hr);
    if (result == kSetupSuccess) RefreshDatabaseList();
    return result;
}

bool SetupManager::InstalledIndexValid() const
{
    return m_nInstalledIndex >= 0 && size_t(m_nInstalledIndex) < m_pDatabases.size();
}

int32_t SetupManager::UpdateDatabase()
{
    if (!m_pCDAdmin || !InstalledIndexValid()) return kSetupUnspecifiedError;
    std::string staged;
    win::HRESULT hr = m_pCDAdmin->InstallFromMedium(widePath(m_sMediumPath), 0, staged);
    if (win::SUCCEEDED(hr)) hr = m_pCDAdmin->ReplaceDatabase(staged, 0);
    const int32_t result = InstallResultOf(hr);
    if (result == kSetupSuccess) RefreshDatabaseList();
    return result;
}

int32_t SetupManager::RemoveDatabase()
{
    if (!m_pCDAdmin || !InstalledIndexValid()) return kSetupUnspecifiedError;
    const int32_t result = RemoveResultOf(m_pCDAdmin->RemoveDatabase(m_nInstalledIndex));
    if (result == kSetupSuccess) {
        RefreshDatabaseList();
        // The medium's database is no longer installed: a stale index would name another one.
        m_nInstalledIndex = -1;
        if (m_bMediumHasDatabase) m_nMediumState = MediumState::NotInstalled;
    }
    return result;
}

void SetupManager::SelectInstalledDatabase(const std::string& name)
{
    for (size_t i = 0; i < m_pDatabases.size(); ++i) {
        if (m_pDatabases[i].name != name) continue;
        m_sMediumDatabase = name;
        m_nMediumEdition = m_pDatabases[i].edition;
        m_bMediumHasDatabase = true;
        m_nMediumState = MediumState::SameEdition;
        m_nInstalledIndex = int32_t(i);
        return;
    }
}

int32_t SetupManager::SetDefaultDatabase()
{
    if (!m_pCDAdmin || !InstalledIndexValid()) return kSetupUnspecifiedError;
    const int32_t result = DefaultResultOf(m_pCDAdmin->SelectCurrentDatabase(m_nInstalledIndex));
    if (result == kSetupSuccess) RefreshDatabaseList();
    return result;
}

void SetupManager::ReportProgress(int32_t percent)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    ReportProgressAt(percent, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void SetupManager::ReportProgressAt(int32_t percent, int64_t wallSecond)
{
    if (percent == lastPercent_ && wallSecond == lastSecond_) return;
    if (chartimport::S63_ProgressData* progress = chartimport::ChartLoadProgress)
        progress->Update(percent, 100, kProgressLabel, m_sProgressText);
    lastPercent_ = percent;
    lastSecond_ = wallSecond;
}

}  // namespace korvan::chartloading
