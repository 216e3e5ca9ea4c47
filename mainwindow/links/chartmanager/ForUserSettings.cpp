/*
 * Moves user settings between the places that store them and the main window's controls. A setting
 * is addressed by section and key: a key row says where it is kept, the user settings table says
 * whether callers see it as a bool, an integer or a double, and the control table says what the
 * window does after a change. A new value is stored first, and the control action then gets the
 * value read back from the store. The same class carries out the steps of a settings load and of
 * the default reset, which share the helpers that finish edits, drop the selected target and close
 * the pick tools.
 */
#include "mainwindow/links/chartmanager/ForUserSettings.h"

#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/navtools/ForMarCalc.h"

#include "mainwindow/root/CompositionRoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/clicks/ChartClickState.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Setupdate.h"
#include "chartmanager/keys/MainKeyCommands.h"
#include "chartmanager/keys/MainWindowForKeys.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/IniKeyTable.h"
#include "core/settings/MainIni.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/chartmanager/ForDangerHighlight.h"
#include "mainwindow/links/chartmanager/ForDisplaySettings.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/toolbars/TDefaultsWin.h"
#include "mainwindow/TForm1.h"
#include "overlay/OverlayPainter.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/form/PaintBox.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TSymbDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Trace.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sensorinputs/TSetupPort.h"
#include "targets/TAisObjectSelDlg.h"
#include "targets/TargetSelection.h"

namespace korvan::mainwindow {

namespace {

// Hides the program's window of class `Window` while it shows.
template <class Window>
void HideProgramWindow()
{
    // A null answer or a window already hidden needs nothing, so a step can name a window without
    // knowing whether it is open.
    if (Window* window = ProgramWindow<Window>(); window != nullptr && window->isVisible()) window->hide();
}

// The shown chart loading window: a job running on its processing page is stopped as its Stop
// button stops it; the window on any other page is hidden; a finished job's page stays.
void CloseChartLoadingWindow(TForm1& form)
{
    chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(form);
    if (loading == nullptr || !loading->isVisible()) return;
    // The enabled Stop button is the sign of a running job. With the button disabled neither
    // branch acts, which is how a finished job's page stays on the screen.
    if (loading->PageControlMain->currentWidget() != loading->TabProcessing) loading->hide();
    else if (loading->ButtonProcessingStop->isEnabled()) loading->ButtonProcessingStopClick();
}

using chartmanager::UserValue;
using chartmanager::UserValueForm;

constexpr int32_t kPresentationInt1 = 1;
constexpr int32_t kMonitorBrightnessOfDay = 2;  // + 0 day, 1 dusk, 2 night

// Byte offset of a field in the settings block. The offset carries no type, so the Store kind
// given beside it in a row has to match the field's width and sign.
#define BLK(field) offsetof(core::SettingsBlock_typ, field)

core::IniKey BBool(const char* k, std::size_t off) { return core::BlockKey(k, core::IniType::Bool, core::Store::BlockBool, off); }
// Takes the store kind from the caller because the integer fields differ in width: t2r_ud is
// BlockI16, nt_sel_type BlockI32 and dispmode BlockI8.
core::IniKey BInt(const char* k, core::Store store, std::size_t off) { return core::BlockKey(k, core::IniType::Int, store, off); }

// Settings that the settings file does not hold under these keys: the danger highlight words of
// the highlight dialog and the settings block's own fields.
const std::vector<core::IniSection>& OwnRows()
{
    using core::Store;
    // Built on the first call and kept until the program ends, so the row pointers that RowIn
    // takes from it stay valid.
    static const std::vector<core::IniSection> sections{
        {"MenuSetup",
         {
             core::GlobalKey("agnd_highlight", core::IniType::Int, Store::Int, &chartmanager::AgndHighlightFlags),
             core::GlobalKey("route_highlight", core::IniType::Int, Store::Int, &chartmanager::RouteHighlightFlags),
             core::GlobalKey("route_highlight_always", core::IniType::Bool, Store::Bool,
                             &core::IniGlobals.route_highlight_always),
         }},
        {"DtaExtras",
         {
             BBool("trk_sel_fixed", BLK(trk_sel_fixed)),
             BBool("trk_show_namedate", BLK(trk_show_namedate)),
             BBool("trk_show_mark", BLK(trk_show_mark)),
             BBool("trk_show_visible2", BLK(trk_show_visible2)),
             BBool("trk_show_long2", BLK(trk_show_long2)),
             BBool("trk_show_mark2", BLK(trk_show_mark2)),
             BBool("track2route", BLK(track2route)),
             BInt("trk_show_timestep", Store::BlockI16, BLK(trk_show_timestep)),
             BInt("trk_show_timestep2", Store::BlockI16, BLK(trk_show_timestep2)),
             BInt("t2r_ud", Store::BlockI16, BLK(t2r_ud)),
             BBool("nt_all", BLK(nt_all)),
             BBool("nt_66", BLK(nt_66)),
             BInt("nt_sel_type", Store::BlockI32, BLK(nt_sel_type)),
             BBool("track_btn_down", BLK(track_btn_down)),
             BBool("symb_btn_down", BLK(symb_btn_down)),
             BBool("ais_btn_down", BLK(ais_btn_down)),
             BBool("arpa1_btn_down", BLK(arpa1_btn_down)),
             BBool("arpa2_btn_down", BLK(arpa2_btn_down)),
             BInt("F1_sel", Store::BlockU8, BLK(F1_sel)),
             BInt("F2_sel", Store::BlockU8, BLK(F2_sel)),
             BInt("dispmode", Store::BlockI8, BLK(dispmode)),
         }},
    };
    return sections;
}

// Returns the first row with exactly this key, or null. Rows with a non-zero count are passed
// over, since the callers here read and store a single value at index 0.
const core::IniKey* RowIn(const core::IniSection& section, std::string_view key)
{
    // The null test has to come first: comparing a string_view with a null character pointer is
    // undefined.
    for (const auto& row : section.keys)
        if (row.key != nullptr && row.count == 0 && key == row.key) return &row;
    return nullptr;
}

// The row that keeps a user setting: the program's own rows first, then the settings file's.
const core::IniKey& RowOf(const std::string& section, const std::string& key)
{
    // A section found here but without the key is no failure; the search goes on in the settings
    // file's section of the same name.
    for (const auto& own : OwnRows())
        if (section == own.name)
            if (const core::IniKey* row = RowIn(own, key)) return *row;
    if (const core::IniKey* row = RowIn(core::MainIniSection(section), key)) return *row;
    // Throwing here means that ApplySetting fails before it has stored anything, because the row
    // is looked up while the arguments of StoreValue are still being worked out.
    throw std::invalid_argument("no setting is kept under " + section + "/" + key);
}

// The form is taken from the user settings table because the stored value cannot tell it: ToIni
// writes a bool as the integer 0 or 1, which looks the same as a number.
UserValueForm FormOf(const std::string& section, const std::string& key)
{
    // A row with an empty key is skipped before the comparison and so matches nothing.
    for (const auto& row : chartmanager::UserSettingsRows())
        if (*row.key && section == row.section && key == row.key) return row.form;
    throw std::invalid_argument(section + "/" + key + " is no user setting");
}

// An int32 is widened to 64 bits and a bool becomes 0 or 1. What is left must be a double, as
// std::get throws for another alternative.
core::IniValue ToIni(const UserValue& v)
{
    if (const auto* i = std::get_if<int32_t>(&v)) return int64_t{*i};
    if (const auto* b = std::get_if<bool>(&v)) return int64_t{*b ? 1 : 0};
    return std::get<double>(v);
}

// Brings a stored value into the form its setting is listed with. A stored 2 read as Bool gives
// true, 2.7 read as Int gives 2, and 3 read as Float gives 3.0.
UserValue FromIni(const core::IniValue& v, UserValueForm form)
{
    // The integer view is worked out first and serves all three forms. A double is cut toward
    // zero, so 0.5 read as Bool gives false; a value that is neither integer nor double counts as
    // 0.
    const int64_t i = std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v)
                      : std::holds_alternative<double>(v) ? static_cast<int64_t>(std::get<double>(v))
                                                          : 0;
    switch (form) {
    case UserValueForm::Bool: return i != 0;
    case UserValueForm::Float:
        // A stored double is passed on whole here; going through the integer view would lose its
        // fraction.
        return std::holds_alternative<double>(v) ? std::get<double>(v) : static_cast<double>(i);
    case UserValueForm::Int: break;
    }
    return static_cast<int32_t>(i);
}

int32_t Int(const UserValue& v)
{
    if (const auto* i = std::get_if<int32_t>(&v)) return *i;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return static_cast<int32_t>(std::get<double>(v));
}

// Goes through Int, so a double strictly between -1 and 1 counts as off.
bool On(const UserValue& v) { return Int(v) != 0; }

// Setting a control from code: a check box or slider runs its own handler when its state
// changes; a combo box index, an up-down position or a button's down state runs none.
void Check(QCheckBox* box, bool on)
{
    // An unchanged box returns before the signal, so its click handler does not run. Table rows
    // that need the handler in every case call it themselves after Check.
    if (box == nullptr || box->isChecked() == on) return;
    box->setChecked(on);
    // QCheckBox::setChecked emits toggled but not clicked, so the click has to be sent by hand for
    // the handlers connected to it.
    emit box->clicked(on);
}
// Sets the box and runs its click handler whether or not its state changed.
void CheckAndClick(QCheckBox* box, bool on)
{
    if (box == nullptr) return;
    Check(box, on);
    emit box->clicked(box->isChecked());
}
void Index(QComboBox* box, int index)
{
    // Only moves the selection. Rows whose setting needs more than that call the box's change
    // handler afterwards.
    if (box != nullptr) box->setCurrentIndex(index);
}
void Slide(QSlider* slider, int position)
{
    // QSlider limits the position to its own range and signals only a real change, so a stored
    // value beyond an end lands on that end.
    if (slider != nullptr) slider->setValue(position);
}
// Gives both buttons of a pair the same state; either of them may be null.
void Down(QToolButton* a, QToolButton* b, bool down)
{
    for (QToolButton* button : {a, b}) {
        if (button == nullptr) continue;
        // Without the blocker setChecked would emit toggled. It lasts for one pass of the loop, so
        // a button's signals come back right after its own change.
        const QSignalBlocker quiet(button);
        button->setChecked(down);
    }
}

// The class B distances in the order of cmbClassBRange.
constexpr std::array<int32_t, 8> kClassBRanges{1, 3, 6, 12, 20, 30, 40, 50};

// The AIS object types window shows the filters afresh while it is visible.
void RefreshAisObjectChecks()
{
    targets::TAisObjectSelDlg* window = targets::AisObjectSelDlg();
    if (window != nullptr && window->isVisible()) window->UpdateChecks();
}

using Apply = void (*)(TForm1&, const UserValue&);
// The action is a plain function pointer, so a lambda in the table cannot capture and works only
// from the form, the value and global state.
struct ControlRow {
    const char* key;
    Apply apply;
};

// What a stored value does to the main window, by its key.
const std::unordered_map<std::string_view, Apply>& Controls()
{
    // The map is built once and looks up by key alone, without the section: two settings with the
    // same key in different sections would run the same action. Its keys are views of string
    // literals and need no copies.
    static const std::unordered_map<std::string_view, Apply> table = [] {
        static const ControlRow rows[] = {
            {"ais_active", [](TForm1& f, const UserValue& v) { Index(f.cmbAisActive, Int(v)); }},
            {"language", [](TForm1& f, const UserValue& v) { Index(f.cmbLanguage, Int(v)); f.cmbLanguageChange(nullptr); }},
            {"hints", [](TForm1& f, const UserValue& v) { Check(f.ckHints, On(v)); f.ckHintsClick(nullptr); }},
            {"user_res",
             [](TForm1& f, const UserValue& v) {
                 // The handler is taken out while the position is set and put back afterwards, so
                 // this move does not run OnChangingEx. The exchange leaves null in its place for
                 // that time.
                 if (f.udXfact != nullptr) {
                     auto changing = std::exchange(f.udXfact->OnChangingEx, nullptr);
                     f.udXfact->SetPosition(Int(v));
                     f.udXfact->OnChangingEx = std::move(changing);
                 }
                 // The stored number counts tenths: 15 is shown as x1.5.
                 if (f.edXfact != nullptr) f.edXfact->setText(QString::asprintf("x%.1f", Int(v) * 0.1));
             }},
            {"boat_off", [](TForm1& f, const UserValue& v) { Slide(f.tbBoatOff, Int(v)); }},
            {"boat_sens", [](TForm1& f, const UserValue& v) { Slide(f.tbBoatSens, Int(v)); }},
            {"boat_vector", [](TForm1& f, const UserValue& v) { Index(f.cbBoatVector, Int(v)); f.cbBoatVectorChange(nullptr); }},
            {"shipsign", [](TForm1& f, const UserValue& v) { Check(f.ckShipsign, On(v)); }},
            {"shipoutline", [](TForm1& f, const UserValue& v) { Check(f.ckShipoutline, On(v)); }},
            {"curved_vector", [](TForm1& f, const UserValue& v) { Check(f.ckCurvedVector, On(v)); }},
            {"long_heading_line", [](TForm1& f, const UserValue& v) { Check(f.ckLongHeadLine, On(v)); }},
            {"ais_range", [](TForm1& f, const UserValue& v) { Index(f.cmbAisRange, Int(v)); f.cmbAisRangeChange(nullptr); }},
            {"ais_sleep_filter", [](TForm1& f, const UserValue& v) { Check(f.ckHideSleepAis, On(v)); f.cmbAisActiveChange(nullptr); }},
            {"ais_track", [](TForm1& f, const UserValue& v) { Index(f.cmbAisTrack, Int(v)); f.cmbAisTrackChange(nullptr); }},
            {"ais_lost", [](TForm1& f, const UserValue& v) { Index(f.cmbAisLost, Int(v)); f.cmbAisLostChange(nullptr); }},
            {"ais_lost_alarm", [](TForm1& f, const UserValue& v) { Check(f.ckLostAlarm, On(v)); }},
            {"targets_sleep_classb_range",
             [](TForm1& f, const UserValue& v) {
                 // The box holds positions, not distances: a stored 12 is the fourth entry and
                 // selects index 3. A distance that is not in the list leaves the selection alone,
                 // but the change handler still runs.
                 const auto* at = std::find(kClassBRanges.begin(), kClassBRanges.end(), Int(v));
                 if (at != kClassBRanges.end()) Index(f.cmbClassBRange, int(at - kClassBRanges.begin()));
                 f.cmbClassBRangeChange(nullptr);
             }},
            {"ais_hideB", [](TForm1& f, const UserValue& v) { Check(f.ckAisClassB, On(v)); }},
            {"targets_show_sarair", [](TForm1&, const UserValue&) { RefreshAisObjectChecks(); }},  // the reset sets it last
            {"targets_show_messages", [](TForm1&, const UserValue&) { RefreshAisObjectChecks(); }},
            {"targets_show_name", [](TForm1& f, const UserValue& v) { Check(f.ckTargetNames, On(v)); }},
            {"targets_show_relcrs", [](TForm1& f, const UserValue& v) { CheckAndClick(f.ckAisRelCrs, On(v)); }},
            {"ais_show_cpa",
             [](TForm1& f, const UserValue& v) { Index(f.cmbCpaPos, core::IniGlobals.targets_cpa_pos_all ? 2 : On(v) ? 1 : 0); }},
            {"rt_activate", [](TForm1& f, const UserValue& v) { Check(f.ckRouteActivate, On(v)); }},
            {"safe_fwd", [](TForm1& f, const UserValue& v) { Index(f.cbFwd, Int(v)); f.cbFwdChange(nullptr); }},
            {"safe_sector", [](TForm1& f, const UserValue& v) { Index(f.cbSector, Int(v)); f.cbSectorChange(nullptr); }},
            {"auto_safe_haz", [](TForm1& f, const UserValue& v) { Check(f.ckSafeHazards, On(v)); }},
            {"alarm_wp", [](TForm1& f, const UserValue& v) { Check(f.ckAlarmWp, On(v)); }},
            {"ag_world", [](TForm1& f, const UserValue& v) { Check(f.ckWorldCheck, On(v)); }},
            {"wheel_zoom", [](TForm1& f, const UserValue& v) { Check(f.ckScrollWheel, On(v)); }},
            {"warning_special", [](TForm1& f, const UserValue& v) { Check(f.ckSpesAreWarn, On(v)); f.ckSpesAreWarnClick(nullptr); }},
            {"warning_navhazards", [](TForm1& f, const UserValue& v) { Check(f.ckNavHazWarn, On(v)); f.ckNavHazWarnClick(nullptr); }},
            {"wp_eta_curr", [](TForm1& f, const UserValue&) { btnWpSpdClick(f, nullptr); }},
            {"warning_repeat_60s", [](TForm1& f, const UserValue& v) { Check(f.ckShortWarnInterval, On(v)); }},
            {"show_ass_tgt_as_ais", [](TForm1& f, const UserValue& v) { Check(f.ckAssRadarShow, On(v)); }},
            {"track_btn_down", [](TForm1& f, const UserValue& v) { Down(f.TrackBtn, f.TrackBtn2, On(v)); }},
            {"symb_btn_down", [](TForm1& f, const UserValue& v) { Down(f.SymbolBtn, f.SymbolBtn2, On(v)); }},
            {"ais_btn_down", [](TForm1& f, const UserValue& v) { Down(f.AisBtn, f.AisBtn2, On(v)); }},
            {"arpa1_btn_down", [](TForm1& f, const UserValue& v) { Down(f.Arpa1Btn, f.Arpa1Btn2, On(v)); }},
            {"arpa2_btn_down", [](TForm1& f, const UserValue& v) { Down(f.Arpa2Btn, f.Arpa2Btn2, On(v)); }},
            {"F1_sel", [](TForm1& f, const UserValue& v) { if (f.rbF1 && f.rbF1->isChecked()) Index(f.cbF1F2, Int(v)); }},
            {"F2_sel", [](TForm1& f, const UserValue& v) { if (f.rbF2 && f.rbF2->isChecked()) Index(f.cbF1F2, Int(v)); }},
            {"dispmode",
             [](TForm1& f, const UserValue& v) {
                 // Both boxes get the index before the single handler call, so the handler finds
                 // them in agreement whichever one it reads.
                 Index(f.DispMode, Int(v));
                 Index(f.DispMode2, Int(v));
                 f.DispModeChange(nullptr);
             }},
        };
        std::unordered_map<std::string_view, Apply> map;
        // emplace keeps the entry already present, so of two rows with the same key the first one
        // counts.
        for (const auto& row : rows) map.emplace(row.key, row.apply);
        return map;
    }();
    return table;
}

// The fix quality of the position in use.
int OwnPositionQuality(TForm1& form) { return form.MainLoopWork().ownShip.PositionQuality(); }

}  // namespace

// The defaults window receives this object while it is still being constructed. window_ is the
// last member declared, so the references before it are already bound by then. The objects passed
// by reference have to outlive this one.
MainWindowForUserSettings::MainWindowForUserSettings(TForm1& form, const core::ProgramForSettings& settings,
                                                     WindowForDisplaySettings& display, DangerHighlightOfWindow& highlight,
                                                     chartmanager::keys::MainKeyCommands& keys,
                                                     chartmanager::keys::MainWindowForKeys& forKeys)
    : form_(form), settings_(settings), display_(display), highlight_(highlight), keys_(keys), forKeys_(forKeys),
      window_(std::make_unique<TDefaultsWin>(form, *this))
{
}

// Defined here because destroying the unique_ptr needs the complete TDefaultsWin, which the header
// only declares.
MainWindowForUserSettings::~MainWindowForUserSettings() = default;

UserValue MainWindowForUserSettings::SettingValue(const std::string& section, const std::string& key) const
{
    // Index 0 is enough because RowIn returns only rows without a count. Both lookups throw
    // std::invalid_argument for a pair they do not know.
    return FromIni(core::CurrentValue(RowOf(section, key), 0, settings_, section), FormOf(section, key));
}

// Stores the value and then lets the main window follow it.
void MainWindowForUserSettings::ApplySetting(const std::string& section, const std::string& key, const UserValue& value)
{
    core::StoreValue(RowOf(section, key), 0, settings_, section, ToIni(value));
    // The action gets the value as the store gives it back, not the argument, so the control shows
    // what was really kept after conversion to the field's type. A key without an entry in the
    // table is stored and nothing more.
    if (const auto it = Controls().find(key); it != Controls().end()) it->second(form_, SettingValue(section, key));
}

void MainWindowForUserSettings::RefreshDangerHighlight() { RefreshRouteDangerHighlight(form_); }

void MainWindowForUserSettings::ClearSelectedTarget()
{
    // The selection is dropped even when there is no main view; only the highlight needs one.
    targets::SelectedTarget = -1;
    if (form_.MainView) form_.MainView->HighlightObjectByGuid("", true);
}


// A route being drawn or edited is finished; otherwise a line or area being drawn or edited.
void MainWindowForUserSettings::FinishOpenEdit()
{
    // States above kRouteSelected count as drawing or editing. While a route is in such a state
    // the line tool is not looked at, so one call finishes at most one of the two.
    if (core::ActiveRoute != nullptr && core::ActiveRoute->state > chartmanager::clicks::kRouteSelected)
        form_.RtOkExecute(nullptr);
    else if (form_.ChartClicks != nullptr && form_.ChartClicks->State.LineEditMode != chartmanager::clicks::kLineIdle)
        form_.LiOkExecute(nullptr);
}

// Route 1 takes the route last selected as route 1 again, in the direction it was taken in,
// read from the object store.
void MainWindowForUserSettings::RestoreRoute1()
{
    // Down blocks the buttons' signals, so pressing them here starts no route action of its own.
    Down(form_.RouteBtn, form_.RouteBtn2, true);
    core::R_typ& route = core::PrimaryRoute;
    // The id and the pending mark are written before the load, because ReloadFromStore is handed
    // this same record.
    route.routeId = core::IniGlobals.last_sel_r1_route;
    route.loadPending = 1;
    // The direction it was last taken in, for the editing tools as for the load.
    const bool forward = core::IniGlobals.last_sel_r1_wptour;
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.RouteForward = forward;
    if (!ReloadFromStore(form_, route, forward)) {
        win::LogError("MainWindowForUserSettings::RestoreRoute1",
                      "route " + std::to_string(route.routeId) + " is not in the object store; route 1 stays empty");
        // Going back to id 0 marks route 1 as empty again, so a later reset passes the test in
        // RunDefaultStep and tries once more.
        route.routeId = 0;
        route.loadPending = 0;
        return;
    }
    // Only an idle route is raised to selected; another state that the record has after the load
    // is kept.
    if (route.state == chartmanager::clicks::kRouteIdle) route.state = chartmanager::clicks::kRouteSelected;
    if (form_.WpDlg) form_.WpDlg->UpdateRoute(true);
    // Comes last, so the repaint sees the loaded route in its final state.
    form_.PaintOverlay(false);
}

void MainWindowForUserSettings::ClosePickTools()
{
    // The query button decides whether there is anything to close: while it is up, none of the
    // windows below is touched.
    if (form_.QueryBtn == nullptr || !form_.QueryBtn->isChecked()) return;
    Down(form_.QueryBtn, form_.QueryBtn2, false);
    HideProgramWindow<chartmanager::TCM93Inspector>();
    // The inspector's link can exist without a window, so both are tested.
    if (AioInspectorOfWindow* aio = AioInspectorOf(form_); aio != nullptr && aio->window) aio->window->hide();
    HideProgramWindow<objects::TQueryDlg>();
    if (MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_)) calc->PickToolsClosed();
}

void MainWindowForUserSettings::RunStep(chartmanager::UserLoadStep step)
{
    using chartmanager::UserLoadStep;
    switch (step) {
    case UserLoadStep::DangerHighlightRefresh:
        // The dialog's controls and the alarm results are refreshed only while they can be seen;
        // the highlight on the main view is refreshed in every case.
        if (highlight_.Dialog().isVisible()) highlight_.Dialog().UpdateControls();
        if (highlight_.AlarmDlgVisible()) highlight_.RefreshAlarmResults();
        RefreshDangerHighlight();
        break;
    case UserLoadStep::HideSymbolDialog: HideProgramWindow<objects::TSymbDlg>(); break;
    case UserLoadStep::HideSetupPortDialog: HideProgramWindow<sensorinputs::TSetupPort>(); break;
    case UserLoadStep::HideRouteAndTrackDialogs:
        HideProgramWindow<objects::TWpDlg>();
        // Hiding a widget that is already hidden does nothing in Qt, so no visibility test is
        // needed.
        if (form_.TrackDlg != nullptr) form_.TrackDlg->hide();
        break;
    case UserLoadStep::HideNavtexDialog: HideProgramWindow<navtools::TNavtexDlg>(); break;
    case UserLoadStep::RefreshButtonFlags: {
        auto& b = core::SettingsBlock;
        // Runs opposite to the control table's button rows: the flags in the settings block are
        // taken from the buttons as they stand. A missing button is recorded as up, and one button
        // of each pair is enough because Down sets both alike.
        const auto down = [](const QToolButton* button) { return uint8_t(button != nullptr && button->isChecked()); };
        b.track_btn_down = down(form_.TrackBtn);
        b.symb_btn_down = down(form_.SymbolBtn);
        b.ais_btn_down = down(form_.AisBtn);
        b.arpa1_btn_down = down(form_.Arpa1Btn);
        b.arpa2_btn_down = down(form_.Arpa2Btn);
        break;
    }
    }
}

// Brings the window to rest with the same steps that the default reset uses. Unlike
// FinishEditsAndRestoreRoute1, it finishes an open edit without switching to route 1 or reloading
// it.
void MainWindowForUserSettings::EndInteractiveState()
{
    RunDefaultStep(chartmanager::DefaultStep::LeaveScreenTestMode);
    form_.ResetDisplay(nullptr);
    FinishOpenEdit();
    ClearSelectedTarget();
    ClosePickTools();
    RunDefaultStep(chartmanager::DefaultStep::CloseChartInstallation);
}

int32_t MainWindowForUserSettings::Presentation() const { return core::SettingsBlock.pres_mode; }

void MainWindowForUserSettings::SwitchPresentation(int32_t presMode)
{
    // The button is checked and its handler called directly, because setChecked emits no click.
    // Any mode other than 1 takes the S52 branch, so the reset can pass 0.
    if (presMode == kPresentationInt1) {
        if (form_.btnInt1 != nullptr) form_.btnInt1->setChecked(true);
        form_.btnInt1Click(nullptr);
    } else {
        if (form_.btnS52 != nullptr) form_.btnS52->setChecked(true);
        form_.btnS52Click(nullptr);
    }
}

// Only records the factor; neither the udXfact control nor the chart is touched here.
void MainWindowForUserSettings::SetInt1Magnification(int32_t tenths) { form_.PaperChartFactor = tenths; }

void MainWindowForUserSettings::SendMonitorBrightness()
{
    // A missing box, or one without a selection (index -1), counts as day, so command 2 is sent;
    // index 2 sends command 4.
    const int mode = form_.Daylight != nullptr ? std::max(0, form_.Daylight->currentIndex()) : 0;
    sentences::SendMonitorCommand(mode + kMonitorBrightnessOfDay);
}

void MainWindowForUserSettings::SetDisplayApplyCountdown(int32_t seconds) { display_.SetDisplayApplyCountdown(seconds); }

// Null while the form has no main view. The form keeps ownership, so callers must not delete it.
chartview::MapView* MainWindowForUserSettings::MainView() { return form_.MainView.get(); }

bool MainWindowForUserSettings::MapManagerExists() const { return form_.ChartManager != nullptr; }

void MainWindowForUserSettings::HideDefaultsWindow() { window_->hide(); }

// The main window answers its display category from the main view.
void MainWindowForUserSettings::SetDisplayCategory(int32_t category)
{
    // Without a main view the category is dropped, not kept for later.
    if (form_.MainView) form_.MainView->SetDisplayCategory(category);
}

void MainWindowForUserSettings::RunDefaultStep(chartmanager::DefaultStep step)
{
    using chartmanager::DefaultStep;
    switch (step) {
    case DefaultStep::LeaveScreenTestMode:
        // The flag makes the step harmless to repeat: a second run finds it false and does
        // nothing. It is cleared before LeaveScreenTest, which therefore already finds the mode
        // off.
        if (keys_.ScreenTestMode) {
            keys_.ScreenTestMode = false;
            forKeys_.LeaveScreenTest(keys_.WorldBaseRemoved);
        }
        break;
    case DefaultStep::SelectS52Presentation:
        // Position 10 is x1.0 on the control's scale of tenths. The handler is detached around the
        // move, as for user_res in the control table.
        if (form_.udXfact != nullptr) {
            auto changing = std::exchange(form_.udXfact->OnChangingEx, nullptr);
            form_.udXfact->SetPosition(10);
            form_.udXfact->OnChangingEx = std::move(changing);
        }
        // Set before the switch, so that the S52 click handler already finds the factor at 10.
        form_.S52Factor = 10;
        SwitchPresentation(0);
        break;
    case DefaultStep::AutoFollowWhenFixed:
        // Quality 0 counts as no fix; the button and the follow state then stay as they were.
        if (OwnPositionQuality(form_) != 0 && form_.AutoBtn != nullptr) {
            form_.AutoBtn->setChecked(true);
            form_.AutoExecute(nullptr);
        }
        break;
    case DefaultStep::ResetDisplay: form_.ResetDisplay(nullptr); break;
    case DefaultStep::FinishEditsAndRestoreRoute1:
        // FinishOpenEdit works on the active route, so it has to run while ActiveRoute still
        // points at the route being edited, before Rt1Execute is called.
        FinishOpenEdit();
        if (core::ActiveRoute != &core::PrimaryRoute) form_.Rt1Execute(nullptr);
        // Reloads route 1 only when it is empty and a last selection is on record; a route already
        // loaded there is kept.
        if (core::PrimaryRoute.routeId == 0 && core::IniGlobals.last_sel_r1_route != 0) RestoreRoute1();
        break;
    case DefaultStep::RefreshDangerHighlight: RefreshDangerHighlight(); break;
    case DefaultStep::ClearSelectedTarget: ClearSelectedTarget(); break;
    case DefaultStep::ClosePickTools: ClosePickTools(); break;
    case DefaultStep::CloseChartInstallation:
        CloseChartLoadingWindow(form_);
        HideProgramWindow<chartmanager::TCm93Update>();
        break;
    case DefaultStep::ChoosePositionSource: {
        // This step only gathers the inputs: the current source, the swap flag, and the timeout
        // and quality of both position sensors. DefaultPositionSource makes the choice.
        chartmanager::PositionInputs in;
        in.source = core::PrimaryPositionSource;
        in.shipPosSwap = core::SettingsBlock.ship_pos_swap != 0;
        for (int i : {0, 1}) {
            // Relies on the two position timeouts lying next to each other in SensorTimeouts, in
            // the same order as PositionSensors.
            in.timeout[size_t(i)] = core::SensorTimeouts[size_t(sentences::kTimeoutPosition1 + i)];
            in.status[size_t(i)] = sentences::PositionSensors[size_t(i)].quality;
        }
        core::PrimaryPositionSource = chartmanager::DefaultPositionSource(in);
        break;
    }
    case DefaultStep::SwitchTargetDisplaysOn: {
        // Pairs each button with its handler so that one loop treats all three alike.
        const struct {
            QToolButton* button;
            void (TForm1::*handler)(QObject*);
        } displays[] = {{form_.AisBtn, &TForm1::AisExecute}, {form_.Arpa1Btn, &TForm1::Arpa1Execute},
                        {form_.Arpa2Btn, &TForm1::Arpa2Execute}};
        for (const auto& d : displays) {
            // isHidden tells whether the button itself was hidden. isVisible would also be false
            // for a button whose panel is not showing, and its display would then be left off.
            if (d.button == nullptr || d.button->isHidden() || !d.button->isEnabled()) continue;
            // Checked before the handler runs, so a handler that reads the button finds it down.
            d.button->setChecked(true);
            (form_.*d.handler)(d.button);
        }
        break;
    }
    }
}

// A default QSize is -1 by -1, so a caller can recognise a missing chart box with isValid.
QSize MainWindowForUserSettings::ChartBoxSize() const { return form_.MapBox != nullptr ? form_.MapBox->size() : QSize(); }

QSize MainWindowForUserSettings::ScreenSize() const
{
    // The screen the window is on at the moment of the call, so the answer can change when the
    // window is moved to another monitor.
    const QScreen* screen = form_.screen();
    return screen != nullptr ? screen->size() : QSize();
}

int32_t MainWindowForUserSettings::CurrentScale() const { return form_.CurrentScale; }

double MainWindowForUserSettings::BoatWidthMetres() const { return core::SettingsBlock.boat_width; }

double MainWindowForUserSettings::PixelsPerNm() const { return form_.PixelsPerNm; }

// The screen's pixels per millimetre as the overlay measures them: the main view's density.
double MainWindowForUserSettings::PixelsPerMm() const
{
    // Until the painter exists, a default-constructed frame supplies the density.
    return form_.OverlayPainter_ ? form_.OverlayPainter_->Frame().pixelsPerMm : overlay::OverlayFrame{}.pixelsPerMm;
}

}  // namespace korvan::mainwindow
