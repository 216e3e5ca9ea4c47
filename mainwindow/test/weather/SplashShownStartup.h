#pragma once
// The start-up on the NOAA chart with the splash window shown first, as the program's entry
// shows it: the splash detects the chart engine installed in the program folder (5.10). Without
// the splash the version stays at the one a program gets that cannot read it (4.02).

#include <gtest/gtest.h>

#include "core/startup/Splash.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow::test {

class SplashShownNoaaChartTest : public NoaaImportedChartTest {
protected:
    ~SplashShownNoaaChartTest() override
    {
        form.reset();
        viewinggroups::CMapEngineVersion = viewinggroups::kEngineVersionUnknown;
    }

    // The splash shown before the first tick when `splash`; then the start-up on the chart.
    bool StartOnTheNoaaChartAfterTheSplash(bool splash)
    {
        if (splash) {
            ConnectForProgramEntry();
            core::frmSplash = new core::TfrmSplash();
            core::frmSplash->show();
        }
        return StartOnTheNoaaChart();
    }
};

}  // namespace korvan::mainwindow::test
