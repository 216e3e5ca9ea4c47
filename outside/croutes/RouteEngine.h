#pragma once
// The route generation engine: an outside component that computes sea routes over one chart
// database. The program asks its installation for an engine and goes on without route
// generation when none is installed.

#include <memory>

#include "platform/win/Com.h"

namespace ce {
class Database;
}

namespace korvan::croutes {

using korvan::win::HRESULT;

class RouteEngine {
public:
    virtual ~RouteEngine() = default;
    // Gives the engine the chart database it routes over; negative: it cannot work on it.
    virtual HRESULT AttachDatabase(const std::shared_ptr<ce::Database>& database) = 0;
};

// Where the program's engine comes from.
class RouteEngineInstall {
public:
    virtual ~RouteEngineInstall() = default;
    // S_OK with a new engine; otherwise the creation error, and no engine.
    virtual HRESULT CreateEngine(std::unique_ptr<RouteEngine>& out) = 0;
};

// This machine's installation: no route generation engine is registered, so creation answers
// REGDB_E_CLASSNOTREG.
class NoRouteEngineInstall final : public RouteEngineInstall {
public:
    HRESULT CreateEngine(std::unique_ptr<RouteEngine>& out) override;
};

}  // namespace korvan::croutes
