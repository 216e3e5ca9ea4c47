#pragma once
// The route generation manager: the program's one link to the route generation engine. The
// chart manager makes it, hands it the chart database that route generation is to use when that
// database opens, takes it back when the database closes, and destroys it.
//
// Until a chart database is attached the manager is not initialised and has no engine; on this
// machine no engine is installed, so it stays so and the program goes on without route
// generation.

#include <memory>
#include <string>

#include "outside/croutes/RouteEngine.h"
#include "platform/win/Com.h"

namespace ce {
class Database;
}

namespace korvan::routeexchange {

using korvan::win::HRESULT;

class CRoutesManager {
public:
    CRoutesManager() = default;
    ~CRoutesManager();
    CRoutesManager(const CRoutesManager&) = delete;
    CRoutesManager& operator=(const CRoutesManager&) = delete;

    // The installation the engine is made from; connected once by the program before the first
    // Init.
    void ConnectEngineInstall(croutes::RouteEngineInstall& install) { engineInstall_ = &install; }
    bool EngineInstallConnected() const { return engineInstall_ != nullptr; }

    // Makes the engine and gives it the chart database of that name. S_OK without change when
    // the manager is initialised already (it keeps the database it has); E_POINTER without a
    // database; the creation error (REGDB_E_CLASSNOTREG when no engine is installed) or the
    // engine's refusal of the database, each leaving the manager not initialised.
    HRESULT Init(const std::string& baseName, const std::shared_ptr<ce::Database>& database);
    // Lets the engine and its database go; the manager is not initialised afterwards.
    void UnInit();

    // The [Config] use_database value of CRoutes.ini in the program folder: the name of the
    // chart database that route generation is to use; empty when absent or unreadable.
    static std::string ReadUseDatabase();

    // The name of the attached chart database; empty while not initialised.
    const std::string& DatabaseName() const { return DatabaseName_; }
    bool Initialized() const { return Initialized_; }

private:
    std::string DatabaseName_;
    bool Initialized_ = false;
    std::unique_ptr<croutes::RouteEngine> Engine_;
    croutes::RouteEngineInstall* engineInstall_ = nullptr;
};

}  // namespace korvan::routeexchange
