// The reset of the whole screen (the Std button's right press, a key command, the user
// settings window): every secondary window closed, the check and tool panels hidden, the side
// panel and tool bar back, the overlays off, an open edit finished, the supplementary layers
// back to their stored choices and the chart north up.

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include <exception>

#include "mainwindow/links/navtools/ForAisList.h"
#include "mainwindow/chartsettings/LayersWindowRefresh.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/clicks/CheckRange.h"
#include "chartview/MapView.h"
#include "mainwindow/messages/ADPManager.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/navtools/ForNavtex.h"
#include "mainwindow/links/navtools/ForPiracy.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/TForm1.h"
#include "tides/windows/TTotalTideWin.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "navtools/aislist/TAisListDlg.h"
#include "navtools/brglist/TBrgList.h"
#include "navtools/docking/TDockingForm.h"
#include "navtools/marcalc/TMarCalc.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "navtools/layers/TPiracyInfo.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TDlgFileEdit.h"
#include "objects/windows/TListDlg.h"
#include "objects/windows/TPositionDlg.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TSarDlg.h"
#include "objects/windows/TSymbDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"
#include "replay/window/TReplayDlg.h"
#include "reports/windows/TScreenDlg.h"
#include "sensorinputs/TSetupPort.h"
#include "targets/TAisDbDlg.h"
#include "targets/TAisObjectSelDlg.h"
#include "targets/TArpaDlg.h"
#include "targets/radar/window/TRadarDlg.h"
#include "weather/window/TWeatherDlg2.h"
#include "aio/inspector/NavtorAIOInspectorUnit.h"

namespace korvan::mainwindow {

namespace {

constexpr int kNorthUpItem = 0;  // of DispMode

bool Shown(const QWidget* w) { return w != nullptr && !w->isHidden(); }

}  // namespace

std::vector<QWidget*> TForm1::SecondaryWindows() const
{
    // In the order they are closed. The program has no chart catalogue window; the piracy
    // information window goes after the ADMIRALTY windows.
    std::vector<QWidget*> windows{ProgramWindow<targets::TAisDbDlg>(),
                                  AlarmDlg,
                                  AlarmList,
                                  ProgramWindow<autopilot::TAPForm>(),
                                  targets::ArpaDlg(),
                                  CM93Inspector.get()};
    if (const AioInspectorOfWindow* aio = AioInspectorOf(*this)) windows.push_back(aio->window.get());
    windows.push_back(ProgramWindow<objects::TDlgFileEdit>());
    if (const DockingDisplay* docking = DockingOf(*this)) windows.push_back(&docking->Form());
    if (root_) windows.push_back(root_->ChartLegends().legend.get());
    for (QWidget* w : std::initializer_list<QWidget*>{
             ProgramWindow<objects::TDbObjWindow>(), ProgramWindow<objects::TListDlg>(),
             ProgramWindow<navtools::TMarCalc>(), ProgramWindow<objects::TPositionDlg>(),
             ProgramWindow<objects::TQueryDlg>(), RadarDlg, ProgramWindow<replay::TReplayDlg>(),
             ProgramWindow<objects::TSarDlg>(), sensorinputs::SetupPort(), ProgramWindow<objects::TSymbDlg>(),
             tides::windows::TotalTideWin(), TrackDlg, WpDlg.get()})
        windows.push_back(w);
    if (root_ && root_->AisList()) windows.push_back(root_->AisList()->Dialog());
    windows.push_back(BearingListOf(*this));
    if (root_) windows.push_back(root_->ChartLegends().zocDlg.get());
    windows.push_back(ProgramWindow<reports::TScreenDlg>());
    return windows;
}

void TForm1::HideSecondaryWindows()
{
    try {
        for (QWidget* w : SecondaryWindows())
            if (Shown(w)) w->hide();
        TheADPManager.HideAll();
        if (const PiracyWindow* piracy = PiracyWindowOf(*this); piracy && Shown(piracy->Dialog())) piracy->Dialog()->hide();
        if (const NavtexWindow* navtex = NavtexWindowOf(*this); navtex && Shown(navtex->Dialog())) navtex->Dialog()->hide();
        if (weather::TWeatherDlg2* weatherWindow = weather::WeatherDlg2(); Shown(weatherWindow)) weatherWindow->hide();
        if (root_ && Shown(root_->ChartLegends().viewGroups.get())) root_->ChartLegends().viewGroups->hide();
    } catch (const std::exception& e) {
        win::LogError("TForm1::HideSecondaryWindows", e.what());
    }
}

void TForm1::FinishOpenEdit()
{
    // The first press of a bar's finish button ends the edit under way, the second closes the bar.
    const bool editing = ChartClicks != nullptr && ChartClicks->State.EditToolActive;
    const auto finish = [this, editing](void (TForm1::*ok)(QObject*)) {
        (this->*ok)(nullptr);
        if (editing) (this->*ok)(nullptr);
    };
    if (Shown(RouteBar)) finish(&TForm1::RtOkExecute);
    else if (Shown(SymbBar)) finish(&TForm1::SyOkExecute);
    else if (Shown(LineBar)) finish(&TForm1::LiOkExecute);
}

void TForm1::ResetDisplay(QObject*)
{
    if (MainView == nullptr) return;
    MainView->BeginUpdate();
    try {
        // 1. Every window closed, the check panel and its two chart ends forgotten.
        pnScroll->hide();
        HideSecondaryWindows();
        pnChkWp->hide();
        if (tides::windows::TTotalTideWin* tides = tides::windows::TotalTideWin()) tides->ClearSelectedSafeWindow();
        if (ChkWp != nullptr) ChkWp->FromPoint = ChkWp->ToPoint = chartmanager::clicks::kCheckEndNone;
        // 2. The curved EBL off; the tool panels and the NAVTEX window hidden.
        if (ckCEBL != nullptr && ckCEBL->isChecked()) {
            ckCEBL->setChecked(false);
            ckCEBLClick(ckCEBL);
        }
        for (vcl::Panel* panel : {BVPanel, CEBLPanel, F1Panel})
            if (panel != nullptr) panel->hide();
        NavtexWindowWanted = false;
        // 3. The side panel and the tool bar.
        ckHideX->setChecked(false);  // its handler shows MainPanel
        MainPanel->show();
        ckHide->setChecked(false);   // and this one the tool bar
        (VerticalToolBarMode() ? static_cast<QWidget*>(ToolBar2) : ToolBar1)->show();
        // 4. The radar overlay off.
        if (RadarBtn->isChecked()) {
            RadarBtn->setChecked(false);
            RadarBtn2->setChecked(false);
            RadarExecute(nullptr);
        }
        // 5. The target choices closed, the target layers and NAVTEX up, the AIS targets off.
        for (QWidget* w : std::initializer_list<QWidget*>{ProgramWindow<chartmanager::TDngHighlightDlg>(),
                                                          ProgramWindow<targets::TAisObjectSelDlg>()})
            if (Shown(w)) w->hide();
        for (QToolButton* b : {AisBtn, AisBtn2, Arpa1Btn, Arpa1Btn2, Arpa2Btn, Arpa2Btn2, NavtexBtn, NavtexBtn2})
            b->setChecked(false);
        AisExecute(nullptr);
        // 6. An open edit finished as its bar's finish button would, the bar closed.
        FinishOpenEdit();
        // 7. The symbol and line bars, the mariner objects and past tracks windows closed, their
        // buttons up, the past-track selection cleared.
        if (auto* symbols = ProgramWindow<objects::TSymbDlg>()) symbols->btnHideClick();
        if (TrackDlg != nullptr) TrackDlg->btnHideClick();
        // 8. The supplementary layers of every database back to their stored choices.
        if (ChartManager) {
            for (int32_t i = 0; i < ChartManager->GetDatabaseCount(); ++i) {
                std::string name, shown;
                if (ChartManager->GetDatabaseName(i, name, shown)) ChartManager->LoadSupplementaryDisplayGroups(name);
            }
        }
        RefreshShownLayersWindow(*this);
        // 9. North up.
        if (DispMode->currentIndex() != kNorthUpItem) {
            DispMode->setCurrentIndex(kNorthUpItem);
            DispModeChange(DispMode);  // the twin, rotation 0, radar orientation and centring off
        }
        // 10.
        LayoutPanels();
    } catch (const std::exception& e) {
        win::LogError("TForm1::ResetDisplay", e.what());
    }
    MainView->EndUpdate();
}

}  // namespace korvan::mainwindow
