/*
 * Carries out on the main window what the main loop asks for, and reports back states such as
 * standby, replay and target display. Widgets are reached through Find, which caches lookups by
 * object name, through direct searches, or through the form's own pointers; a missing one is
 * skipped or answered with a default. Own-ship texts run through a table of label pairs to
 * SetText. Position indications are gathered into a snapshot, and only a change rebuilds the hints
 * and colours. A second class forwards chart position queries to entries of the driver library.
 * The widget calls must run on the GUI thread.
 */
#include "mainwindow/ticks/ForMainTick.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <QToolButton>

#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "core/helpers/AlertDisplay.h"
#include "core/helpers/ChartSetList.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/state/GlobalState.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetLinks.h"
#include "core/startup/StartupState.h"
#include "mainwindow/links/chartmanager/ForNoticeConditions.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/DaylightItems.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "navtools/secsync/MSecureSyncManager.h"
#include "objects/windows/TWpDlg.h"
#include "mainwindow/loop/MainLoopState.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

// Indexed by the Control enum, so both lists must keep the same order. The assertion below
// compares only the counts: two swapped names would still compile and send texts to the wrong
// widget.
constexpr const char* kControlNames[] = {
    "txDpt", "ckNoAlarm", "txCOG", "txCOGX", "txSOG", "txSOGX", "txCOGref", "txCOGrefX", "txSOGref",
    "txHDT", "txHDTX", "txSTW", "txSTWX", "txLat", "txLon", "txGPS", "txDriftSpd", "txDriftDir",
    "RadarBtn", "RadarBtn2", "AutoBtn", "AutoBtn2", "EventMarkBtn", "EventMarkBtn2", "txSats", "txDptX", "txHDG2", "txHDG2X",
};
static_assert(std::size(kControlNames) == WindowControlsForTick::ControlCount);

using C = WindowControlsForTick;
// The labels of each own-ship text: the label and its twin on the second panel (or none).
constexpr C::Control kOwnShipLabels[][2] = {
    {C::txCOG, C::txCOGX},       // Course
    {C::txSOG, C::txSOGX},       // Speed
    {C::txCOGref, C::txCOGrefX}, // CourseReference
    {C::txSOGref, C::ControlCount},
    {C::txHDT, C::txHDTX},       // Heading
    {C::txSTW, C::txSTWX},       // WaterSpeed
    {C::txLat, C::ControlCount},
    {C::txLon, C::ControlCount},
    {C::txGPS, C::ControlCount},
    {C::txDriftSpd, C::ControlCount},
    {C::txDriftDir, C::ControlCount},
    {C::txSats, C::ControlCount},
};
// ShowOwnShipText uses the OwnShipText value as the row number, so a new text needs its row at the
// same place. ControlCount in the second column means no twin.
static_assert(std::size(kOwnShipLabels) == static_cast<size_t>(loop::OwnShipText::Count));

constexpr int kWestLongitudeShift = 7;  // pixels
constexpr int kCursorFence = 10;  // pixels kept free at the right screen edge
constexpr int kDaylightCornerWidth = 200, kDaylightCornerHeight = 10;  // chart pixels: the selectors' corner

// The position sensor whose fix the satellite text describes: the one in use, else sensor 1.
int PositionSensorIndex(const TForm1& form)
{
    // Only 1 selects the second entry. Any other value, a negative one included, falls back to
    // entry 0, so the result can index the sensor array without a further check.
    const int inUse = form.PositionSensorInUse();
    return inUse == 1 ? 1 : 0;
}

}  // namespace

// The looked_ flag is set whether or not the search succeeds, so a miss is remembered as well: a
// widget created after the first request for it is not found later. The cached QPointer turns null
// by itself when its widget is destroyed, and callers then treat the control as absent.
QWidget* WindowControlsForTick::Find(Control control) const
{
    const auto i = static_cast<size_t>(control);
    if (!looked_[i]) {
        looked_[i] = true;
        controls_[i] = form_.findChild<QWidget*>(QString::fromLatin1(kControlNames[i]));
    }
    return controls_[i];
}

void WindowControlsForTick::SetText(Control control, std::string_view text) const
{
    // ControlCount is the table's mark for no label. It has to be caught before Find, where it
    // would index one past the end of the name and cache arrays.
    if (control == ControlCount) return;
    auto* label = qobject_cast<QLabel*>(Find(control));
    if (label == nullptr) return;
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Texts arrive again on repeated passes; the label is written only when the wording differs.
    if (label->text() != value) label->setText(value);
}

void WindowControlsForTick::FenceCursor()
{
    if (loop::MainLoop.shared.ServiceMode) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QPoint pos = QCursor::pos();
    // On a screen 1920 pixels wide the limit is 1910: a cursor at x 1915 is put back to 1910 with
    // its height unchanged, and one at 1910 stays.
    const int limit = screen->geometry().width() - kCursorFence;
    if (pos.x() > limit) QCursor::setPos(limit, pos.y());
}

void WindowControlsForTick::RefreshAlertDisplay() { core::UpdateAlertDisplay(); }

// The scheme change already recoloured the pictures through its listener; this finds them done
// unless a scheme was set without one.
void WindowControlsForTick::RecolourToolbar()
{
    // The tool bar in use paints once, with all its new pictures.
    QWidget* bar = form_.VerticalToolBarMode() ? static_cast<QWidget*>(form_.ToolBar2) : form_.ToolBar1;
    // Updates are switched off, and later on again, only if they were on at entry. A bar that
    // somebody else has frozen therefore stays frozen.
    const bool painting = bar != nullptr && bar->updatesEnabled();
    if (painting) bar->setUpdatesEnabled(false);
    form_.RecolorImageLists(TForm1::kToolBarImageKind);
    // The symbol, line, waypoint and logo pictures are recoloured only while their bar, dialog or
    // panel is visible; the tool bar, route and alert pictures are done regardless.
    if (form_.SymbBar != nullptr && form_.SymbBar->isVisible()) form_.RecolorImageLists(TForm1::kSymbolImageKind);
    if (form_.LineBar != nullptr && form_.LineBar->isVisible()) form_.RecolorImageLists(TForm1::kLineImageKind);
    form_.RecolorImageLists(TForm1::kRouteImageKind);
    if (form_.WpDlg != nullptr && form_.WpDlg->isVisible()) form_.RecolorImageLists(TForm1::kWaypointImageKind);
    form_.RecolorImageLists(TForm1::kAlertImageKind);
    form_.PaintAlertIndicator();
    if (form_.pnLogo != nullptr && form_.pnLogo->isVisible()) form_.RecolorImageLists(TForm1::kLogoImageKind);
    if (painting) bar->setUpdatesEnabled(true);
}

void WindowControlsForTick::RefreshChartSetList() { core::RefreshChartSetList(true); }

// Reading the request also clears it, so each one is reported once, and several made between two
// calls count as one. Call this only where the resize will really be carried out.
bool WindowControlsForTick::TakeOverviewResizeRequest()
{
    if (!form_.OverviewResizePending) return false;
    form_.OverviewResizePending = false;
    return true;
}

// Both buttons are put down before AutoExecute is called. When the form has no AutoBtn, the
// movement is not started.
void WindowControlsForTick::StartAutomaticMovement()
{
    for (Control c : {AutoBtn, AutoBtn2})
        if (auto* button = qobject_cast<QAbstractButton*>(Find(c))) button->setChecked(true);
    // Pressed from code, the buttons run no handler of their own: the movement starts here.
    if (form_.AutoBtn != nullptr) form_.AutoExecute(form_.AutoBtn);
}

// The list of names must end with a null pointer, which is what stops the loop. These labels are
// searched for on each call instead of through the cache, because the lists hold plain names and
// not Control values.
void WindowControlsForTick::ShowHint(const char* const* labels, const loop::IntegrityHint& hint)
{
    const core::DerivedColours& colours = core::CurrentColours();
    for (; *labels != nullptr; ++labels) {
        auto* label = form_.findChild<QLabel*>(QString::fromLatin1(*labels));
        if (label == nullptr) continue;
        label->setToolTip(QString::fromStdString(hint.text));
        QPalette palette = label->palette();
        // The warning pair is the caution colours of the scheme; otherwise window text on
        // button face.
        palette.setColor(QPalette::WindowText, hint.warn ? core::ToQColor(colours.CautionCounterText)
                                                         : core::ToQColor(colours.Sys(core::COLOR_WINDOWTEXT)));
        palette.setColor(QPalette::Window, hint.warn ? core::ToQColor(colours.CautionCounterFace)
                                                     : core::ToQColor(colours.Sys(core::COLOR_BTNFACE)));
        // The background is painted only for a warning. Without one the label stays transparent to
        // its parent, although the palette still receives the button face colour.
        label->setAutoFillBackground(hint.warn);
        label->setPalette(palette);
    }
}

// Works in two stages: first the snapshot of the satellite fix and its monitor is filled and
// compared, then the ports and validity flags are collected and the texts built. The second stage
// is skipped while the snapshot and the integrity letters are unchanged.
void WindowControlsForTick::UpdatePositionIndications()
{
    const int sensor = PositionSensorIndex(form_);
    const sentences::PositionSensor& fix = sentences::PositionSensors[static_cast<size_t>(sensor)];
    loop::GnssStatusSnapshot gnss;
    gnss.satellites = static_cast<int8_t>(fix.satellites);
    gnss.hdop = fix.hdop;
    gnss.quality = static_cast<uint8_t>(fix.quality);
    gnss.dataReceived = sentences::TargetInputs.sensorPositionValid;
    // A timeout below 0 means lost here, while the validity test further down asks for at least 1.
    // A value of 0 is thus neither lost by this test nor valid by that one.
    gnss.position1Lost = core::SensorTimeouts[sentences::kTimeoutPosition1] < 0;
    gnss.position2Lost = core::SensorTimeouts[sentences::kTimeoutPosition2] < 0;
    // Only the four letters S, C, U and V are passed on. Any other mode letter becomes a blank, so
    // a change among the others does not count as a change of the snapshot.
    gnss.navStatus = fix.modeLetter == 'S' || fix.modeLetter == 'C' || fix.modeLetter == 'U' || fix.modeLetter == 'V'
                         ? fix.modeLetter : ' ';
    gnss.continuous = form_.MainLoopWork().ownShip.State().continuousSource;
    // Without a monitor, or before it has status data, the two monitor fields keep the defaults of
    // the snapshot.
    if (const navtools::MSecureSyncManager* monitor = navtools::TheSecureSync(); monitor && monitor->HasStatusData()) {
        gnss.monitorLetter = monitor->Interference();
        gnss.monitorText = monitor->InterferenceText();
    }
    const loop::IntegrityLetters& letters = sentences::InsIntegrity.letters;
    // Whatever is to trigger a rebuild must be part of gnss or letters, since the sources below
    // are read only after this check. ForgetShownIntegrity makes the next pass go through even
    // with equal values.
    if (!shownIntegrity_.Changed(gnss, letters)) return;

    loop::IntegritySources sources;
    // Sensor slots count from 1 and the port array from 0, so slot 1 reads sensor_port[0]. The
    // timeout slots used below index their array directly, without this shift.
    const auto port = [](int slot) { return static_cast<int>(core::SettingsBlock.sensor_port[static_cast<size_t>(slot - 1)]); };
    sources.insPort = core::IniGlobals.InsPortInUse;
    sources.position1Port = port(sentences::kSlotPosition1);
    sources.position2Port = port(sentences::kSlotPosition2);
    sources.emergencyPort = port(sentences::kSlotGnssMonitor);
    sources.cogSog1Port = port(sentences::kSlotCogSog1);
    sources.cogSog2Port = port(sentences::kSlotCogSog2);
    sources.heading1Port = port(sentences::kSlotHeading1);
    sources.heading2Port = port(sentences::kSlotHeading2);
    sources.logPort = port(sentences::kSlotSpeedLog);
    sources.depthPort = port(sentences::kSlotDepth);
    const auto valid = [](int slot) { return core::SensorTimeouts[static_cast<size_t>(slot)] >= 1; };
    sources.cogSog1Valid = valid(sentences::kTimeoutCogSog1);
    sources.cogSog2Valid = valid(sentences::kTimeoutCogSog2);
    sources.heading1Valid = valid(sentences::kTimeoutHeading1);
    sources.heading2Valid = valid(sentences::kTimeoutHeading2);
    sources.depthValid = valid(sentences::kTimeoutDepth);
    sources.positionSource = form_.MainLoopWork().ownShip.State().position.source;
    // Type 3 is the one setting that counts as having no track control.
    sources.trackControlAvailable = core::SettingsBlock.tc_ap_type != 3;

    const loop::PositionIndicationTexts texts = loop::BuildPositionIndications(gnss, letters, sources);
    static const char* const kPositionLabels[] = {"txSats", "txGPS", nullptr};
    static const char* const kCogSogLabels[] = {"txCOGlbl", "txSOGlbl", "txCOGlblX", "txSOGlblX", nullptr};
    static const char* const kHeadingLabels[] = {"txHDG", "txHDGX", nullptr};
    static const char* const kWaterSpeedLabels[] = {"txSTWlbl", "txSTWlblX", nullptr};
    static const char* const kDepthLabels[] = {"txDPTlbl", nullptr};
    static const char* const kTimeLabels[] = {"TimeHrLabel", "TimeMinLabel", "TimeSepLabel", nullptr};
    ShowHint(kPositionLabels, texts.position);
    // The satellite box takes the position's colours; its own hint is the HDOP.
    if (auto* sats = form_.findChild<QLabel*>(QStringLiteral("txSats"))) {
        sats->setText(QString::fromStdString(texts.satsCaption));
        // This has to follow the ShowHint call for the position labels: txSats is in that list
        // too, and the call would otherwise replace this hint with the position's.
        sats->setToolTip(QString::fromStdString(texts.satsHint));
    }
    ShowHint(kCogSogLabels, texts.cogSog);
    ShowHint(kHeadingLabels, texts.heading);
    // When a group is not to be shown, its labels are left as they are, with the hint and colours
    // they had before; nothing is reset here.
    if (texts.waterSpeedShown) ShowHint(kWaterSpeedLabels, texts.waterSpeed);
    if (texts.depthShown) ShowHint(kDepthLabels, texts.depth);
    if (texts.timeShown) ShowHint(kTimeLabels, texts.time);
}

// The small depth panel and the enlarged one.
void WindowControlsForTick::ShowDepthText(std::string_view text)
{
    SetText(txDpt, text);
    SetText(txDptX, text);
}

void WindowControlsForTick::UpdateChartCursor() { form_.UpdateChartCursor(); }
// Refills the colour mode selectors when the first one has lost or gained items. The check runs
// only while the last chart mouse position lies in the top left corner: (199, 9) passes, (200, 9)
// and (199, 10) do not.
void WindowControlsForTick::RepairDaylightSelector()
{
    const QPoint mouse = form_.LastChartMouse;
    if (mouse.x() >= kDaylightCornerWidth || mouse.y() >= kDaylightCornerHeight) return;
    // The first selector decides for both: if its count is right, the second is not looked at.
    if (form_.Daylight == nullptr || form_.Daylight->count() == form::kDaylightItems.size()) return;
    for (QComboBox* box : {form_.Daylight, form_.Daylight2}) {
        if (box == nullptr) continue;
        // Clearing and refilling change the current index. Blocking the signals keeps handlers
        // from taking these steps for a choice by the user.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(form::kDaylightItems);
        // Clearing the box dropped its selection, so the index is restored from the stored colour
        // mode.
        box->setCurrentIndex(core::SettingsBlock.colour_mode);
    }
}


// Both buttons are released before RadarExecute is called, and that call is made even when neither
// button exists.
void WindowControlsForTick::SwitchRadarOverlayOff()
{
    for (Control c : {RadarBtn, RadarBtn2})
        if (auto* button = qobject_cast<QAbstractButton*>(Find(c))) button->setChecked(false);
    form_.RadarExecute(nullptr);
}

// A window without the box counts as not in standby, whereas StandbyEnabled answers true in the
// same case.
bool WindowControlsForTick::StandbyChecked() const
{
    const auto* box = qobject_cast<QAbstractButton*>(Find(ckNoAlarm));
    return box != nullptr && box->isChecked();
}

bool WindowControlsForTick::StandbyEnabled() const
{
    const QWidget* box = Find(ckNoAlarm);
    return box == nullptr || box->isEnabled();
}

void WindowControlsForTick::SetStandbyEnabled(bool enabled)
{
    if (QWidget* box = Find(ckNoAlarm)) box->setEnabled(enabled);
}

// If the box is already unchecked, setChecked emits no toggled signal and the handler does not
// run, so a repeated call has no effect.
void WindowControlsForTick::LeaveStandby()
{
    // Unchecking runs the box's click handler through its toggled signal.
    if (auto* box = qobject_cast<QAbstractButton*>(Find(ckNoAlarm))) box->setChecked(false);
}

double WindowControlsForTick::DaysInStandby() const
{
    const auto since = loop::MainLoop.shared.StandbySince;
    // A default time point stands for no standby and gives 0. Otherwise the result includes
    // fractions of a day: 36 hours give 1.5.
    if (since == std::chrono::system_clock::time_point{}) return 0.0;
    return std::chrono::duration<double, std::ratio<86400>>(std::chrono::system_clock::now() - since).count();
}

// The value must be below OwnShipText::Count, because it indexes the table unchecked. SetText
// ignores the entry of a missing twin.
void WindowControlsForTick::ShowOwnShipText(loop::OwnShipText which, std::string_view text)
{
    for (Control c : kOwnShipLabels[static_cast<int>(which)]) SetText(c, text);
}

// Brings the controls into line with the given flags, touching those whose state differs.
void WindowControlsForTick::EnableOwnShipControls(const loop::OwnShipControls& enabled)
{
    const struct {
        std::initializer_list<Control> controls;
        bool enabled;
    } groups[] = {
        {{AutoBtn, AutoBtn2}, enabled.follow},
        {{txLat, txLon}, enabled.position},
        {{txCOG, txCOGX, txSOG, txSOGX}, enabled.course},
        {{txHDT, txHDTX}, enabled.heading},
        {{EventMarkBtn, EventMarkBtn2}, enabled.eventMark},
    };
    for (const auto& group : groups)
        for (Control c : group.controls)
            if (QWidget* control = Find(c); control != nullptr && control->isEnabled() != group.enabled)
                control->setEnabled(group.enabled);
    // The west longitude's text stands further right, moved once and back for an east one.
    if (QWidget* longitude = Find(txLon); longitude != nullptr && enabled.westLongitude != longitudeShifted_) {
        // The move is relative to the present place, so the flag must record that it was done.
        // From x 100 a west longitude moves the label to 107 and an east one back to 100; without
        // the flag it would creep 7 pixels with every pass.
        longitudeShifted_ = enabled.westLongitude;
        longitude->move(longitude->x() + (longitudeShifted_ ? kWestLongitudeShift : -kWestLongitudeShift), longitude->y());
    }
    for (Control c : {txHDG2, txHDG2X})
        if (QWidget* mark = Find(c); mark != nullptr && mark->isHidden() == enabled.secondHeading)
            mark->setVisible(enabled.secondHeading);
}

void WindowControlsForTick::PlaceOwnShip(bool known, loop::ChartPosition reference, const loop::TurnVector& turn,
                                         double sogKnots)
{
    // The conversion takes the longitude first, the reverse of the usual spoken order.
    const ce::GeoPoint at = ce::geo::toGeoPoint(reference.longitudeDeg, reference.latitudeDeg);
    const bool forScaleLevels = form_.AutoBtn != nullptr && form_.AutoBtn->isChecked();
    for (chartview::MapView* view : {form_.MainView.get(), form_.OverviewView.get()}) {
        if (view == nullptr) continue;
        // An unknown position removes own ship from both views, so no old place remains drawn. In
        // that case the main view does not follow either.
        if (known) view->SetOwnShip(at, turn.courseDeg, sogKnots, forScaleLevels, turn.angleDeg);
        else view->ClearOwnShip();
    }
    // The overlay and overview passes draw own ship from the sensor state; the main view follows
    // it when the "Auto" button is down.
    if (known) form_.FollowOwnShip();
}

bool WindowControlsForTick::TargetsShown() const
{
    for (const QToolButton* b : {form_.AisBtn, form_.Arpa1Btn, form_.Arpa2Btn})
        if (b != nullptr && b->isChecked()) return true;
    // The open target list shows the targets' values too.
    const QWidget* list = form_.findChild<QWidget*>(QStringLiteral("AisListDlg"), Qt::FindDirectChildrenOnly);
    // The list is searched for anew on each call, so one opened later is noticed, and only among
    // the form's direct children.
    return list != nullptr && list->isVisible();
}

void WindowControlsForTick::MonitorBrightnessChanged() { CheckMonitorBrightness(form_); }

void WindowControlsForTick::ShowSetAndDrift(double driftKnots, double setDeg, double headingDeg)
{
    form_.ShowSetAndDrift(driftKnots, setDeg, headingDeg);
}

// The page is looked up each time, and without one no replay is reported.
bool WindowControlsForTick::ReplayActive() const
{
    const auto* page = form_.findChild<LogPage*>(QStringLiteral("LogPage"));
    return page != nullptr && page->ReplayActive();
}

loop::ChartPosition WindowControlsForTick::PositionOffset() const
{
    // The stored offsets count only while their panel is not hidden. Hiding it does not erase
    // them; the default position is returned instead.
    if (form_.OffsetPanel == nullptr || form_.OffsetPanel->isHidden()) return {};
    return {form_.PositionOffsets.latitudeDeg, form_.PositionOffsets.longitudeDeg};
}

bool DriverChartPositionLink::Loaded() const { return core::PositionLinkActive; }

// Three things must hold: the link flag is set, the library offers the entry, and the entry
// answers with a non-zero value. The entry is not called while the flag is off.
bool DriverChartPositionLink::Active() const
{
    const auto active = core::DriverEntries.Get<core::PositionLinkGetActive>("_TGetActive");
    return core::PositionLinkActive && active != nullptr && active() != 0;
}

// Without an active link or the entry, both arguments stay untouched, so the caller must give them
// values beforehand.
void DriverChartPositionLink::Mark(int32_t& latitude, int32_t& longitude) const
{
    const auto mark = core::DriverEntries.Get<core::PositionLinkGetMark>("_TGetMark");
    if (core::PositionLinkActive && mark != nullptr) mark(&latitude, &longitude);
}

}  // namespace korvan::mainwindow
