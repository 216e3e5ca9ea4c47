#include "routeexchange/CRoutesManager.h"

#include <exception>

#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::routeexchange {

namespace {
constexpr char kSettingsFile[] = "CRoutes.ini";
}

CRoutesManager::~CRoutesManager()
{
    if (Initialized_) UnInit();
}

HRESULT CRoutesManager::Init(const std::string& baseName, const std::shared_ptr<ce::Database>& database)
{
    if (Initialized_) return korvan::win::S_OK;
    if (!database) return korvan::win::E_POINTER;
    if (!engineInstall_) {
        korvan::win::LogError("CRoutesManager::Init", "no engine installation is connected");
        return korvan::win::E_UNEXPECTED;
    }
    try {
        HRESULT hr = engineInstall_->CreateEngine(Engine_);
        if (hr >= 0 && !Engine_) hr = korvan::win::E_POINTER;
        if (hr < 0) {
            korvan::win::Trace("CRoutesManager::Init", "no route generation engine: " + std::string(korvan::win::SystemMessageText(hr)));
            UnInit();
            return hr;
        }
        hr = Engine_->AttachDatabase(database);
        if (hr < 0) {
            korvan::win::LogError("CRoutesManager::Init", "the engine cannot work on " + baseName);
            UnInit();
            return hr;
        }
    } catch (const std::exception& e) {
        korvan::win::LogError("CRoutesManager::Init", e.what());
        UnInit();
        return korvan::win::E_UNEXPECTED;
    }
    Initialized_ = true;
    DatabaseName_ = baseName;
    return korvan::win::S_OK;
}

void CRoutesManager::UnInit()
{
    Engine_.reset();
    Initialized_ = false;
    DatabaseName_.clear();
}

std::string CRoutesManager::ReadUseDatabase()
{
    try {
        return korvan::win::IniFile(korvan::win::ProgramPath(kSettingsFile)).ReadString("Config", "use_database", "");
    } catch (const std::exception& e) {
        korvan::win::LogError("CRoutesManager::ReadUseDatabase", e.what());
        return {};
    }
}

}  // namespace korvan::routeexchange
