/*
 * Keeps the program's windows as one ordered table and builds those that have a factory. Building
 * the table creates no window; CreateWindows does that by calling the factories from top to
 * bottom. KestravaEntry.cpp shows the first window of the resulting list and destroys the list
 * from its end, so the place of a row decides when its window is created and when it goes.
 */
#include "apps/kestrava/WindowTable.h"

#include "chartloading/dialogs/TFormCCErrorReport.h"
#include "chartloading/dialogs/Unitabout.h"
#include "chartloading/dialogs/TFormCCNewDBName.h"
#include "iec450/Manage450Win.h"
#include "mainwindow/TForm1.h"
#include "manualupdates/forms/Unitmumessage.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "sensorinputs/TSetupPort.h"
#include "targets/TAisDbDlg.h"
#include "targets/TAisObjectSelDlg.h"
#include "targets/TArpaDlg.h"
#include "targets/TSimDlg.h"
#include "tides/windows/TTideWin.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::kestrava {

namespace {

// Turns a window class into a factory. The class must derive from QWidget and be constructible
// without arguments, so the window starts without a parent and belongs to the returned pointer
// alone. Deleting it through that pointer is correct because QWidget's destructor is virtual.
template <class Window>
WindowFactory Make()
{
    return [] { return std::unique_ptr<QWidget>(std::make_unique<Window>()); };
}

}  // namespace

const std::vector<WindowEntry>& ProgramWindows()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program exits. Rows without a factory still hold their place: TSetupPort has index
    // 15 here but index 5 in the list of created windows, so an index into one must not be used
    // for the other. KestravaTest.cpp checks the number of rows, the first and last names, and
    // that no name occurs twice.
    static const std::vector<WindowEntry> table = {
        {"TForm1", Make<mainwindow::TForm1>()},
        {"TSymbDlg", {}},
        {"TArpaDlg", Make<targets::TArpaDlg>()},
        {"TTrackDlg", {}},
        {"TDbObj", {}},
        {"TQueryDlg", {}},
        {"TPositionDlg", {}},
        {"TSimDlg", Make<targets::TSimDlg>()},
        {"TSarDlg", {}},
        {"TWpDlg", {}},
        {"TTideWin", Make<tides::windows::TTideWin>()},
        {"TCM93Inspector", {}},
        {"TAisDbDlg", Make<targets::TAisDbDlg>()},
        {"TReplayDlg", {}},
        {"TDlgFileEdit", {}},
        {"TSetupPort", Make<sensorinputs::TSetupPort>()},
        {"TAlarmDlg", {}},
        {"TDockingForm", {}},
        {"TLegend", {}},
        {"TMarCalc", {}},
        {"TListDlg", {}},
        {"TFormMUModifiedBy", Make<manualupdates::TFormMUModifiedBy>()},
        {"TFormMUMessage", Make<manualupdates::TFormMUMessage>()},
        {"TInt1Dic", {}},
        {"TAlarmList", {}},
        {"TAPForm", {}},
        {"TRadarDlg", {}},
        {"TSupplementaryDlg", {}},
        {"TdlgDBexport", {}},
        {"TCRoutesDlg", {}},
        {"TObjPic", {}},
        {"TWeatherDlg2", Make<weather::TWeatherDlg2>()},
        {"TDlgCopy", {}},
        {"TNavtexDlg", {}},
        {"TAisListDlg", {}},
        {"TPiracyInfo", {}},
        {"TBrgList", {}},
        {"TSWRoutingDlg", Make<weatherrouting::TSWRoutingDlg>()},
        {"TFormMU", {}},  // made by the main window (mainwindow/links/manualupdates/ForManualUpdates)
        {"TUpdateMsgDlg", {}},
        {"TFormCCNewDBName", Make<chartloading::TFormCCNewDBName>()},
        {"TFormCCErrorReport", Make<chartloading::TFormCCErrorReport>()},
        {"TFormCC", {}},  // made by the main window (mainwindow/links/chartlibrary/ForChartLibrary)
        {"TNavtorAIOInspector", {}},  // made by the main window (mainwindow/links/aio/ForAioInspector)
        {"TZocDlg", {}},
        {"TScreenDlg", {}},
        {"TEtaList", {}},
        {"TAboutWin", Make<chartloading::TAboutWin>()},
        {"TFormReadme", {}},
        {"TCIMainWin", {}},
        {"TViewGroupsDlg", {}},
        {"TManage450Win", Make<iec450::TManage450Win>()},
        {"TDngHighlightDlg", {}},
        {"TFormReport", {}},  // made by the main window (mainwindow/links/reports/ForReportWindow)
        {"TDefaultsWin", {}},
        {"TRTZTransferDlg", Make<routeexchange::TRTZTransferDlg>()},
        {"TTotalTideWin", {}},
        {"TMSecSyncLogDlg", {}},
        {"TAlertTestWin", {}},
        {"TRecentTagDlg", {}},
        {"TMrlOptionsDlg", {}},
        {"TMrlWpAltsDlg", {}},
        {"TAisObjectSelDlg", Make<targets::TAisObjectSelDlg>()},
    };
    return table;
}

std::vector<std::unique_ptr<QWidget>> CreateWindows(const std::vector<WindowEntry>& table)
{
    // Owns the windows while the rest are being made. If a constructor throws, those already built
    // are destroyed with this list and the caller receives none.
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const WindowEntry& entry : table) {
        // Calling an empty std::function throws std::bad_function_call, so the test has to come
        // first. The result holds no null entries: a table of four rows with one empty factory
        // gives three windows.
        if (!entry.create) continue;
        windows.push_back(entry.create());
    }
    return windows;
}

}  // namespace korvan::kestrava
