/*
 * Refuses to create an engine and empties `out`, releasing any engine it held.
 */
#include "outside/croutes/RouteEngine.h"

namespace korvan::croutes {

HRESULT NoRouteEngineInstall::CreateEngine(std::unique_ptr<RouteEngine>& out)
{
    out.reset();
    return korvan::win::REGDB_E_CLASSNOTREG;
}

}  // namespace korvan::croutes
