/*
 * Creates the download control for the machine's data centre, unless the platform settings switch
 * it off.
 */
#include "outside/dcam/DCAMControl.h"
#include "outside/dcam/DcamControl.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/TextCodec.h"

namespace korvan::dcam {

HRESULT CreateDCAMControl(std::shared_ptr<IDCAMControl>& out)
{
    // Cleared first, so that a switched-off control leaves the caller null.
    out.reset();
    if (win::EqualsNoCase(win::LoadPlatformSettings().Outside("dcam", "on"), "off")) return win::REGDB_E_CLASSNOTREG;
    out = std::make_shared<DcamControl>(MachineDataCentre());
    return win::S_OK;
}

}  // namespace korvan::dcam
