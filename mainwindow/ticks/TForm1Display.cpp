// The once-a-second display refresh: what the controls show follows the state of the system
// (zoom permission, the overview following own ship, the wind panel, the edit fields once the
// operator stopped typing). Nothing here changes data.

#include "mainwindow/links/objects/ForSarWindow.h"
#include "mainwindow/TForm1.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "chartview/MapView.h"
#include "core/helpers/Formatting.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/Units.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "chartmanager/Mapconfig.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "objects/windows/TWpDlg.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/form/SidePagesChoices.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/ownship/DeadReckoningEntry.h"
#include "mainwindow/loop/DisplayRefresh.h"
#include "mainwindow/navtools/BearingControls.h"
#include "objects/windows/TSarDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

namespace {
constexpr int kOverviewFollowHeight = 10;  // a lower overview does not follow
constexpr double kKnotsPerMetreSecond = 1.9438;
constexpr double kDangerCheckMinimumKnots = 0.2;

// Own ship in the chart views' units.
ce::GeoPoint ChartPoint(const loop::OwnShipState& own) { return ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg); }

// Writes `text` into `edit` when it differs; true when the edit had the focus.
bool WriteEdit(QLineEdit* edit, const QString& text)
{
    if (edit == nullptr) return false;
    // QLineEdit::setText clears the selection and undo history and moves the cursor to the end, so
    // an edit that already holds the text is left alone.
    if (edit->text() != text) edit->setText(text);
    return edit->hasFocus();
}

}  // namespace

void TForm1::RefreshZoomPermission()
{
    const auto& steps = chartmanager::FixedScales;
    // The clamp runs on signed ints before the cast to size_t: a ScaleIndex of -1 picks the first
    // step, where a bare cast would wrap to a huge index.
    const uint32_t stepScale = steps[size_t(std::clamp(ScaleIndex, 0, int(steps.size()) - 1))];
    const int32_t band = std::clamp(Scales.BandLevel, 0, chartmanager::kScaleBands - 1);
    const bool offered = Scales.LastAvailableLevel == band;
    RightZoomAllowed = loop::RightZoomAllowed(stepScale, Scales.LevelScale[size_t(band)], offered, CurrentScale);
}

// Projects own ship into overview pixels, lets loop::OverviewFollow decide from position, motion
// and rotation whether the picture has to move, and applies the answer. Each early return leaves
// centre and rotation as they are.
void TForm1::FollowOwnShipInOverview()
{
    const loop::OwnShipState& own = mainLoop_->ownShip.State();
    if (MiniPanel->height() <= kOverviewFollowHeight || !own.known || own.fixingSystem == loop::kFixNone) return;
    if (MiniBoxView == nullptr || !MiniBoxView->initialized()) return;
    // An overview that follows the main chart takes its centre from there: it is only painted again.
    if (OverviewMode == kOverviewFollowsMainChart) {
        MiniBox->update();
        return;
    }
    const ce::GeoPoint at = ChartPoint(own);
    QPoint ownShip;
    if (!MiniBoxView->GeoToScreen(at, ownShip)) return;

    loop::OverviewFollowInputs in;
    in.panelWidth = MiniBox->width();
    in.panelHeight = MiniPanel->height();
    in.ownShip = ownShip;
    in.sogKnots = own.speedKnots;
    in.cogDeg = own.courseDeg;
    in.displayCourseDeg = own.displayCourseDeg;  // the heading while one is valid, else COG
    in.rotationDeg = OverviewRotation;
    const std::optional<loop::OverviewRecentre> recentre = loop::OverviewFollow(in);
    if (!recentre) return;
    MiniBoxView->BeginUpdate();
    // The centre is a pixel in the picture as projected now, so it is set before the new rotation
    // gives that pixel another place.
    MiniBoxView->SetCenterAtScreenPoint(recentre->centre);
    OverviewRotation = recentre->rotationDeg;
    MiniBoxView->SetRotation(OverviewRotation);
    MiniBoxView->EndUpdate();
}

void TForm1::RefreshWindPanel()
{
    // A lost wind sensor keeps the "---" its loss wrote.
    if (core::SensorTimeouts[size_t(sentences::kTimeoutWind)] <= 0) return;
    const auto& wind = sentences::OwnShipSensors;
    // The button's caption is the mode itself: "R" means relative wind, anything else true wind.
    // The other pair is read too, because its change is tracked separately.
    const bool relative = btnTR->text() == "R";
    const float speed = relative ? wind.relativeWindSpeed : wind.trueWindSpeed;
    const float direction = relative ? wind.relativeWindAngle : wind.trueWindDirection;
    const float otherSpeed = relative ? wind.trueWindSpeed : wind.relativeWindSpeed;
    const float otherDirection = relative ? wind.trueWindDirection : wind.relativeWindAngle;
    loop::WindSums kept{WindPanelSum, WindPanelOtherSum};
    // Each sum stands in for its values when looking for a change. Speed 5, direction 120 and
    // heading 90 give 215; a turn to 91 gives 216 although the wind figures are the same.
    const loop::WindSums now{speed + direction + wind.heading, otherSpeed + otherDirection};
    if (!loop::WindPanelDue(kept, now, relative)) return;
    WindPanelSum = kept.own;
    WindPanelOtherSum = kept.other;
    const double shown = btnWindKnot->isChecked() ? speed * kKnotsPerMetreSecond : speed;
    txWndSpd->setText(WindSpeedText(shown));
    txWndDir->setText(QString::asprintf("%03.0f\u00B0", double(direction)));
    if (WindPanelX->isVisible()) DrawWindIndicator(relative);
}

void TForm1::RefreshEditFields()
{
    // Counts down once per call and does the work only on the step from 1 to 0: started at 3, the
    // third call rewrites the fields. At 0 nothing happens until the countdown is set again.
    if (EditSettleCountdown <= 0 || --EditSettleCountdown > 0) return;
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    // Draught is held in tenths of a metre, so 85 is shown as 8.5 m; the two safety values are
    // whole metres.
    bool focused = WriteEdit(edDraught, QString::asprintf(" %.1f m", b.draught / 10.0));
    // The |= evaluates its right side even when focused is already true; a short-circuiting ||
    // would leave the remaining edits unwritten after the first one with focus.
    focused |= WriteEdit(edSafetyContour, QString::asprintf(" %d m", int(b.safety)));
    focused |= WriteEdit(edSafetyDepth, QString::asprintf(" %d m", int(b.safety_depth)));
    // OnceASecond disables this control earlier in the same pass while a type-2 autopilot is in
    // track mode; the edit then keeps its text.
    if (udWheelover->isEnabled())
        focused |= WriteEdit(edWheelover, QString::fromStdString(form::WheeloverText(udWheelover->Position())));
    if (!pnDR->isHidden()) {
        focused |= WriteEdit(edDRcrs, QString::fromStdString(deadreckoning::CourseText(DrEntry, DrCourse)));
        focused |= WriteEdit(edDRspd, QString::fromStdString(deadreckoning::SpeedText(DrEntry, DrSpeed)));
        udDRcrs->SetPosition(DrCourse);
        udDRspd->SetPosition(DrSpeed);
    }
    if (ChkWp != nullptr && !pnChkWp->isHidden())
        for (auto [edit, upDown] : {std::pair{ChkWp->edChkWp, ChkWp->udChkWp}, {ChkWp->edChkStgTtgSTG, ChkWp->udChkStgTtgSTG}})
            focused |= WriteEdit(edit, QString::asprintf("%.1f kn", upDown->Position() / 10.0));
    if (!CEBLPanel->isHidden()) {
        // The three up-downs count in different units: a position of 125 means 12.5 degrees for
        // the course, 1.25 NM for the turn and 12.5 NM for the distance.
        focused |= WriteEdit(edCEBLcrs, QString::asprintf("%03.1f \u00B0", udCEBLcrs->Position() / 10.0));
        focused |= WriteEdit(edCEBLturn, QString::asprintf("%01.2f NM", udCEBLturn->Position() / 100.0));
        focused |= WriteEdit(edCEBLdist, QString::asprintf("%2.1f NM", udCEBLdist->Position() / 10.0));
    }
    // The chart settings page's contours, as the chart configuration holds them.
    if (pnCSMain != nullptr)
        for (int32_t key : {chartmanager::kKeyShallowContour, chartmanager::kKeyDeepContour})
            if (const vcl::UpDown* upDown = pnCSMain->UpDownOf(key); upDown != nullptr)
                focused |= WriteEdit(upDown->Associate(),
                                     QString::asprintf(" %g", chartmanager::ActiveMapConfig().GetDouble(key)));
    // The compact bearing panel's EBL and VRM: the cursor panels' pass writes them once the
    // typing settled.
    if (BrgPanelY != nullptr && !BrgPanelY->isHidden())
        for (const char* name : {"edEBL", "edVRM"})
            if (const auto* edit = BrgPanelY->findChild<QLineEdit*>(QString::fromLatin1(name))) focused |= edit->hasFocus();
    // The dialogs whose edits hold the typing off.
    if (SarWindow* sar = CompositionRoot::SarWindowOf(*this); sar != nullptr && sar->dialog->isVisible())
        focused |= sar->dialog->RewriteEditTexts();
    if (TrackDlg != nullptr && TrackDlg->isVisible()) focused |= TrackDlg->RewriteEditText();
    if (WpDlg != nullptr && WpDlg->isVisible()) {
        const objects::TWpDlg& editor = *WpDlg;
        focused |= WriteEdit(editor.edSpd, QString::asprintf("%.1f", editor.udSpd->Position() * 0.1));
        focused |= WriteEdit(editor.edIdx, QString::asprintf("%.2f", editor.udIdx->Position() * 0.01));
        focused |= WriteEdit(editor.edTurn, QString::asprintf("%.2f", editor.udTurn->Position() * 0.01));
        const int zone = editor.udEta->Position();
        // %d prints the minus of a negative zone itself, while zero and above need the plus
        // written out: -3 gives " -3" and 0 gives " +0".
        focused |= WriteEdit(editor.edEta, zone < 0 ? QString::asprintf(" %d", zone) : QString::asprintf(" +%d", zone));
    }
    // Focus moves to the chart once, after the last field, and also when the focused edit's text
    // needed no change, so further keys no longer land in that edit.
    if (focused) MapPanel->setFocus();
}

// Receives the ages read before the sentence pass and compares them with the ages after it. An age
// going from 1 to 0 is a loss seen in one call, so the dashes, the reset and the fallback to true
// bearings happen once per loss.
void TForm1::RefreshHeadingAndSpeedLabels(int headingAgeBefore, int waterSpeedAgeBefore)
{
    using namespace sentences;
    const bool shipKnown = mainLoop_->ownShip.State().known;
    const auto write = [](std::initializer_list<QLabel*> labels, const QString& text) {
        for (QLabel* label : labels) label->setText(text);
    };
    if (!shipKnown) {
        const int courseSlots[] = {kTimeoutCogSog1, kTimeoutCogSog2};
        // Slot k and PositionSensors[k] belong together. The first sensor with time left supplies
        // both values and ends the loop, so the second is shown only while the first is timed out.
        for (size_t k = 0; k < 2; ++k) {
            if (core::SensorTimeouts[size_t(courseSlots[k])] <= 0) continue;
            const PositionSensor& sensor = PositionSensors[k];
            write({txCOG, txCOGX}, QString::asprintf("%05.1f \u00B0", core::ShownBearingDeg(sensor.courseOverGround)));
            write({txSOG, txSOGX}, QString::asprintf("%.1f", double(sensor.speedOverGround)));
            break;
        }
    }
    OwnShipSensorState& own = OwnShipSensors;
    if (own.headingAge > 0 && !shipKnown) txHDT->setText(QString::asprintf("%05.1f \u00B0", core::ShownBearingDeg(own.heading)));
    if (headingAgeBefore > 0 && own.headingAge <= 0) {
        own.heading = 0.0f;
        write({txHDT, txHDTX}, QStringLiteral("---    "));
        // Bearings and the EBL relative to a heading that is gone fall back to true.
        if (auto* bearings = findChild<BearingControls*>(QStringLiteral("BearingControls"))) {
            bearings->btnBearTRClick(bearings->btnBrgTrue);
            bearings->btnEblTrueXClick(bearings->btnEblTrue);
        }
    }
    if (own.speedThroughWaterAge > 0 && !shipKnown) txSTW->setText(QString::asprintf("%.1f", double(own.speedThroughWater)));
    if (waterSpeedAgeBefore > 0 && own.speedThroughWaterAge <= 0) {
        own.speedThroughWater = 0.0f;
        write({txSTW, txSTWX}, QStringLiteral("---"));
    }
}

void TForm1::RefreshDisplayEachMinute()
{
    // The reset comes before the early returns, so it needs no known position. RefreshWindPanel
    // already ran this second; its next call compares with -1 instead of the last drawn sum, which
    // unchanged wind would have matched.
    WindPanelSum = -1.0f;
    const loop::OwnShipState& own = mainLoop_->ownShip.State();
    if (!own.known || MapBoxView == nullptr || !MapBoxView->initialized()) return;
    const ce::GeoPoint at = ChartPoint(own);
    const bool official = MapBoxView->IsOfficialChartAt(&at);
    // Parameters are sent only when the answer for own ship's place differs from the remembered
    // one; a ship staying on official charts causes no call.
    if (OfficialChartAtOwnShip == official) return;
    OfficialChartAtOwnShip = official;
    if (MiniBoxView != nullptr && MiniBoxView->initialized())
        MiniBoxView->SetDangerCheckParameters(core::SettingsBlock.boat_height, DangerCheckSeconds, DangerCheckWidthNm, 0,
                                              kDangerCheckMinimumKnots, !official);
}

}  // namespace korvan::mainwindow
