// The day, dusk and night colour schemes, the monitor brilliance panel and the chart
// orientation chosen from the tool bars.

#include <QComboBox>
#include <QSlider>
#include <QToolButton>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/helpers/ShipOffsets.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "mainwindow/chartsettings/BrillianceSteps.h"
#include "mainwindow/form/ToolBarPictures.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/DropDownComboBox.h"
#include "platform/vcl/Panel.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "core/state/GlobalState.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "sentences/monitor/KeypadOutput.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetSentences.h"

namespace korvan::mainwindow {

namespace {

// The combo box index is added to this base, so the Daylight lists must keep the order day, dusk,
// night: index 1 sends command 3.
constexpr int kMonitorSchemeCommand = 2;      // 2 day, 3 dusk, 4 night
constexpr int kMonitorBrillianceCommand = 5;
constexpr int kBrillPanelSeconds = 10;
constexpr int kKeypadNightLevel = 100;
constexpr int kKeypadDayLevel = 200;
constexpr int kOrientationNorthUp = 0;
constexpr int kOrientationRadar1 = 3;
constexpr int kOrientationRadar2 = 4;
constexpr char kImageIndex[] = "imageIndex";
const QColor kInCalibrationColour(0, 160, 0);
const QColor kOutOfCalibrationColour(220, 120, 0);

// Copies the choice of the box that fired to its twin. Anything other than `b` counts as `a`, and
// a null box on either side leaves both unchanged.
void Mirror(QComboBox* fired, QComboBox* a, QComboBox* b)
{
    QComboBox* other = fired == b ? a : b;
    if (other != nullptr && fired != nullptr && other->currentIndex() != fired->currentIndex()) {
        // Without the blocker, setCurrentIndex would emit currentIndexChanged from the twin for a
        // choice that is already being handled.
        const QSignalBlocker quiet(other);
        other->setCurrentIndex(fired->currentIndex());
    }
}

// A chart following a radar turns as the radar's display: north up, course up (the heading
// taken as the radar went course up), or else as the own ship's up direction.
float RadarDisplayRotation(char rotationLetter, float courseUpHeading, float ownShipUp)
{
    // A letter of 0, as SelectRadar leaves it until it is set again, takes the default branch and
    // gives the own ship's up direction.
    switch (rotationLetter) {
    case 'N': return 0.0f;
    case 'C': return courseUpHeading;
    default: return ownShipUp;
    }
}

}  // namespace

// An index that is neither night nor dusk, including -1 for an empty selection, gives the day
// value.
uint8_t TForm1::CalibratedBrilliance(int mode)
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    return mode == kSchemeNightItem ? b.BackNight : mode == kSchemeDuskItem ? b.BackDusk : b.BackDay;
}

void TForm1::BindDayNightEvents()
{
    // `activated` comes only from the operator's choice, also when the same item is picked again;
    // code that sets the index must call the handler itself.
    for (QComboBox* box : {Daylight, Daylight2}) {
        connect(box, &QComboBox::activated, this, [this, box] { DaylightChange(box); });
        if (auto* list = dynamic_cast<vcl::DropDownComboBox*>(box))
            list->OnDropDown = [this, box] { DaylightDropDown(box); };
    }
    for (QComboBox* box : {DispMode, DispMode2})
        connect(box, &QComboBox::activated, this, [this, box] { DispModeChange(box); });
    connect(btnBrillCal, &QToolButton::clicked, this, [this] { btnBrillCalClick(btnBrillCal); });
    // valueChanged only updates the colour and the stored brilliance; it also follows changes made
    // by code, so nothing is sent to the monitor from here.
    connect(sBrillVal, &QSlider::valueChanged, this, [this] { sBrillValPositionChange(sBrillVal); });
    // Every move the operator makes (dragging, a click beside the handle, the keys) sends the
    // brilliance; queued, so that it runs once the slider has taken its new position.
    connect(sBrillVal, &QSlider::actionTriggered, this, [this] { sBrillValPositionChangeUser(sBrillVal); },
            Qt::QueuedConnection);
}

// Applies the chosen scheme to the chart, the window, the monitor and the keypad. A null sender,
// or one that is not a combo box, stands for Daylight, so the handler can also be called from
// code.
void TForm1::DaylightChange(QObject* sender)
{
    if (!InitialSettingsLoaded) return;
    core::MainIniGlobals& g = core::IniGlobals;
    if (g.RedNightOption && ChartManager)
        ChartManager->SetBrightness(g.RedNightActive, true, g.red_s52_reduce_blue);
    // The pending reset is used up once; while there is no chart manager it stays pending for a
    // later change.
    if (PaletteResetPending && ChartManager) {
        ChartManager->SetPaletteMode(false);
        PaletteResetPending = false;
    }
    auto* fired = qobject_cast<QComboBox*>(sender);
    if (fired == nullptr) fired = Daylight;
    // Must come before the brilliance steps: sBrillValPositionChange reads Daylight's index, which
    // is still the old one when Daylight2 fired.
    Mirror(fired, Daylight, Daylight2);
    const int mode = fired->currentIndex();
    core::SettingsBlock.colour_mode = uint8_t(mode);

    if (MainView && MainView->SetDaylightMode(mode)) core::ChartRedrawWatch = 0;
    // The 100 ms pass recolours the window in its view bookkeeping.
    AppearanceChanged = true;
    loop::RequestViewChanged();
    // The null sender moves the slider to the new scheme's calibrated position with its signals
    // blocked. CurrentBrilliance is not touched by that and is therefore set separately below.
    sBrillValPositionChange(nullptr);
    // The route monitor panel writes its route texts again, in the new colours.
    RefreshRouteMonitorPanel(*this);
    loop::RequestOverlayRepaint();

    CurrentBrilliance = mode >= 0 && mode <= kSchemeNightItem ? CalibratedBrilliance(mode) : 255;
    sentences::SendMonitorCommand(kMonitorSchemeCommand + mode);
    if (core::KeypadPresent) {
        // Dusk shares the day level: night sends "A01,100", both other schemes "A01,200".
        KeypadBrightness = mode == kSchemeNightItem ? kKeypadNightLevel : kKeypadDayLevel;
        char text[16];
        std::snprintf(text, sizeof text, "A01,%03d", KeypadBrightness);
        sentences::KeypadPutString(text);
    }
    if (g.RedNightOption && mode != kSchemeNightItem) g.RedNightActive = true;
    BrillPanelCountdown = kBrillPanelSeconds;
    WindPanelSum = -1.0f;
}

// Opens the brilliance panel only if monitor control is configured and the display monitor's port
// has a handle. The kNoPort test must stay ahead of the table access, which it guards from an
// invalid index.
void TForm1::DaylightDropDown(QObject*)
{
    const int port = sentences::SensorSlotPortIndex(sentences::kSlotDisplayMonitor);
    const bool open = port != sentences::kNoPort && sentences::PortTable[size_t(port)].handle != nullptr;
    if (!core::IniGlobals.MonitorBrillianceControl || !open) return;
    pnBrill->show();
    pnBrill->raise();
    BrillPanelCountdown = kBrillPanelSeconds;
}

// Works in two directions: with a null sender the slider is set from the calibration, with any
// other sender the brilliance is taken from the slider.
void TForm1::sBrillValPositionChange(QObject* sender)
{
    const uint8_t calibrated = CalibratedBrilliance(Daylight->currentIndex());
    if (sender == nullptr) {
        // An unblocked setValue would come back here through valueChanged with a sender, and so
        // overwrite CurrentBrilliance and the backlight value and restart the panel's countdown.
        const QSignalBlocker quiet(sBrillVal);
        sBrillVal->setValue(BrilliancePositionOf(calibrated));
        return;
    }
    // The calibrated value of the current scheme is the reference, so the same slider position can
    // be in calibration by day and out of it at night.
    const BrillianceChoice choice = BrillianceAtPosition(sBrillVal->value(), calibrated);
    BrillianceInCalibration = choice.inCalibration;
    QPalette palette = sBrillVal->palette();
    palette.setColor(QPalette::Button, choice.inCalibration ? kInCalibrationColour : kOutOfCalibrationColour);
    sBrillVal->setPalette(palette);
    CurrentBrilliance = choice.value;
    sentences::MonitorControlValues.backlightSlider = choice.value;
    BrillPanelCountdown = kBrillPanelSeconds;
}

// No value is passed along: the slider's value was already stored in MonitorControlValues by
// sBrillValPositionChange, which is why this handler is queued behind it.
void TForm1::sBrillValPositionChangeUser(QObject*) { sentences::SendMonitorCommand(kMonitorBrillianceCommand); }

// Returns to the calibrated brilliance by sending the scheme command again instead of a brilliance
// command; the slider is moved silently to match.
void TForm1::btnBrillCalClick(QObject*)
{
    sBrillValPositionChange(nullptr);
    sentences::SendMonitorCommand(kMonitorSchemeCommand + Daylight->currentIndex());
    BrillPanelCountdown = kBrillPanelSeconds;
}

void TForm1::CountDownBrillPanel()
{
    // Hides the panel only on the step from 1 to 0, so a start value of 10 hides it on the tenth
    // call. At 0 the countdown rests and later calls do nothing.
    if (BrillPanelCountdown > 0 && --BrillPanelCountdown == 0) pnBrill->hide();
}

// The direction that points up on a chart that is not north up: the heading while either heading
// timeout is still running, else the course over ground of the position sensor in use, else 0,
// which is north.
float TForm1::OwnShipUpDirection() const
{
    const bool headingSource = core::SensorTimeouts[sentences::kTimeoutHeading1] > 0 ||
                               core::SensorTimeouts[sentences::kTimeoutHeading2] > 0;
    if (headingSource) return sentences::OwnShipSensors.heading;
    const int inUse = PositionSensorInUse();
    return inUse >= 0 ? sentences::PositionSensors[size_t(inUse)].courseOverGround : 0.0f;
}

// Takes over the orientation from either tool bar and turns the chart at once. A null sender
// stands for DispMode.
void TForm1::DispModeChange(QObject* sender)
{
    auto* fired = qobject_cast<QComboBox*>(sender);
    if (fired == nullptr) fired = DispMode;
    Mirror(fired, DispMode, DispMode2);
    const int mode = fired->currentIndex();
    core::SettingsBlock.dispmode = uint8_t(mode);
    // Both flags are written on every change: indexes 3 and 4, the radar orientations, set them,
    // while 0 to 2 clear them.
    RadarOrientation = AutoCentreWanted = mode > 2;

    const bool followsRadar = mode == kOrientationRadar1 || mode == kOrientationRadar2;
    // Index 0 is always 0 degrees. Index 3 or 4 follows the radar's letter: 'N' gives 0, 'C' the
    // course up heading. The remaining indexes use the own ship's up direction.
    if (mode == kOrientationNorthUp)
        ChartRotation = 0.0f;
    else if (followsRadar)
        ChartRotation = RadarDisplayRotation(sentences::radarRotation, sentences::OwnShipSensors.courseUpHeading,
                                             OwnShipUpDirection());
    else
        ChartRotation = OwnShipUpDirection();
    // Runs after the rotation is computed because SelectRadar clears radarRotation; the other way
    // round, 'N' and 'C' could no longer be told apart.
    if (followsRadar) SelectRadar(mode == kOrientationRadar1);
    OrientationChanged = true;
    if (MainView) MainView->SetRotation(ChartRotation);
    if (OverviewView) OverviewView->Refresh();
    loop::RequestOverlayRepaint();
}

void TForm1::SelectRadar(bool radar1)
{
    SelectedRadar = radar1 ? 0 : 1;
    // The selected radar's next display report is taken as a change.
    sentences::radarRotation = 0;
    // isHidden tests the button's own state; isVisible would also be false while a parent, such as
    // a tool bar, is hidden.
    const bool bothShown = !Arpa1Btn->isHidden() && !Arpa2Btn->isHidden();
    // The selected picture is used only where there are two radars to tell apart; with a single
    // button shown, both keep the plain targets picture.
    const int selectedImage = bothShown ? form::kSelectedRadarImage : form::kRadarTargetsImage;
    for (QToolButton* b : {Arpa1Btn, Arpa1Btn2}) b->setProperty(kImageIndex, radar1 ? selectedImage : form::kRadarTargetsImage);
    for (QToolButton* b : {Arpa2Btn, Arpa2Btn2}) b->setProperty(kImageIndex, radar1 ? form::kRadarTargetsImage : selectedImage);
    // With an empty image list only the properties are set, and the pictures follow when
    // ShowToolBarPictures next runs.
    if (ImageList1.Count() > 0) ShowToolBarPictures();
    // The ship offsets are computed again only when the reference radar really changes; choosing
    // the same radar twice leaves them alone.
    if (RadarOneReference != radar1) {
        RadarOneReference = radar1;
        core::ComputeShipOffsets();
    }
}

}  // namespace korvan::mainwindow
