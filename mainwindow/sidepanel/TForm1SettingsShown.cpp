// The settings stage's step that shows every stored setting in its side page control; the
// handlers it names run once after their control is set, as the operator's choice would.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

#include "core/helpers/TargetDisplayFilter.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "mainwindow/frame/LanguageLists.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/SidePagesChoices.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {

namespace {
// Compared with tc_ap_type only: each other value, 0 included, counts as track control below.
constexpr int32_t kNoTrackControl = 3;
constexpr int32_t kTrackControlWithoutWaypointAlarm = 2;  // [Setup] tc_ap_type
constexpr int kCameraControlSlot = 26;                    // sensor slot 27, from 0
constexpr int kDataFunctionShown = 1;
// copy_after is a count of days from this date, so a stored 0 asks for this very day.
const QDate kDayZero(1899, 12, 30);

QString MetresText(int metres) { return QString::asprintf(" %d m", metres); }
}  // namespace


// Setting an index or a check mark from code emits neither activated nor clicked, so where a
// derived value is needed the handler is called by hand, after its list or box is set. Sliders do
// signal on setValue and are therefore muted. CreateSidePages must have bound the controls first,
// and mainLoop_ must exist, because the range handler reads own ship's position.
void TForm1::ShowSettingsInSidePages()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    const core::MainIniGlobals& g = core::IniGlobals;
    const bool trackControl = b.tc_ap_type != kNoTrackControl;

    // AIS and targets.
    cmbAisRange->setCurrentIndex(b.ais_range);
    // Runs before ckHideSleepAis shows its setting. That works only while StartupComplete is
    // false; afterwards the handler would copy the box's old state over ais_sleep_filter.
    cmbAisRangeChange(cmbAisRange);
    ckHideSleepAis->setChecked(g.ais_sleep_filter);
    cmbAisActive->setCurrentIndex(b.ais_active);
    cmbAisLost->setCurrentIndex(b.ais_lost);
    cmbAisLostChange(cmbAisLost);
    cmbAisTrack->setCurrentIndex(b.ais_track);
    cmbAisTrackChange(cmbAisTrack);
    // A negative result leaves the list's present item alone. The handler below then derives the
    // range from that item if ais_hideB is set, or stores the hiding-off value if it is not.
    if (const int32_t item = ClassBRangeItem(g.targets_sleep_classb_range); item >= 0)
        cmbClassBRange->setCurrentIndex(item);
    cmbClassBRangeChange(cmbClassBRange);
    ckAisClassB->setChecked(b.ais_hideB != 0);
    ckTargetNames->setChecked(g.targets_show_name);
    ckAisRelCrs->setChecked(g.targets_show_relcrs);
    core::UpdateSleepingAisNotice();
    core::UpdateSleepingClassBNotice();
    // The inverse of cmbCpaPosChange. The "all" flag wins: with it set the item is 2 even if
    // ais_show_cpa is 0.
    cmbCpaPos->setCurrentIndex(g.targets_cpa_pos_all ? 2 : b.ais_show_cpa != 0 ? 1 : 0);
    ckLostAlarm->setChecked(b.ais_lost_alarm != 0);
    ckLostAlarmClick(ckLostAlarm);
    ckNoAlarm->setEnabled(b.alarm_lane != 0);
    ckAssRadarShow->setChecked(g.show_ass_tgt_as_ais);
    ckShipsign->setChecked(b.shipsign != 0);
    // Alert class switches
    ckSpesAreWarn->setChecked(g.warning_special);
    ckNavHazWarn->setChecked(g.warning_navhazards);
    ckShortWarnInterval->setChecked(g.warning_repeat_60s);
    ckShipoutline->setChecked(b.shipoutline != 0);
    ckCurvedVector->setChecked(b.curved_vector != 0);
    ckLongHeadLine->setChecked(g.long_heading_line);
    ckAdp->hide();
    AdpPanel->setVisible(g.adp_panel);

    // Time zone, alarm volume, hints.
    udTimeZone->SetPosition(b.time_zone);
    edTimeZone->setText(QString::fromStdString(form::TimeZoneText(b.time_zone)));
    {
        // Without the blocker setValue would run tbAlarmVolumeChange, which recomputes
        // alarm_volume and may beep or write to the keypad. Signals come back at the closing
        // brace.
        const QSignalBlocker quiet(tbAlarmVolume);
        tbAlarmVolume->setValue(AlarmVolumeStep);
    }
    const bool alarmSound = b.alarm_sound_pc != 0 || b.alarm_sound_keyboard != 0;
    tbAlarmVolume->setVisible(alarmSound);
    txAlarmVolume->setVisible(alarmSound);
    ckHints->setChecked(b.hints != 0);
    ckHintsClick(ckHints);

    // Camera control in place of the wheel zoom; waypoint alarm; non-ENC check.
    const bool camera = b.sensor_port[kCameraControlSlot] != 0 || core::DriverEntries.Has("_TNN3PutCmd");
    ckCamera->setVisible(camera);
    ckCamera->setEnabled(camera);
    // Created even when no camera was found, and only once: a later run keeps the existing link.
    if (!CameraLink_) CameraLink_ = std::make_unique<camera::CameraLink>(CameraWindow_, camera::CameraEntries::FromDriver());
    ckAlarmWp->setChecked(b.alarm_wp != 0);
    // Only type 2 locks the box, which still shows the stored alarm_wp; types 0, 1 and 3 leave it
    // usable.
    ckAlarmWp->setEnabled(!(trackControl && b.tc_ap_type == kTrackControlWithoutWaypointAlarm));
    // Must be set before ApplyDangerCheckParameters below, which reads this box for the main view.
    ckWorldCheck->setChecked(WorldCheckForced);
    ckWorldCheck->setEnabled(!WorldCheckForced);
    ckScrollWheel->setChecked(b.wheel_zoom != 0);
    if (camera) ckScrollWheel->hide();

    // Safety contour and depth, never shallower than the draught nor the lowest allowed.
    udSafetyContour->SetMin(std::max<int>(b.safe_depth, int(std::ceil(b.draught * 0.1))));
    udSafetyContour->SetPosition(b.safety);
    udSafetyDepth->SetPosition(b.safety_depth);
    // Read back from the control, not from the settings, so the text agrees with the position the
    // control really holds.
    edSafetyContour->setText(MetresText(udSafetyContour->Position()));
    edSafetyDepth->setText(MetresText(udSafetyDepth->Position()));
    ckRouteActivate->setChecked(b.rt_activate != 0);
    cbFwd->setCurrentIndex(b.safe_fwd);
    cbFwdChange(cbFwd);
    cbSector->setCurrentIndex(b.safe_sector);
    cbSectorChange(cbSector);
    ckSafeHazards->setChecked(b.auto_safe_haz == 1);
    // Repeated for both views once look-ahead time, sector width and the world check box are all
    // in place; the two handlers above reach the overview at most.
    ApplyDangerCheckParameters(true, true);
    ClockPanel->setVisible(g.large_clock_visible);

    // Own-ship vector and wheel-over.
    {
        // Unmuted, the change handlers would write the slider's value back, and a stored value
        // outside the slider's range would be replaced by the clamped one.
        const QSignalBlocker quietOff(tbBoatOff);
        const QSignalBlocker quietSens(tbBoatSens);
        tbBoatOff->setValue(b.boat_off);
        tbBoatSens->setValue(b.boat_sens);
    }
    cbBoatVector->setCurrentIndex(b.boat_vector);
    cbBoatVectorChange(cbBoatVector);
    // The limit comes first, so that the position set next is measured against the right maximum.
    if (trackControl) udWheelover->SetMax(b.tc_max_wol);
    udWheelover->SetPosition(b.wol_dist);
    edWheelover->setText(QString::fromStdString(form::WheeloverText(udWheelover->Position())));

    // Data page: the functions with the other stations, "from file" over all objects; the
    // export date.
    ShowDataFunctions();
    // An index into the items ShowDataFunctions has just put in, so it is set after them.
    rgDataData->SetItemIndex(kDataFunctionShown);
    rbDataAll->setChecked(true);
    rbDataShown->setChecked(false);
    ckDataArea->setChecked(false);
    dtCopyFrom->setDate(kDayZero.addDays(qint64(b.copy_after)));
    udMiniSpeed->SetPosition(b.min_speed_choice);  // the saved overview speed, 1..6

    if (trackControl) {
        ckHideX->setChecked(false);
        ckHideX->setEnabled(false);
    }
}

void TForm1::ShowDataFunctions()
{
    // The names start at the second station: names[0] belongs to the second slot, names[1] to the
    // third.
    const auto& names = core::IniGlobals.ExportIds;
    const std::vector<std::string> items =
        form::DataFunctionItems(StationAddress(kSecondStationSlot), names[0], StationAddress(kThirdStationSlot), names[1],
                                DataFunctionTextsInUse());
    QStringList list;
    for (const std::string& item : items) list << QString::fromStdString(item);
    rgDataData->SetItems(list);
}

void TForm1::ShowLanguageList()
{
    // Emptied first, so a repeated call does not list the languages twice.
    cmbLanguage->clear();
    for (const std::string& name : Languages) cmbLanguage->addItem(QString::fromStdString(name));
    cmbLanguage->setMaxVisibleItems(std::max(cmbLanguage->count(), 1));
    // Index -1 means no selection and is used for an empty list. Setting it from code does not
    // emit activated, so cmbLanguageChange does not run.
    cmbLanguage->setCurrentIndex(Languages.empty() ? -1 : core::SettingsBlock.language);
}

}  // namespace korvan::mainwindow
