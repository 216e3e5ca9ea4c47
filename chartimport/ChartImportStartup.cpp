/*
 * Brings up chart import in a fixed order: the S-63 manager, its certificates, the S-57 importer,
 * then a search for an unfinalized database. Each stage writes its outcome into one
 * ChartImportStartup that is handed back to the caller, while the status callback receives a line
 * of progress and the caller's hooks run between stages. A failed manager or importer ends the
 * sequence early; a certificate problem is only recorded and the sequence goes on.
 */
#include "chartimport/ChartImportStartup.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/importer/S57Importer.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

// Fills out by reference, so whatever a stage has stored survives an early return or an exception.
// Negative S-63 results are errors; zero and positive ones pass.
void Steps(S63Manager& manager, S57Importer& importer, const StartupStatus& status, const ChartImportSteps& between,
           ChartImportStartup& out)
{
    const auto show = [&](const char* text) {
        if (status) status(text);
    };

    show("Initializing S-63 Manager...");
    if (const int32_t result = manager.Initialize(status); result < 0) {
        out.message += "Chart Loader Error: " + GetS63ResultText(result) + "\n";
        out.failure = "Startup Error: " + GetS63ResultText(result);
        out.failed = true;
        return;
    }
    if (between.afterManager) between.afterManager();

    show("Validating Scheme Administrator certificate...");
    const int32_t iho = manager.LoadCertificate("IHO");
    show("Loading additional installed certificates...");
    std::string errors;
    const int32_t others = manager.LoadInstalledCertificates(errors);
    // A certificate that failed keeps its entry with the flags it reached: only those whose
    // key was read count as loaded.
    const bool noneLoaded = std::none_of(manager.certificates.begin(), manager.certificates.end(),
                                         [](const S63_PublicKey& key) { return key.Loaded; });
    // An empty certificate list also counts as none loaded, because none_of is true for an empty
    // range. The result for IHO is looked at only inside this branch, where its text takes
    // precedence over the collected errors.
    if (others < 0 || noneLoaded) {
        if (iho < 0)
            out.certificateProblem = GetS63ResultText(iho);
        else if (!errors.empty())
            out.certificateProblem = "The following errors occurred while loading certificates:\n\n" + errors +
                                     "\nThese certificates will not be used in S-63 chart loading until resolved.\n";
        else
            out.certificateProblem = "The following error occurred while loading certificates:\n\n" + GetS63ResultText(others) +
                                     "\n\nThese certificates will not be used in S-63 chart loading until resolved.\n";
        out.message += out.certificateProblem;
        // A bare result text gets its line end here; the two longer texts already have one.
        if (out.message.empty() || out.message.back() != '\n') out.message += "\n";
        out.showCertificates = true;
    }
    // Runs after the certificate outcome is in out, so the hook can act on it before the importer
    // starts.
    if (between.beforeImporter) between.beforeImporter(out);

    show("Initializing S-57 Importer...");
    // A failed importer is a failure, whatever its code.
    if (const win::HRESULT hr = importer.Initialize(); hr != win::S_OK) {
        char code[16];
        // The width of 8 includes the 0x prefix: code 1 prints as 0x000001, while 0x80004005 takes
        // its full ten characters.
        std::snprintf(code, sizeof code, "%#08x", static_cast<unsigned>(hr));
        out.failure = std::string("S-57 importer initialization error: ") + code;
        out.message += out.failure + "\n";
        out.failed = true;
        return;
    }

    show("Checking for unfinalized databases...");
    const int32_t search =
        manager.FindUnfinalizedDatabase(out.hasUnfinalizedDatabase, out.unfinalizedDatabase, out.unfinalizedFolder);
    if (search < 0) {
        out.failure = "The following error occured while checking for unfinalized databases: \n\n" + GetS63ResultText(search);
        out.message += out.failure + "\n";
        out.failed = true;
    }
}

}  // namespace

// The callbacks run inside the try as well, so a std::exception from one of them is logged here;
// any other type reaches the caller.
ChartImportStartup StartChartImport(S63Manager& manager, S57Importer& importer, const StartupStatus& status,
                                    const ChartImportSteps& between)
{
    ChartImportStartup out;
    try {
        Steps(manager, importer, status, between, out);
    } catch (const std::exception& e) {
        // The messages collected so far stay.
        win::LogError("StartChartImport", e.what());
    }
    return out;
}

}  // namespace korvan::chartimport
