// The side pages' controls built and bound, and the handlers of the operator's choices on them
// that keep a setting: each stores its choice in the settings (saved at exit) and, for the
// lists, the value the item stands for.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <functional>
#include <stdexcept>

#include "chartmanager/Noticemanager.h"
#include "core/helpers/TargetDisplayFilter.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "alerts/VolumeManager.h"
#include "mainwindow/form/SidePages.h"
#include "mainwindow/form/SidePagesChoices.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "chartview/MapView.h"
#include "core/startup/StartupState.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/targetsettings/TargetRangeWalks.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TrailSettings.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/monitor/KeypadOutput.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {

namespace {
constexpr uint16_t kClassBHidingOff = 9999;  // NM: no class B target sleeps
// Step 0 gives MinValue and step 4 gives MaxValue.
constexpr double kVolumeStep = 0.25;         // of the sound range per alarm volume step
constexpr int kKeypadLevelOffset = 3;        // the keypad's level of volume step 0
constexpr double kDangerCheckMinSpeedKnots = 0.2;

// A choice of the operator is applied with the other settings on the next second, and saved
// soon after; while the settings stage shows the stored choices, it applies them itself.
void ApplyChangedSettingsSoon(TForm1& form)
{
    constexpr int kSettingsApplySeconds = 1;
    if (core::StartupComplete) form.StartSettingsApplyCountdown(kSettingsApplySeconds);
}
}  // namespace

// Builds the controls, finds each bound one again by its object name, then connects them. It has
// to finish before a handler or ShowSettingsInSidePages runs, since those use the members without
// a null check.
void TForm1::CreateSidePages()
{
    form::BuildSidePageControls(*this, form::SidePageControls());
    // W is deduced from the member's pointer type, so findChild matches class as well as name: a
    // control with the right name but another class counts as missing.
    const auto bind = [this]<class W>(W*& member, const char* name) {
        member = findChild<W*>(QString::fromLatin1(name));
        // Stops at once with the control's name, rather than leaving a null member to be used
        // later by a handler.
        if (member == nullptr) throw std::logic_error(std::string("side page control missing: ") + name);
    };
    bind(cmbAisRange, "cmbAisRange");
    bind(cmbClassBRange, "cmbClassBRange");
    bind(cmbAisActive, "cmbAisActive");
    bind(cmbAisLost, "cmbAisLost");
    bind(cmbAisTrack, "cmbAisTrack");
    bind(cmbCpaPos, "cmbCpaPos");
    bind(cbFwd, "cbFwd");
    bind(cbSector, "cbSector");
    bind(cbBoatVector, "cbBoatVector");
    bind(cmbLanguage, "cmbLanguage");
    bind(ckHideSleepAis, "ckHideSleepAis");
    bind(ckAisClassB, "ckAisClassB");
    bind(ckTargetNames, "ckTargetNames");
    bind(ckAisRelCrs, "ckAisRelCrs");
    bind(ckLostAlarm, "ckLostAlarm");
    bind(ckAssRadarShow, "ckAssRadarShow");
    bind(ckNoAlarm, "ckNoAlarm");
    bind(ckShipsign, "ckShipsign");
    bind(ckShipoutline, "ckShipoutline");
    bind(ckCurvedVector, "ckCurvedVector");
    bind(ckLongHeadLine, "ckLongHeadLine");
    bind(ckAdp, "ckAdp");
    bind(ckHints, "ckHints");
    bind(ckCamera, "ckCamera");
    bind(ckAlarmWp, "ckAlarmWp");
    bind(ckWorldCheck, "ckWorldCheck");
    bind(ckScrollWheel, "ckScrollWheel");
    bind(ckSafeHazards, "ckSafeHazards");
    bind(ckRouteActivate, "ckRouteActivate");
    bind(ckDataArea, "ckDataArea");
    bind(tbAlarmVolume, "tbAlarmVolume");
    bind(tbBoatOff, "tbBoatOff");
    bind(tbBoatSens, "tbBoatSens");
    bind(txAlarmVolume, "txAlarmVolume");
    bind(edTimeZone, "edTimeZone");
    bind(udTimeZone, "udTimeZone");
    bind(edSafetyContour, "edSafetyContour");
    bind(udSafetyContour, "udSafetyContour");
    bind(edSafetyDepth, "edSafetyDepth");
    bind(udSafetyDepth, "udSafetyDepth");
    bind(edWheelover, "edWheelover");
    bind(udWheelover, "udWheelover");
    bind(rgDataData, "rgDataData");
    bind(rbDataAll, "rbDataAll");
    bind(rbDataShown, "rbDataShown");
    bind(dtCopyFrom, "dtCopyFrom");
    // Stays hidden and disabled until ShowSettingsInSidePages has found a camera slot in use or
    // the driver entry present.
    ckCamera->hide();
    ckCamera->setEnabled(false);

    // The operator's choices: lists on their choice, boxes on their click.
    const struct {
        QComboBox* box;
        void (TForm1::*handler)(QObject*);
    } lists[] = {{cmbAisRange, &TForm1::cmbAisRangeChange}, {cmbClassBRange, &TForm1::cmbClassBRangeChange},
                 {cmbAisActive, &TForm1::cmbAisActiveChange}, {cmbAisTrack, &TForm1::cmbAisTrackChange},
                 {cmbAisLost, &TForm1::cmbAisLostChange},     {cmbCpaPos, &TForm1::cmbCpaPosChange},
                 {cbFwd, &TForm1::cbFwdChange},               {cbSector, &TForm1::cbSectorChange},
                 {cbBoatVector, &TForm1::cbBoatVectorChange}, {cmbLanguage, &TForm1::cmbLanguageChange}};
    // The entry is captured by value because the table is local and is gone by the time the
    // operator makes a choice. The same holds for the switches below.
    for (const auto& l : lists)
        connect(l.box, &QComboBox::activated, this, [this, l] { (this->*l.handler)(l.box); });

    const struct {
        QCheckBox* box;
        void (TForm1::*handler)(QObject*);
    } switches[] = {
        {ckHideSleepAis, &TForm1::ckHideSleepAisClick}, {ckAisClassB, &TForm1::ckAisClassBClick},
        {ckLostAlarm, &TForm1::ckLostAlarmClick},       {ckHints, &TForm1::ckHintsClick},
        {ckTargetNames, &TForm1::ckTargetNamesClick},   {ckAisRelCrs, &TForm1::ckAisRelCrsClick},
        {ckAssRadarShow, &TForm1::ckAssRadarShowClick}, {ckLongHeadLine, &TForm1::ckLongHeadLineClick},
        {ckShipsign, &TForm1::ckShipsignClick},         {ckShipoutline, &TForm1::ckShipoutlineClick},
        {ckCurvedVector, &TForm1::ckCurvedVectorClick}, {ckAlarmWp, &TForm1::ckAlarmWpClick},
        {ckScrollWheel, &TForm1::ckScrollWheelClick},   {ckRouteActivate, &TForm1::ckRouteActivateClick},
        {ckSafeHazards, &TForm1::ckSafeHazardsClick},
    };
    // Every switch changes what the overlay draws: the next pass redraws it whole.
    for (const auto& s : switches)
        connect(s.box, &QCheckBox::clicked, this, [this, s] {
            (this->*s.handler)(s.box);
            // Requested after the handler, so the redraw works with the new setting.
            loop::RequestFullRedraw();
        });
    // These three are connected outside the table, so no full redraw is requested for them here.
    connect(ckWorldCheck, &QCheckBox::clicked, this, [this] { ckWorldCheckClick(ckWorldCheck); });
    connect(ckCamera, &QCheckBox::clicked, this, [this] { ckCameraClick(ckCamera); });
    connect(ckAdp, &QCheckBox::clicked, this, [this] { ckAdpClick(ckAdp); });
    // valueChanged also fires when code moves the slider, unlike clicked and activated. Code that
    // only shows a stored value must therefore block the slider's signals.
    connect(tbBoatOff, &QSlider::valueChanged, this, [this] { tbBoatOffChange(tbBoatOff); });
    connect(tbBoatSens, &QSlider::valueChanged, this, [this] { tbBoatSensChange(tbBoatSens); });
    connect(tbAlarmVolume, &QSlider::valueChanged, this, [this] { tbAlarmVolumeChange(tbAlarmVolume); });
}

// Serves both the range list and the hide box: it ignores its argument and reads the two controls
// itself, so whichever was changed, both settings end up in step.
void TForm1::cmbAisRangeChange(QObject*)
{
    // During startup the stored flag is the truth and the box may not show it yet; only afterwards
    // is the box read.
    if (core::StartupComplete) core::IniGlobals.ais_sleep_filter = ckHideSleepAis->isChecked();
    core::SettingsBlock.ais_range = int16_t(cmbAisRange->currentIndex());
    // Called once the filter and the range item are stored, so the notice is judged after both
    // have changed.
    core::UpdateSleepingAisNotice();
    PutFarTargetsToSleep();
    ApplyChangedSettingsSoon(*this);
}

// Passes straight on to the range handler, which stores this box's state and puts far targets to
// sleep again.
void TForm1::ckHideSleepAisClick(QObject*) { cmbAisRangeChange(ckHideSleepAis); }
void TForm1::ckAisClassBClick(QObject*) { cmbClassBRangeChange(ckAisClassB); }
void TForm1::ckTargetNamesClick(QObject*) { core::IniGlobals.targets_show_name = ckTargetNames->isChecked(); }
void TForm1::ckAisRelCrsClick(QObject*)
{
    // One click sets two places: the saved setting and the live flag in NoticeStates. Keep both,
    // or the two would disagree until something else set them.
    core::IniGlobals.targets_show_relcrs = chartmanager::NoticeStates.RelativeVectors = ckAisRelCrs->isChecked();
}
// The association's display rule follows the box at once, not only from the next start.
void TForm1::ckAssRadarShowClick(QObject*)
{
    core::IniGlobals.show_ass_tgt_as_ais = sentences::TargetConnector().ShowAsAis = ckAssRadarShow->isChecked();
}
void TForm1::ckLongHeadLineClick(QObject*) { core::IniGlobals.long_heading_line = ckLongHeadLine->isChecked(); }
void TForm1::ckShipsignClick(QObject*) { core::SettingsBlock.shipsign = ckShipsign->isChecked(); }
void TForm1::ckShipoutlineClick(QObject*) { core::SettingsBlock.shipoutline = ckShipoutline->isChecked(); }
void TForm1::ckCurvedVectorClick(QObject*) { core::SettingsBlock.curved_vector = ckCurvedVector->isChecked(); }
void TForm1::ckAlarmWpClick(QObject*) { core::SettingsBlock.alarm_wp = ckAlarmWp->isChecked(); }
void TForm1::ckScrollWheelClick(QObject*) { core::SettingsBlock.wheel_zoom = ckScrollWheel->isChecked(); }
void TForm1::ckRouteActivateClick(QObject*) { core::SettingsBlock.rt_activate = ckRouteActivate->isChecked(); }
void TForm1::ckSafeHazardsClick(QObject*) { core::SettingsBlock.auto_safe_haz = ckSafeHazards->isChecked(); }
void TForm1::tbBoatOffChange(QObject*)
{
    // The slider's connection adds no redraw of its own, unlike the one for the check boxes, so
    // the handler asks for it.
    core::SettingsBlock.boat_off = tbBoatOff->value();
    loop::RequestFullRedraw();
}
void TForm1::tbBoatSensChange(QObject*)
{
    core::SettingsBlock.boat_sens = tbBoatSens->value();
    loop::RequestFullRedraw();
}

// Takes the sleeping range from the list's current item, not from the stored ais_range, so the
// list must be set before the call. The filter flag and the activation range come from IniGlobals,
// and callers update those first. Note that toGeoPoint is given longitude before latitude.
void TForm1::PutFarTargetsToSleep()
{
    const loop::OwnShipState& own = mainLoop_->ownShip.State();
    targetsettings::PutFarTargetsToSleep(ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg),
                                         core::IniGlobals.ais_sleep_filter,
                                         form::SleepingRangeNm(cmbAisRange->currentIndex()),
                                         core::IniGlobals.AisActivationRangeNm);
}

void TForm1::cmbClassBRangeChange(QObject*)
{
    core::SettingsBlock_typ& b = core::SettingsBlock;
    // As with the sleep filter, the box is believed only after startup; before that the stored
    // ais_hideB decides.
    if (core::StartupComplete) b.ais_hideB = ckAisClassB->isChecked();
    // With hiding on, the value is the range of the list's item. With it off, 9999 is stored
    // whatever the item is, while the list keeps its choice for the next time hiding is switched
    // on.
    core::IniGlobals.targets_sleep_classb_range =
        b.ais_hideB != 0 ? uint16_t(form::SleepingRangeNm(cmbClassBRange->currentIndex())) : kClassBHidingOff;
    core::UpdateSleepingClassBNotice();
    ApplyChangedSettingsSoon(*this);
}

void TForm1::cmbAisActiveChange(QObject*)
{
    core::SettingsBlock.ais_active = int16_t(cmbAisActive->currentIndex());
    // Must be stored before PutFarTargetsToSleep below, which reads it from IniGlobals and would
    // otherwise work with the previous range.
    core::IniGlobals.AisActivationRangeNm = form::ActivationRangeNm(cmbAisActive->currentIndex());
    targetsettings::ApplyActivationRange(core::IniGlobals.AisActivationRangeNm);
    // Both sleeping-target notices are raised afresh (or stay rectified) with the new range.
    core::UpdateSleepingAisNotice();
    core::UpdateSleepingClassBNotice();
    PutFarTargetsToSleep();
    ApplyChangedSettingsSoon(*this);
}

void TForm1::cmbAisTrackChange(QObject*)
{
    // One item yields two values: the thinning, which is kept in the settings, and the minutes,
    // which go to the trail settings. Only the item's index and the thinning are stored in
    // SettingsBlock, so the dot count has to be derived again by calling this handler at startup.
    const form::PastTrack track = form::PastTrackFor(cmbAisTrack->currentIndex());
    core::SettingsBlock.ais_track = int16_t(cmbAisTrack->currentIndex());
    core::SettingsBlock.ais_track_del = int16_t(track.thinning);
    // The number of past-track points is the trail-dot count the chart image draws; "off" draws
    // no target past-track dots at all.
    sentences::TrailSettings.TrailDots = int16_t(track.minutes);
    ApplyChangedSettingsSoon(*this);
}

void TForm1::cmbAisLostChange(QObject*)
{
    core::SettingsBlock.ais_lost = int16_t(cmbAisLost->currentIndex());
    // The range in miles is a member, not part of SettingsBlock. Only the index is stored there,
    // which is why the settings stage calls this handler after setting the list.
    AisLostRangeNm = form::LostRangeNm(cmbAisLost->currentIndex());
}

void TForm1::cmbCpaPosChange(QObject*)
{
    const int index = cmbCpaPos->currentIndex();
    // A list without a selection reports -1; both settings then stay as they were.
    if (index < 0 || index > 2) return;
    // Item 0 stores off and not all, item 1 on and not all, item 2 on and all.
    core::SettingsBlock.ais_show_cpa = index > 0;
    core::IniGlobals.targets_cpa_pos_all = index == 2;
}

void TForm1::ckLostAlarmClick(QObject*) { core::SettingsBlock.ais_lost_alarm = ckLostAlarm->isChecked(); }

void TForm1::ckHintsClick(QObject*)
{
    core::SettingsBlock.hints = ckHints->isChecked();
    // The stored flag and the live one change together, so hints follow the box without a restart.
    ApplicationHints = ckHints->isChecked();
}

void TForm1::cbFwdChange(QObject*)
{
    // The item's index is what gets saved; the seconds and the overview step are derived from it
    // on each call.
    const form::LookAhead ahead = form::LookAheadFor(cbFwd->currentIndex());
    core::SettingsBlock.safe_fwd = int16_t(cbFwd->currentIndex());
    // Choosing a nonzero item during standby drops the remembered index by setting it to -1. Item
    // 0 leaves the remembered index untouched.
    if (cbFwd->currentIndex() != 0 && Standby.on) Standby.checkTimeIndex = -1;  // the operator's choice stays
    DangerCheckSeconds = ahead.seconds;
    DangerCheckOverviewStep = ahead.overviewStep;
    // Without an overview the new values are still kept in the members, where a later
    // ApplyDangerCheckParameters call picks them up.
    if (!OverviewView) return;
    // Only the overview is updated here. The main view gets the new time at the next call with
    // mainView true, such as the one after a click on ckWorldCheck.
    ApplyDangerCheckParameters(false, true);
    // Set before ApplyMiniMapScale, which is called only when the scales are connected; otherwise
    // the step just waits in Scales.
    Scales.OverviewStep = DangerCheckOverviewStep;
    if (ScalesConnected()) ApplyMiniMapScale();
}

void TForm1::cbSectorChange(QObject*)
{
    core::SettingsBlock.safe_sector = int16_t(cbSector->currentIndex());
    // The same standby rule as for the look-ahead time, applied to the remembered width.
    if (cbSector->currentIndex() != 0 && Standby.on) Standby.widthIndex = -1;
    DangerCheckWidthNm = form::CheckWidthNm(cbSector->currentIndex());
    // Needs no check for an overview, because a null view is skipped inside. The width member is
    // set just before, as that is what the call passes on.
    ApplyDangerCheckParameters(false, true);
}

void TForm1::ckWorldCheckClick(QObject*)
{
    core::SettingsBlock.ag_world = ckWorldCheck->isChecked() ? 1 : 0;
    // Comes before the route check is started, so both views already have their parameters by
    // then. The main view's flag is read from the box itself, not from ag_world.
    ApplyDangerCheckParameters(true, true);
    StartRouteCheck();  // the route is checked against the bases now in or out
}

// The flags choose which views to update. Time and width come from the members, so a handler first
// stores its new value there and then calls this; ship height is read afresh from the settings.
void TForm1::ApplyDangerCheckParameters(bool mainView, bool overviewView)
{
    const int32_t shipHeight = core::SettingsBlock.boat_height;
    const auto apply = [&](chartview::MapView* view, bool nonEnc) {
        if (view != nullptr)
            view->SetDangerCheckParameters(shipHeight, DangerCheckSeconds, DangerCheckWidthNm, 0, kDangerCheckMinSpeedKnots, nonEnc);
    };
    // The box is inverted: checked passes false, unchecked passes true.
    if (mainView) apply(MainView.get(), !ckWorldCheck->isChecked());
    // The overview's flag is the one the minute check found at own ship: a non-official chart there.
    if (overviewView) apply(OverviewView.get(), OfficialChartAtOwnShip.has_value() && !*OfficialChartAtOwnShip);
}

void TForm1::cbBoatVectorChange(QObject*)
{
    core::SettingsBlock.boat_vector = int16_t(cbBoatVector->currentIndex());
    // Derived from the index and kept outside SettingsBlock, so the settings stage runs this
    // handler too. The redraw then shows the vector at its new length.
    OwnVectorMinutes = form::VectorMinutes(cbBoatVector->currentIndex());
    loop::RequestFullRedraw();
}

void TForm1::tbAlarmVolumeChange(QObject*)
{
    core::SettingsBlock_typ& b = core::SettingsBlock;
    // Places the step linearly between the two limits and cuts off the fraction: with limits 0 and
    // 65535, step 3 gives 49151.25, stored as 49151.
    b.alarm_volume = int32_t(b.MinValue + tbAlarmVolume->value() * (b.MaxValue - b.MinValue) * kVolumeStep);
    // The keypad below gets this step plus 3, not the scaled volume: step 2 sends "A02,6,5". The
    // settings stage also puts the slider back from this member.
    AlarmVolumeStep = tbAlarmVolume->value();
    if (b.alarm_sound_pc != 0 && volumeManager_) {
        // Set before the beep, so that the operator hears the volume just chosen. Both are skipped
        // when PC sound is off or there is no volume manager.
        volumeManager_->SetVolume(static_cast<uint32_t>(b.alarm_volume));
        QApplication::beep();
    }
    // The keypad's own mode flags are not kept here: its volume goes with the general command.
    if (b.alarm_sound_keyboard != 0 && core::KeypadPresent)
        sentences::KeypadPutString("A02,6," + std::to_string(AlarmVolumeStep + kKeypadLevelOffset));
}

}  // namespace korvan::mainwindow
