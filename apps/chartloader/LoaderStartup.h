#pragma once
// The chart loader's start-up of its chart loading window, before the message loop: the
// import engines made and started with a line on the splash for each step, a box and the end
// of the program for what stops it, one box for certificate problems (the window then opens on
// its certificates tab), a stale catalogue log removed, and the page the window opens on (the
// Finalize page after an interrupted load).

#include <string>

namespace korvan::chartloading {
class ChartLoadingEngineSet;
class TCIMainWin;
}  // namespace korvan::chartloading

namespace korvan::chartloader {

class TfrmSplash;

struct LoaderStartupResult {
    bool stopped = false;           // a stop box was shown: the program ends
    bool showCertificates = false;  // the window opens on its certificates tab
};

// `splash` may be null. Never throws.
LoaderStartupResult LoaderStartup(chartloading::TCIMainWin& window, chartloading::ChartLoadingEngineSet& engines,
                                  TfrmSplash* splash);

// The catalogue manager's log named by the chart engine's TempFilesPath: removed when it is a
// file or a link (a link is removed, never followed), never a folder. Failures are ignored.
void RemoveCatalogueLog();

}  // namespace korvan::chartloader
