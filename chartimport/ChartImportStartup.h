#pragma once
// The start-up of the chart import engines at program start: the import manager set up, the
// scheme administrator's certificate and the other installed certificates loaded, the S-57
// importer connected to the chart engine's catalogue manager, and the chart databases searched for an import that was not finalized. What goes wrong is collected
// as the lines that the chart loading window shows in its start-up message.

#include <functional>
#include <string>

namespace korvan::chartimport {

class S63Manager;
class S57Importer;

struct ChartImportStartup {
    std::string message;              // the start-up message, one "\n"-ended text per failure
    bool failed = false;              // the engines cannot be used: only the message is offered
    std::string failure;              // what failed, as the chart loader's stop box says it
    std::string certificateProblem;   // the certificate problem's text, as its box says it
    bool showCertificates = false;    // a certificate problem: the certificate tab comes first
    bool hasUnfinalizedDatabase = false;
    std::string unfinalizedDatabase;  // its name and folder (ending in "/")
    std::string unfinalizedFolder;
};

// Status texts for the splash window while it shows ("Initializing S-63 Manager..." ...).
using StartupStatus = std::function<void(const std::string& text)>;

// Work of the program's own between the steps, on the same thread.
struct ChartImportSteps {
    std::function<void()> afterManager;  // the manager initialised
    // The certificates loaded (what the start-up found so far), the importer not yet started.
    std::function<void(const ChartImportStartup& sofar)> beforeImporter;
};

// Runs the steps in their order on a manager made with every member empty and a new importer;
// a step that sets `failed` ends the start-up, certificate problems do not. Never throws.
ChartImportStartup StartChartImport(S63Manager& manager, S57Importer& importer, const StartupStatus& status = {},
                                    const ChartImportSteps& between = {});

}  // namespace korvan::chartimport
