// Tool-bar toggles that switch a tool or an overlay on and off: weather and radar overlays (which
// exclude each other), the query tool, the radar target buttons, the past-track and symbol tools,
// the maritime calculations and the NAVTEX window. The twin button is in step before these run.

#include <QToolButton>

#include <array>

#include "alerts/AlarmManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "core/AlertType.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/ForNavtex.h"
#include "mainwindow/CompositionRoot.h"
#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TTrackDlg.h"
#include "sentences/input/InputReading.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"

namespace korvan::mainwindow {

namespace {

constexpr int32_t kFirstRadar2Number = 2000;  // target numbers of radar 2 start here

void SetPair(QToolButton* a, QToolButton* b, bool down)
{
    a->setChecked(down);
    b->setChecked(down);
}

using ButtonPair = std::array<QToolButton*, 2>;

// A tool that takes the chart clicks: the query tool is released (true when it was on) and the
// tool's pair put down.
bool TakeOverFromQueryTool(const ButtonPair& query, const ButtonPair& tool)
{
    const bool queryWasOn = query[0]->isChecked();
    if (queryWasOn) SetPair(query[0], query[1], false);
    SetPair(tool[0], tool[1], true);
    return queryWasOn;
}

}  // namespace

void TForm1::WeatherExecute(QObject*)
{
    if (WeatherBtn->isChecked()) {
        if (RadarBtn->isChecked()) {  // the radar and weather overlays exclude each other
            SetPair(RadarBtn, RadarBtn2, false);
            RadarExecute(nullptr);
        }
        toolToggleNotes_.Note("the weather window");
    }
}

void TForm1::QueryExecute(QObject*)
{
    if (!QueryBtn->isChecked()) HideQueryWindows();
    if (TrackBtn->isChecked()) loop::RequestFullRedraw();
}

void TForm1::HideQueryWindows()
{
    if (CM93Inspector && CM93Inspector->isVisible()) CM93Inspector->hide();
    if (auto* query = findChild<QWidget*>("QueryDlg"); query != nullptr && query->isVisible()) query->hide();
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
    loop::RequestFullRedraw();
}

void TForm1::Arpa1Execute(QObject*) { ArpaExecute(false); }

void TForm1::Arpa2Execute(QObject*) { ArpaExecute(true); }

void TForm1::ArpaBtnMouseDown(QObject* sender, Qt::MouseButton button)
{
    sentences::RegisterOperatorActivity(0);
    if (button != Qt::RightButton) return;
    SelectRadar(sender == Arpa1Btn || sender == Arpa1Btn2);
}

void TForm1::TrackExecute(QObject* sender)
{
    if (TakeOverFromQueryTool({QueryBtn, QueryBtn2}, {TrackBtn, TrackBtn2})) HideQueryWindows();
    // The past tracks window's delete and cut tools end.
    if (ChartClicks != nullptr) {
        chartmanager::clicks::ChartClickState& s = ChartClicks->State;
        if (s.ObjectDeleteMode == chartmanager::clicks::kDeleteTracks) s.ObjectDeleteMode = chartmanager::clicks::kDeleteNone;
        s.TrackCutMode = false;
    }
    if (MarinerObjects* mariners = MarinerObjectStore()) mariners->store.links.trackDeleteNotice = false;
    auto* button = qobject_cast<QToolButton*>(sender);
    core::SettingsBlock.track_btn_down = button && button->isChecked() ? 1 : 0;
    if (TrackDlg && button && button->isChecked()) TrackDlg->show();
    loop::RequestFullRedraw();
}

void TForm1::SymbolExecute(QObject* sender)
{
    if (TakeOverFromQueryTool({QueryBtn, QueryBtn2}, {SymbolBtn, SymbolBtn2})) HideQueryWindows();
    auto* button = qobject_cast<QToolButton*>(sender);
    core::SettingsBlock.symb_btn_down = button && button->isChecked() ? 1 : 0;
    // The mariner objects window, made with the object store.
    if (auto* window = findChild<QWidget*>("SymbDlg"); window && button && button->isChecked()) window->show();
    loop::RequestFullRedraw();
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
