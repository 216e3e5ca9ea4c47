/*
 * Reads the platform settings at creation and turns the chartreport entry into one of three
 * outcomes: no component, the store component or the fixture component.
 */
#include "outside/chartreport/ChartReport.h"

#include "outside/chartreport/FixtureChartReport.h"
#include "outside/chartreport/StoreChartReport.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/TextCodec.h"

namespace korvan::chartreport {

HRESULT CreateChartReport(std::unique_ptr<IChartReport>& out)
{
    // Cleared first, so the "off" return leaves the caller without a component.
    out.reset();
    const win::PlatformSettings settings = win::LoadPlatformSettings();
    const std::string choice = settings.Outside("chartreport", "on");
    if (win::EqualsNoCase(choice, "off")) return win::REGDB_E_CLASSNOTREG;
    if (win::EqualsNoCase(choice, "on") || choice.empty()) {
        out = std::make_unique<StoreChartReport>();
    } else {
        const std::filesystem::path fixture(choice);
        // A relative name is resolved against the program folder, not the current directory.
        out = std::make_unique<FixtureChartReport>(fixture.is_absolute() ? fixture : win::ProgramFolder() / fixture);
    }
    return win::S_OK;
}

}  // namespace korvan::chartreport
