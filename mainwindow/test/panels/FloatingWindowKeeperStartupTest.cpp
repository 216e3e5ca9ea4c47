// The five-second pass of the started main window keeps every floating window the program has
// inside the chart area: a window of each kind, moved above the chart area and into the data
// panel, has its frame at the chart area's top and against the data panel after the pass; the
// target window parked at the left screen edge has only its top corrected; the network input
// window opens at the main window's lower left corner. The windows are found by their type,
// whatever Qt class name they report.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTabWidget>
#include <QWidget>

#include <memory>

#include "weatherrouting/window/TSWRoutingDlg.h"
#include "weather/window/TWeatherDlg2.h"
#include "tides/windows/TTotalTideWin.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"
#include "reports/windows/TFormReport.h"
#include "navtools/layers/TSupplementaryDlg.h"
#include "navtools/layers/TPiracyInfo.h"
#include "manualupdates/forms/Unitmu.h"
#include "chartloading/window/TCIMainWin.h"
#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Chartlegend.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/Dlgviewgroups.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Unitint1.h"
#include "core/frame/WinXPLook.h"
#include "iec450/Manage450Win.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/Dlgzoc.h"
#include "navtools/aislist/TAisListDlg.h"
#include "navtools/etalist/Dlgeta.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "navtools/marcalc/TMarCalc.h"
#include "objects/windows/TDlgFileEdit.h"
#include "objects/windows/TObjPic.h"
#include "objects/windows/TPositionDlg.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TSymbDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "replay/window/TReplayDlg.h"
#include "reports/windows/TScreenDlg.h"
#include "sensorinputs/TSetupPort.h"
#include "targets/TAisDbDlg.h"
#include "targets/TArpaDlg.h"

namespace korvan::mainwindow {
namespace {

struct KeptWindow {
    const char* name;
    QWidget* (*find)();
};

// Every floating window the program has, of the kinds the five-second pass keeps in place.
const KeptWindow kKeptWindows[] = {
    {"TArpaDlg", &FindProgramWindow<targets::TArpaDlg>},
    {"TPositionDlg", &FindProgramWindow<objects::TPositionDlg>},
    {"TAPForm", &FindProgramWindow<autopilot::TAPForm>},
    {"TInt1Dic", &FindProgramWindow<chartmanager::TInt1Dic>},
    {"TMarCalc", &FindProgramWindow<navtools::TMarCalc>},
    {"TTrackDlg", &FindProgramWindow<objects::TTrackDlg>},
    {"TSymbDlg", &FindProgramWindow<objects::TSymbDlg>},
    {"TReplayDlg", &FindProgramWindow<replay::TReplayDlg>},
    {"TAisDbDlg", &FindProgramWindow<targets::TAisDbDlg>},
    {"TDlgFileEdit", &FindProgramWindow<objects::TDlgFileEdit>},
    {"TSetupPort", &FindProgramWindow<sensorinputs::TSetupPort>},
    {"TLegend", &FindProgramWindow<chartmanager::TLegend>},
    {"TAlarmDlg", &FindProgramWindow<alerts::TAlarmDlg>},
    {"TAlarmList", &FindProgramWindow<alerts::TAlarmList>},
    {"TAisListDlg", &FindProgramWindow<navtools::TAisListDlg>},
    {"TWpDlg", &FindProgramWindow<objects::TWpDlg>},
    {"TQueryDlg", &FindProgramWindow<objects::TQueryDlg>},
    {"TCM93Inspector", &FindProgramWindow<chartmanager::TCM93Inspector>},
    {"TObjPic", &FindProgramWindow<objects::TObjPic>},
    {"TZocDlg", &FindProgramWindow<navtools::TZocDlg>},
    {"TScreenDlg", &FindProgramWindow<reports::TScreenDlg>},
    {"TEtaList", &FindProgramWindow<navtools::TEtaList>},
    {"TViewGroupsDlg", &FindProgramWindow<chartmanager::TViewGroupsDlg>},
    {"TDngHighlightDlg", &FindProgramWindow<chartmanager::TDngHighlightDlg>},
    {"TManage450Win", &FindProgramWindow<iec450::TManage450Win>},
    {"TSupplementaryDlg", &FindProgramWindow<navtools::TSupplementaryDlg>},
    {"TCRoutesDlg", &FindProgramWindow<routeexchange::TCRoutesDlg>},
    {"TPiracyInfo", &FindProgramWindow<navtools::TPiracyInfo>},
    {"TNavtorAIOInspector", &FindProgramWindow<navtor::TNavtorAIOInspector>},
    {"TFormReport", &FindProgramWindow<reports::TFormReport>},
    {"TTotalTideWin", &FindProgramWindow<tides::windows::TTotalTideWin>},
    {"TFormMU", &FindProgramWindow<manualupdates::TFormMU>},
};

class FloatingWindowKeeperTest : public test::StartedWindowTest {
protected:
    static QRect OnScreen(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

    // The windows the program makes at its start beside the main window's own.
    targets::TArpaDlg targetWindow;
    targets::TAisDbDlg aisData;
    sensorinputs::TSetupPort portSetup;
    iec450::TManage450Win networkInput;
    TForm1 form;
};

TEST_F(FloatingWindowKeeperTest, EachWindowMovedOffTheChartAreaIsBackAfterThePass)
{
    StartShown(form, true);
    ASSERT_TRUE(form.MainPanel->isVisible());
    const QRect map = OnScreen(*form.findChild<QWidget*>(QStringLiteral("MapPanel")));
    const int dataPanelLeft = OnScreen(*form.MainPanel).left();

    for (const KeptWindow& kept : kKeptWindows) {
        SCOPED_TRACE(kept.name);
        QWidget* window = kept.find();
        ASSERT_NE(window, nullptr) << "the started program has the window";
        window->show();
        ASSERT_TRUE(window->isVisible());
        // Above the chart area and half into the data panel.
        window->move(dataPanelLeft - window->width() / 2, map.top() - 20);
        form.iTimers1Timer5(nullptr);
        const QRect outer = window->frameGeometry();
        EXPECT_EQ(outer.top(), map.top());
        EXPECT_EQ(outer.right() + 1, dataPanelLeft);
        window->hide();
    }
}

TEST_F(FloatingWindowKeeperTest, AParkedTargetWindowHasOnlyItsTopCorrected)
{
    StartShown(form, true);
    const QRect map = OnScreen(*form.findChild<QWidget*>(QStringLiteral("MapPanel")));
    targetWindow.show();
    targetWindow.move(-5, map.top() - 20);
    form.iTimers1Timer5(nullptr);
    EXPECT_EQ(targetWindow.frameGeometry().topLeft(), QPoint(-5, map.top()));
    targetWindow.hide();
    // Closed while parked above the chart area, it opens below the tool bar again.
    targetWindow.move(-5, map.top() - 20);
    form.iTimers1Timer5(nullptr);
    EXPECT_EQ(targetWindow.frameGeometry().topLeft(), QPoint(-5, map.top()));
}

// The NAVTEX window places itself along the bottom of the main window when it opens; the pass
// leaves it where it is.
TEST_F(FloatingWindowKeeperTest, TheNavtexWindowIsLeftWhereItIs)
{
    StartShown(form, true);
    const QRect map = OnScreen(*form.findChild<QWidget*>(QStringLiteral("MapPanel")));
    QWidget* navtex = FindProgramWindow<navtools::TNavtexDlg>();
    ASSERT_NE(navtex, nullptr) << "the started program has the window";
    navtex->show();
    navtex->move(OnScreen(*form.MainPanel).left() - navtex->width() / 2, map.top() - 20);
    const QRect before = navtex->frameGeometry();
    form.iTimers1Timer5(nullptr);
    EXPECT_EQ(navtex->frameGeometry(), before);
    navtex->hide();
}

// The network input window, shown from the sensor port settings, opens at the main window's
// lower left corner.
TEST_F(FloatingWindowKeeperTest, TheNetworkInputWindowOpensAtTheMainWindowsLowerLeftCorner)
{
    StartShown(form, true);
    networkInput.show();
    QCoreApplication::processEvents();
    const QRect main = form.frameGeometry();
    const QRect outer = networkInput.frameGeometry();
    EXPECT_EQ(outer.left(), main.left());
    EXPECT_EQ(outer.bottom(), main.bottom());
    test::KeepDayAndNight(networkInput, "Manage450Win");
    networkInput.PageControlMain->setCurrentIndex(3);  // Rejected data
    test::KeepDayAndNight(networkInput, "Manage450WinRejected");
    networkInput.hide();
    // With [Options] win95_look_enabled the program's windows paint their own frame.
    core::SetWin95LookEnabled(true);
    iec450::TManage450Win framed;
    core::SetWin95LookEnabled(false);
    framed.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(framed.frameGeometry().bottomLeft(), main.bottomLeft());
    test::KeepDayAndNight(framed, "Manage450WinFramed");
    framed.hide();
}

}  // namespace
}  // namespace korvan::mainwindow
