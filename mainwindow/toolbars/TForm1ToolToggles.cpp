// Tool-bar toggles that switch a tool or an overlay on and off: weather and radar overlays (which
// exclude each other), the query tool, the radar target buttons, the past-track and symbol tools,
// the maritime calculations and the NAVTEX window. The twin button is in step before these run.

#include <QToolButton>

#include "alerts/AlarmManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "core/AlertType.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/navtools/ForNavtex.h"
#include "mainwindow/TForm1.h"
#include "platform/win/Trace.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "mainwindow/loop/MainLoopState.h"
#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TTrackDlg.h"
#include "sentences/input/InputReading.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetSentences.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

namespace {

constexpr int32_t kFirstRadar2Number = 2000;  // target numbers of radar 2 start here
constexpr int kDataEntryFromFile = 1;         // rgDataData: copy in from a file
constexpr double kTenMinuteStepsPerDay = 144;

void SetPair(QToolButton* a, QToolButton* b, bool down)
{
    a->setChecked(down);
    b->setChecked(down);
}

// A tool window of a toggle pair: a press shows it (centred on the main window the first time)
// with its buttons down; a press that released the buttons while it is open closes it. A call
// without a button, or a press while the window is closed, presses the buttons.
bool ToolWindowWanted(QObject* sender, const QWidget* window)
{
    auto* button = qobject_cast<QToolButton*>(sender);
    return button == nullptr || button->isChecked() || window == nullptr || !window->isVisible();
}

void ShowToolWindow(QWidget* window, const QWidget& form, bool shown)
{
    if (window == nullptr) return;
    if (!shown) {
        window->hide();
        return;
    }
    if (!window->property("placed").toBool()) {
        window->setProperty("placed", true);
        window->move(form.geometry().center() - QPoint(window->width() / 2, window->height() / 2));
    }
    window->show();
    window->raise();
}

}  // namespace

void TForm1::WeatherExecute(QObject*)
{
    if (WeatherBtn->isChecked()) {
        if (RadarBtn->isChecked()) {  // the radar and weather overlays exclude each other
            SetPair(RadarBtn, RadarBtn2, false);
            RadarExecute(nullptr);
        }
        // The forecast times in the computer clock's time: the clock runs `time_zone` steps of
        // 10 minutes behind UTC.
        if (WeatherManager) WeatherManager->SetTimeOffset(-core::SettingsBlock.time_zone / kTenMinuteStepsPerDay, true);
        if (weather::TWeatherDlg2* window = weather::WeatherDlg2()) window->show();
        else win::LogError("TForm1::WeatherExecute", "the program has no weather window to show");
    } else if (weather::TWeatherDlg2* window = weather::WeatherDlg2()) {
        window->hide();
    }
}

void TForm1::QueryExecute(QObject*)
{
    if (!QueryBtn->isChecked()) {
        HideQueryWindows();
        if (auto* query = findChild<QWidget*>("QueryDlg"); query != nullptr && query->isVisible()) query->hide();
        // The calculations window's pick of an estimated position for DR goes with the tool.
        if (MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(*this)) calc->PickToolsClosed();
    }
    if (TrackBtn->isChecked()) loop::RequestFullRedraw();
}

void TForm1::HideQueryWindows()
{
    if (CM93Inspector && CM93Inspector->isVisible()) CM93Inspector->hide();
    if (const AioInspectorOfWindow* aio = AioInspectorOf(*this); aio && aio->window && aio->window->isVisible())
        aio->window->hide();
}

bool TForm1::SwitchQueryToolOff()
{
    if (!QueryBtn->isChecked()) return false;
    SetPair(QueryBtn, QueryBtn2, false);
    HideQueryWindows();
    return true;
}

void TForm1::ResetDataFunctionState()
{
    if (DataTransferFunction() != kDataDelete) return;
    rgDataData->SetItemIndex(kDataEntryFromFile);
    rgDataDataClick(rgDataData);
}

void TForm1::ArpaExecute(bool secondRadar)
{
    // The target window shows a target of the radar switched: it goes.
    targets::TArpaDlg* window = targets::ArpaDlg();
    const int32_t slot = targets::SelectedTarget;
    if (window != nullptr && window->isVisible() && sentences::IsUsedTargetSlot(slot)) {
        const bool ofRadar2 = sentences::TargetTable[size_t(slot)].Number >= kFirstRadar2Number;
        if (ofRadar2 == secondRadar) window->hide();
    }
    sentences::radarRotation = 0;  // the selected radar's next display report counts as a change
    loop::RequestFullRedraw();
}

void TForm1::Arpa1Execute(QObject*) { ArpaExecute(false); }

void TForm1::Arpa2Execute(QObject*) { ArpaExecute(true); }

void TForm1::Arpa1BtnMouseDown(QObject*, Qt::MouseButton button)
{
    sentences::RegisterOperatorActivity(0);
    if (button == Qt::RightButton) SelectRadar(true);
}

void TForm1::Arpa2BtnMouseDown(QObject*, Qt::MouseButton button)
{
    sentences::RegisterOperatorActivity(0);
    if (button == Qt::RightButton) SelectRadar(false);
}

void TForm1::TrackExecute(QObject* sender)
{
    SwitchQueryToolOff();
    const bool shown = ToolWindowWanted(sender, TrackDlg);
    SetPair(TrackBtn, TrackBtn2, shown);
    // The past tracks window's delete and cut tools end.
    if (ChartClicks != nullptr) {
        chartmanager::clicks::ChartClickState& s = ChartClicks->State;
        if (s.ObjectDeleteMode == chartmanager::clicks::kDeleteTracks) s.ObjectDeleteMode = chartmanager::clicks::kDeleteNone;
        s.TrackCutMode = false;
    }
    if (MarinerObjects* mariners = MarinerObjectStore()) mariners->store.links.TrackDeleteNotice = false;
    core::SettingsBlock.track_btn_down = shown ? 1 : 0;
    ShowToolWindow(TrackDlg, *this, shown);
    loop::RequestFullRedraw();
    UpdateDataCopyOptions();
}

void TForm1::SymbolExecute(QObject* sender)
{
    // An open symbol or line bar finishes first.
    if (!SymbBar->isHidden()) {
        btnSyOk->setChecked(true);
        SyOkExecute(nullptr);
    }
    if (!LineBar->isHidden()) {
        btnLiOk->setChecked(true);
        LiOkExecute(nullptr);
    }
    MarinerObjects* mariners = MarinerObjectStore();
    if (mariners != nullptr && mariners->objectList) mariners->objectList->hide();
    ResetDataFunctionState();
    if (ChartClicks != nullptr) {
        ChartClicks->State.ObjectSelectKind = chartmanager::clicks::kSelectNone;
        ChartClicks->State.EditToolActive = false;
    }
    SwitchQueryToolOff();
    // The mariner objects window, made with the object store.
    QWidget* window = findChild<QWidget*>("SymbDlg");
    const bool shown = ToolWindowWanted(sender, window);
    SetPair(SymbolBtn, SymbolBtn2, shown);
    core::SettingsBlock.symb_btn_down = shown ? 1 : 0;
    ShowToolWindow(window, *this, shown);
    loop::RequestFullRedraw();
    UpdateDataCopyOptions();
}

void TForm1::CalcBtnClick(QObject* sender)
{
    auto* button = qobject_cast<QToolButton*>(sender);
    MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(*this);
    if (calc != nullptr) calc->CalcBtnClick(button != nullptr ? button->isChecked() : CalcBtn->isChecked());
}

void TForm1::NavtexBtnClick(QObject*)
{
    NavtexWindowWanted = NavtexBtn->isChecked();
    if (NavtexWindow* navtex = NavtexWindowOf(*this)) navtex->ButtonChanged(NavtexWindowWanted);
}

}  // namespace korvan::mainwindow
