/*
 * Runs the operator's bearing controls: the EBL and VRM inputs, the true/relative and unit
 * switches, the bearing tool, the event marks and the cycling of the data panels. The constructor
 * makes the controls, binds them to the handlers and sets their hints, in that order. The handlers
 * write bearing, range and measuring state into the form's ChartClicks state and then ask for a
 * redraw. The mark functions build on BearingExecute, which resets that state, so they set their
 * own values after calling it.
 */
#include "mainwindow/navtools/BearingControls.h"

#include <QDial>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>
#include <tuple>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/helpers/Formatting.h"
#include "core/settings/IniGlobals.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/overlay/ForCursorPanels.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/NumericEdit.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/navtools/BearingRangeEntry.h"
#include "mainwindow/routes/RouteIndexTool.h"
#include "navtools/brglist/TBrgList.h"
#include "objects/StoreRecords.h"
#include "objects/windows/TSymbDlg.h"
#include "overlay/OverlayNeeds.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::mainwindow {

namespace {

using overlay::BearingDistanceKind;

constexpr int kEventMarkSeconds = 20;      // the bearing from a mark while its button is down
constexpr int kManOverboardMark = 50;      // F10 and F12
constexpr int kEventMark = 51;             // F11
constexpr int kFirstMarkMode = 1;          // F10: the mark that the bearing is taken from
constexpr int kOtherMarkMode = 4;
constexpr int kCompactEditHeight = 25;     // pixels, of edEBL and edVRM in BrgPanelY
constexpr double kLeastSpeedForEta = 1.0;  // knots
constexpr int kEditSettleSeconds = 2;      // the one-second tick refreshes the edit texts after it
// Thousandths of a degree or of a unit: enough to round a typed value to tenths.
constexpr form::NumericUnit kTypedDegrees{"\u00B0", 1000.0, false, false};

// The parent widget owns the button, and the returned pointer is for access only. NoFocus leaves
// the keyboard focus where it was when the button is clicked.
QToolButton* SmallToggle(QWidget* parent, const char* name, QPoint at)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText("T");
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(at.x(), at.y(), 30, 17);
    button->show();  // made after the window is shown
    return button;
}

// The up-down shares the edit's parent, so both use the same coordinates. The place is worked out
// once: the edit must have its geometry before this call, and a later move of the edit is not
// followed.
vcl::UpDown* UpDownBeside(QLineEdit* edit, const char* name)
{
    auto* upDown = new vcl::UpDown(edit->parentWidget());
    upDown->setObjectName(QString::fromLatin1(name));
    upDown->setGeometry(edit->x() + edit->width(), edit->y(), 14, edit->height());
    return upDown;
}

// setChecked does not emit clicked, so the handlers bound to that signal do not run. A caller that
// wants the button's action as well has to call the handler itself, as PlaceMarkAtShip does with
// BearingExecute.
void SetDown(std::initializer_list<QToolButton*> buttons, bool down)
{
    for (QToolButton* b : buttons)
        if (b != nullptr) b->setChecked(down);
}

// isHidden looks at the widget's own state, so a panel that was not hidden itself still counts as
// shown while its parent is off screen; isVisible would answer differently.
bool Shown(const QWidget* w) { return w != nullptr && !w->isHidden(); }

}  // namespace

// The form becomes the QObject parent and deletes this object. The other arguments are kept as
// references and must outlive it.
BearingControls::BearingControls(TForm1& form, MarinerObjects& objects, MainWindowForCursorPanels& readouts,
                                 const overlay::WindowForOverlay& overlayWindow)
    : QObject(&form), form_(form), objects_(objects), readouts_(readouts), overlayWindow_(overlayWindow)
{
    setObjectName("BearingControls");
    MakeControls();
    BindEvents();
    ApplyHintTexts();
}

// BrgPanelY must already hold edEBL and edVRM, because the up-downs take their parent and place
// from them at once.
void BearingControls::MakeControls()
{
    // The compact bearing panel: the read-outs made the edit boxes; the up-downs go beside them
    // and the knob to the right of the unit button.
    edEBL = form_.BrgPanelY->findChild<QLineEdit*>("edEBL");
    edVRM = form_.BrgPanelY->findChild<QLineEdit*>("edVRM");
    udEBL = UpDownBeside(edEBL, "udEBL");
    // Positions count tenths of a degree, so 3600 is a full turn; the range also goes ten steps
    // below zero.
    udEBL->SetMin(-10);
    udEBL->SetMax(3600);
    udVRM = UpDownBeside(edVRM, "udVRM");
    // The VRM up-down only steps: its position is not the range.
    udVRM->SetMin(-1);
    udVRM->SetMax(1);
    iKnobEBL = new QDial(form_.BrgPanelY);
    iKnobEBL->setObjectName("iKnobEBL");
    // The knob works in whole degrees, and with wrapping on, 359 is followed by 0, so 360 is not
    // needed as a value of its own.
    iKnobEBL->setRange(0, 359);
    iKnobEBL->setWrapping(true);
    iKnobEBL->setNotchesVisible(true);
    iKnobEBL->setFocusPolicy(Qt::NoFocus);
    iKnobEBL->setGeometry(200, 2, 48, 48);

    // True/relative switches in the title rows of the cursor and bearing panels.
    btnBrgTrue = SmallToggle(form_.CursPanel, "btnBrgTrue", {132, 1});
    btnBrgTrueX = SmallToggle(form_.CursPanelX, "btnBrgTrueX", {132, 1});
    btnBrgTrueY = SmallToggle(form_.CursPanelY, "btnBrgTrueY", {132, 1});
    btnEblTrue = SmallToggle(form_.BrgPanel, "btnEblTrue", {132, 1});
    btnEblTrueX = SmallToggle(form_.BrgPanelX, "btnEblTrueX", {132, 1});
    btnEblTrueY = SmallToggle(form_.BrgPanelY, "btnEblTrueY", {154, 1});

    // The range read-outs of the two VRM panels with their unit buttons.
    for (auto [panel, text, button, textName, buttonName] :
         {std::tuple{form_.pnVRM1, &txVRM1, &btnVRM1, "txVRM1", "btnVRM1"}, {form_.pnVRM2, &txVRM2, &btnVRM2, "txVRM2", "btnVRM2"}}) {
        *text = new QLabel(panel);
        (*text)->setObjectName(QString::fromLatin1(textName));
        (*text)->setGeometry(6, 30, 100, 20);
        *button = new QToolButton(panel);
        (*button)->setObjectName(QString::fromLatin1(buttonName));
        (*button)->setText("NM");
        (*button)->setFocusPolicy(Qt::NoFocus);
        (*button)->setGeometry(112, 30, 40, 20);
    }
}

void BearingControls::BindEvents()
{
    connect(iKnobEBL, &QDial::valueChanged, this, [this] { iKnobEBLPositionChange(iKnobEBL); });
    connect(iKnobEBL, &QDial::sliderPressed, this, [this] { iKnobEBLMouseDown(iKnobEBL); });
    udEBL->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection d) { udEBLChangingEx(udEBL, allow, value, d); };
    udVRM->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection d) { udVRMChangingEx(udVRM, allow, value, d); };
    new form::EventHook(udEBL, QEvent::MouseButtonPress, [this](QEvent*) { udEBLMouseDown(udEBL); });
    // A press on a child widget goes to that child first and may not reach the up-down, so each
    // child gets the hook too; otherwise lastEblControl_ could still name the knob.
    for (QObject* part : udEBL->children())
        if (auto* w = qobject_cast<QWidget*>(part))
            new form::EventHook(w, QEvent::MouseButtonPress, [this](QEvent*) { udEBLMouseDown(udEBL); });
    new form::EventHook(edEBL, QEvent::MouseButtonPress, [this](QEvent*) { edEBLMouseDown(edEBL); });
    new form::EventHook(edEBL, QEvent::KeyRelease, [this](QEvent*) { edEBLKeyUp(edEBL); });
    new form::EventHook(edVRM, QEvent::KeyRelease, [this](QEvent*) { edVRMKeyUp(edVRM); });

    // The switches are bound to clicked and not to toggled: their handlers set the checked state
    // of all three buttons, which would otherwise call the handler again.
    for (QToolButton* b : {btnBrgTrue, btnBrgTrueX, btnBrgTrueY})
        connect(b, &QToolButton::clicked, this, [this, b] { btnBearTRClick(b); });
    for (QToolButton* b : {btnEblTrue, btnEblTrueX, btnEblTrueY})
        connect(b, &QToolButton::clicked, this, [this, b] { btnEblTrueXClick(b); });
    connect(btnVRM1, &QToolButton::clicked, this, [this] { btnVRM1Click(btnVRM1); });
    connect(btnVRM2, &QToolButton::clicked, this, [this] { btnVRM2Click(btnVRM2); });
    if (form_.btnWindKnot != nullptr)
        connect(form_.btnWindKnot, &QToolButton::clicked, this, [this] { btnWindKnotClick(form_.btnWindKnot); });

    // A tool button emits clicked for the left button alone, so the right button's actions need
    // the mouse press hook. The two buttons of each pair share one handler and tell it which was
    // pressed.
    for (QToolButton* b : {form_.BearingBtn, form_.BearingBtn2}) {
        connect(b, &QToolButton::clicked, this, [this, b] { BearingExecute(b); });
        new form::EventHook(b, QEvent::MouseButtonPress, [this, b](QEvent* e) {
            BearingBtnMouseDown(b, static_cast<QMouseEvent*>(e)->button());
        });
    }
    for (QToolButton* b : {form_.EventMarkBtn, form_.EventMarkBtn2}) {
        connect(b, &QToolButton::clicked, this, [this, b] { EventMarkExecute(b); });
        new form::EventHook(b, QEvent::MouseButtonPress, [this, b](QEvent* e) {
            EventMarkBtnMouseDown(b, static_cast<QMouseEvent*>(e)->button());
        });
    }

    // The handlers ignore which panel was pressed and go by which one is shown.
    for (QWidget* panel : {form_.CursPanel, form_.CursPanelB, form_.CursPanelX, form_.CursPanelY})
        new form::EventHook(panel, QEvent::MouseButtonPress, [this, panel](QEvent*) { CursPanelXClick(panel); });
    for (QWidget* panel : {form_.BrgPanel, form_.BrgPanelX, form_.BrgPanelY})
        new form::EventHook(panel, QEvent::MouseButtonPress, [this, panel](QEvent*) { BrgPanelXClick(panel); });
    for (QWidget* panel : {form_.GpsPanel, form_.GpsPanelX})
        new form::EventHook(panel, QEvent::MouseButtonPress, [this, panel](QEvent*) { GpsPanelClick(panel); });
}

// ---- EBL and VRM

void BearingControls::SetEblBearing(double degrees)
{
    // Before the chart's click handling exists there is no place for the bearing, and the value is
    // dropped.
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.EblBearing = degrees;
}

void BearingControls::iKnobEBLPositionChange(QObject*)
{
    // The knob passes its value on only if it was the last EBL control pressed, so a value set by
    // the other controls cannot start a round trip.
    if (lastEblControl_ != EblControl::Knob) return;
    // The added 0.05 keeps the cast from landing one step too low: a knob at 123 gives 1230.5,
    // which is cut to 1230.
    udEBL->SetPosition(int((iKnobEBL->value() + 0.05) * 10.0));
}

void BearingControls::udEBLChangingEx(QObject*, bool&, int newValue, vcl::UpDownDirection)
{
    const double bearing = navtools::EblBearingOfPosition(newValue);
    SetEblBearing(bearing);
    // The knob shows whole degrees only. Were its signal let through for a bearing of 45.7, the
    // knob's 45 would come back as position 450 and lose the tenths.
    const QSignalBlocker quiet(iKnobEBL);
    iKnobEBL->setValue(int(bearing));
    loop::RequestEblRedraw();
}

void BearingControls::edEBLKeyUp(QObject*)
{
    // The time and the countdown are set before the text is read, so a half-typed or unreadable
    // entry also holds off the refresh that would overwrite it.
    form_.LastNumericEditTime = std::chrono::steady_clock::now();
    form_.EditSettleCountdown = kEditSettleSeconds;
    const std::optional<int> thousandths = form::NumericEditPosition(edEBL->text(), kTypedDegrees);
    // Text that gives no number leaves the bearing, the knob and the up-down as they were.
    if (!thousandths) return;
    const double bearing = navtools::EblBearingTyped(*thousandths / 1000.0);
    SetEblBearing(bearing);
    {
        const QSignalBlocker quiet(iKnobEBL);
        iKnobEBL->setValue(int(bearing));
    }
    // Rounding, not cutting, keeps a product that falls just below a whole number on its step:
    // 45.7 degrees is position 457.
    udEBL->SetPosition(int(std::lround(bearing * 10.0)));
}

// These three record which control the operator took hold of last; iKnobEBLPositionChange reads
// it.
void BearingControls::iKnobEBLMouseDown(QObject*) { lastEblControl_ = EblControl::Knob; }
void BearingControls::udEBLMouseDown(QObject*) { lastEblControl_ = EblControl::UpDown; }
void BearingControls::edEBLMouseDown(QObject*) { lastEblControl_ = EblControl::Edit; }

void BearingControls::udVRMChangingEx(QObject*, bool& allow, int, vcl::UpDownDirection direction)
{
    // The step is refused even when the range changes, so the up-down keeps its position and does
    // not run into its ends at -1 and 1. The range itself lives in the click state.
    allow = false;
    if (direction == vcl::UpDownDirection::None || form_.ChartClicks == nullptr) return;
    // A reference, so the assignment below changes the stored range directly.
    double& range = form_.ChartClicks->State.VrmDistance;
    range = navtools::VrmStep(range, direction == vcl::UpDownDirection::Up, readouts_.Metres(BearingDistanceKind::BearingTool));
    form_.PaintOverlay(false);
}

void BearingControls::edVRMKeyUp(QObject*)
{
    form_.LastNumericEditTime = std::chrono::steady_clock::now();
    form_.EditSettleCountdown = kEditSettleSeconds;
    // The unit made for degrees serves here for its factor of 1000: a typed 1.25 is read as 1250
    // and divided back to 1.25 before the unit is applied.
    const std::optional<int> thousandths = form::NumericEditPosition(edVRM->text(), kTypedDegrees);
    if (!thousandths || form_.ChartClicks == nullptr) return;
    const auto* unit = form_.BrgPanelY->findChild<QToolButton*>("btnEblNmY");
    // The button's caption is what tells kilometres from the other units; if the button is
    // missing, the value is not taken as kilometres.
    const bool kilometres = unit != nullptr && unit->text() == "km";
    form_.ChartClicks->State.VrmDistance =
        navtools::VrmTyped(*thousandths / 1000.0, readouts_.Metres(BearingDistanceKind::BearingTool), kilometres);
    form_.PaintOverlay(false);
}

// ---- Unit switches

bool BearingControls::HeadingAvailable() const
{
    // One heading source with time left is enough for relative bearings.
    const auto& t = core::SensorTimeouts;
    return t[sentences::kTimeoutHeading1] > 0 || t[sentences::kTimeoutHeading2] > 0;
}

void BearingControls::btnBearTRClick(QObject* sender)
{
    auto* clicked = qobject_cast<QToolButton*>(sender);
    // clicked comes after the button has flipped, so isChecked is the state the operator asked
    // for. Without a heading the request is turned down, and the loop below puts the button back
    // up with "T".
    const bool relative = clicked != nullptr && clicked->isChecked() && HeadingAvailable();
    readouts_.SetRelative(BearingDistanceKind::Cursor, relative);
    for (QToolButton* b : {btnBrgTrue, btnBrgTrueX, btnBrgTrueY}) {
        b->setChecked(relative);
        b->setText(relative ? "R" : "T");
    }
    // The hints are read from the checked state, so this has to follow the loop.
    ApplyHintTexts();
    // The bearings on display still have the old reference, so they are blanked until new ones are
    // written.
    for (const char* name : {"txCursBrg", "txCursBrgB", "txCursBrgX", "txCursBrgY"})
        if (auto* label = form_.findChild<QLabel*>(name)) label->setText("---");
    FocusScalePanel(form_);
}

void BearingControls::btnEblTrueXClick(QObject* sender)
{
    auto* clicked = qobject_cast<QToolButton*>(sender);
    const bool relative = clicked != nullptr && clicked->isChecked() && HeadingAvailable();
    readouts_.SetRelative(BearingDistanceKind::BearingTool, relative);
    // All three buttons carry the same state, so the switch reads alike whichever bearing panel is
    // shown.
    for (QToolButton* b : {btnEblTrue, btnEblTrueX, btnEblTrueY}) {
        b->setChecked(relative);
        b->setText(relative ? "R" : "T");
    }
    ApplyHintTexts();
    for (const char* name : {"txEbl", "txEblX"})
        if (auto* label = form_.findChild<QLabel*>(name)) label->setText("---");
    // Unlike the labels, edEBL is also an input box; it is blanked only when no entry is under
    // way, so the operator's typing is not wiped out.
    if (form_.NumericEditSettled()) edEBL->setText("---");
    FocusScalePanel(form_);
}

// The ring is 0 for VRM1 and 1 for VRM2 and also indexes ringMetres_ and the range markers, so
// other values are not allowed.
void BearingControls::ShowRingRange(int ring)
{
    QToolButton* button = ring == 0 ? btnVRM1 : btnVRM2;
    QLabel* text = ring == 0 ? txVRM1 : txVRM2;
    bool kilometres = false;
    const bool metric =
        core::FormatDistance(ringMetres_[size_t(ring)], kilometres, form_.BearingRangeMarkers_.vrm[size_t(ring)].rangeNm);
    // The formatted text is left in a shared buffer, so it is copied straight after
    // FormatDistance, before another formatting call can replace it. The caption follows that
    // call's result, not the operator's switch.
    const QString range = QString::fromStdString(core::ScratchText);
    const QString caption = metric ? "m" : "NM";
    if (button->text() != caption) button->setText(caption);
    text->setText(range);
}

void BearingControls::ToggleRingUnit(int ring, QToolButton* button)
{
    bool& metres = ringMetres_[size_t(ring)];
    // The flag is turned first, because ShowRingRange formats the range by it.
    metres = !metres;
    ShowRingRange(ring);
    button->setToolTip(DistanceUnitHint(metres));
}

void BearingControls::btnVRM1Click(QObject*) { ToggleRingUnit(0, btnVRM1); }
void BearingControls::btnVRM2Click(QObject*) { ToggleRingUnit(1, btnVRM2); }

// Works from the present checked states and unit flags, so it can be called again whenever one of
// them or the language changes.
void BearingControls::ApplyHintTexts()
{
    using form::LanguageText;
    readouts_.ApplyUnitHints();
    for (int ring : {0, 1}) (ring == 0 ? btnVRM1 : btnVRM2)->setToolTip(DistanceUnitHint(ringMetres_[size_t(ring)]));
    const auto hint = [](bool relative, const char* relativeText, const char* trueText) {
        return QString::fromStdString(relative ? LanguageText(form::kTextBearingRelativeHint, relativeText)
                                               : LanguageText(form::kTextBearingTrueHint, trueText));
    };
    for (QToolButton* b : {btnBrgTrue, btnBrgTrueX, btnBrgTrueY})
        b->setToolTip(hint(b->isChecked(), "Bearings relative to the heading", "True bearings"));
    for (QToolButton* b : {btnEblTrue, btnEblTrueX, btnEblTrueY})
        b->setToolTip(hint(b->isChecked(), "EBL relative to the heading", "True EBL"));
    if (form_.btnWindKnot != nullptr) {
        const bool knots = form_.btnWindKnot->isChecked();
        form_.btnWindKnot->setToolTip(QString::fromStdString(
            knots ? LanguageText(form::kTextWindKnotsHint, "Wind speed in knots")
                  : LanguageText(form::kTextWindMetresHint, "Wind speed in metres per second")));
    }
}

void BearingControls::btnWindKnotClick(QObject*)
{
    const bool knots = form_.btnWindKnot->isChecked();
    form_.btnWindKnot->setText(knots ? "kn" : "m/s");
    ApplyHintTexts();
    // The old figure would otherwise stand beside the new unit.
    form_.txWndSpd->setText("---");
    // The next refresh of the wind panel writes the speed in the new unit.
    form_.WindPanelSum = -1.0f;
    FocusScalePanel(form_);
}

// ---- Bearing tool

void BearingControls::SwitchBearingFromMarkOff()
{
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.EventMarkMode = false;
    for (const char* name : {"txCursBrgX", "txCursDstX"})
        if (auto* label = form_.findChild<QLabel*>(name)) label->setPalette(form_.palette());
    SetDown({form_.EventMarkBtn, form_.EventMarkBtn2}, false);
    // -1 means that no countdown runs, so a later F10 sets a new mark and does not take the old
    // one back.
    eventMarkCountdown_ = -1;
}

void BearingControls::BearingExecute(QObject* sender)
{
    auto* clicked = qobject_cast<QToolButton*>(sender);
    // Without a sender the state comes from BearingBtn, so code that calls this itself must set
    // the buttons first.
    const bool on = clicked != nullptr ? clicked->isChecked() : form_.BearingBtn->isChecked();
    SetDown({form_.BearingBtn, form_.BearingBtn2}, on);
    // The bearing tool and the route index tool exclude each other.
    if (auto* index = form_.findChild<RouteIndexTool*>("RouteIndexTool")) index->Release();

    chartmanager::clicks::ChartClicks* clicks = form_.ChartClicks;
    // A bearing from a mark ends on each switch, on or off; PlaceMarkAtShip therefore sets
    // EventMarkMode after this call.
    if (clicks != nullptr && clicks->State.EventMarkMode) SwitchBearingFromMarkOff();
    if (clicks != nullptr) {
        // A new measurement starts at the cursor. F10 replaces this point with own ship's position
        // once the call is back.
        clicks->State.FirstPointGeo = clicks->State.CursorGeo;
        clicks->State.MeasureActive = false;
        clicks->State.BearingFixed = false;
    }

    QWidget* eta = form_.EtaPanel;
    QWidget* cpa = form_.CpaPanel;
    if (on) {
        // At 1 knot or less neither panel is brought up. Above that, show_bearing_cpa picks one
        // and the other is hidden, so the two are not shown together.
        const bool moving = overlayWindow_.OwnShip().speedOverGround > kLeastSpeedForEta;
        if (moving && eta != nullptr && cpa != nullptr) {
            QWidget* shown = core::IniGlobals.show_bearing_cpa ? cpa : eta;
            (shown == cpa ? eta : cpa)->hide();
            shown->show();
            shown->raise();
        }
        if (auto* middle = form_.pnBrgHint->findChild<QLabel*>("txBrgHintC")) middle->setText("Save");
        if (auto* right = form_.pnBrgHint->findChild<QLabel*>("txBrgHintR")) right->setText("Target");
        if (form_.ApplicationHints) {
            // The palette is copied and only its background colour changed, so the hint panel
            // keeps its other colours.
            QPalette info = form_.pnBrgHint->palette();
            info.setColor(QPalette::Window, form_.palette().color(QPalette::ToolTipBase));
            form_.pnBrgHint->setPalette(info);
            form_.pnBrgHint->show();
            form_.pnBrgHint->raise();
        }
    } else {
        if (auto* cross = form_.findChild<QLineEdit*>("edCross")) cross->clear();
        if (auto* crossing = form_.findChild<QWidget*>("CrossPanel")) crossing->hide();
        for (QWidget* w : {eta, cpa}) {
            if (w != nullptr) w->hide();
        }
        form_.pnBrgHint->hide();
        form_.PaintOverlay(false);
    }

    // Each call puts the cycle back to the first bearing panel, so a compact or extended panel has
    // to be chosen again after the tool is switched.
    form_.BrgPanel->setVisible(on);
    form_.BrgPanelX->hide();
    form_.BrgPanelY->hide();
    form_.ArrangeDataPanels(0);
    // A bearing tool pressed on its button ends the bearing list's re-anchoring.
    if (auto* list = BearingListOf(form_); list != nullptr && clicked != nullptr && list->isVisible())
        list->ReleaseReanchor();
    form_.LayoutPanels();
}

void BearingControls::BearingBtnMouseDown(QObject*, Qt::MouseButton button)
{
    if (button != Qt::RightButton) return;
    sentences::RegisterOperatorActivity(0);
    // isHidden gives the list's own state, so each right press turns it over.
    if (QWidget* list = BearingListOf(form_)) list->setVisible(list->isHidden());
}

// ---- Event marks

void BearingControls::EventMarkExecute(QObject* sender)
{
    auto* clicked = qobject_cast<QToolButton*>(sender);
    const bool down = clicked != nullptr ? clicked->isChecked() : form_.EventMarkBtn->isChecked();
    SetDown({form_.EventMarkBtn, form_.EventMarkBtn2}, down);
    // The countdown must still hold its old value here, since PlaceMarkAtShip uses it to tell a
    // second press from a first. The first press stores the mark and the lines below start 20
    // seconds; a press within them finds the mark still running and removes it.
    PlaceMarkAtShip(int32_t(MarkKey::F10));
    // The press may have taken the mark back and released the button.
    eventMarkCountdown_ = form_.EventMarkBtn->isChecked() ? kEventMarkSeconds : -1;
}

void BearingControls::EventMarkBtnMouseDown(QObject*, Qt::MouseButton button)
{
    if (button == Qt::RightButton) PlaceMarkAtShip(int32_t(MarkKey::F12));
}

// Each call takes one off, so a start value of 20 releases the buttons on the twentieth call.
// Values of 0 and -1 do not count. EventMarkMode is left alone, so the bearing from the mark goes
// on.
void BearingControls::CountDownEventMark()
{
    // Once the time for taking the mark back is over, the button is up again.
    if (eventMarkCountdown_ > 0 && --eventMarkCountdown_ == 0) SetDown({form_.EventMarkBtn, form_.EventMarkBtn2}, false);
}

// F10 stores a mark and starts a bearing from it; the other keys store a mark and leave the
// bearing tool as it is. Nothing happens without an own ship to draw or without the chart's click
// state.
void BearingControls::PlaceMarkAtShip(int32_t key)
{
    if (!form_.OwnShipToDraw() || form_.ChartClicks == nullptr) return;
    chartmanager::clicks::ChartClickState& s = form_.ChartClicks->State;
    const bool f10 = key == int32_t(MarkKey::F10);

    // A second F10 while the bearing from the mark still runs takes the mark back.
    if (f10 && s.EventMarkMode && eventMarkCountdown_ > 0) {
        SetDown({form_.EventMarkBtn, form_.EventMarkBtn2}, false);
        // The bearing buttons go up before the call, because BearingExecute without a sender reads
        // its state from them. With EventMarkMode still set, it also ends the bearing from the
        // mark and its countdown.
        SetDown({form_.BearingBtn, form_.BearingBtn2}, false);
        BearingExecute(nullptr);
        // An id of 0 stands for no mark to take back; it is cleared afterwards so that the same
        // mark is not deleted twice.
        if (lastMarkId_ > 0 && objects_.open) objects_.store.DeleteObject(objects::kKindSymbol, lastMarkId_);
        lastMarkId_ = 0;
        objects_.window.RequestChartRepaint();
        return;
    }

    // The position is copied once, so the stored mark, the start of the bearing and the chart's
    // centre are the same point.
    const ce::GeoPoint own = overlayWindow_.OwnShip().position;
    if (f10) {
        if (objects_.open) {
            objects_.writes.StoreMarkerPoint(own, kManOverboardMark, kFirstMarkMode, 0);
            // The id of the record just written is kept for a second F10.
            lastMarkId_ = objects_.store.HeaderBuffer.id;
        }
        if (form_.AutoBtn->isChecked()) {
            // setChecked does not run the button's action, so AutoExecute is called by hand.
            form_.AutoBtn->setChecked(false);
            form_.AutoExecute(form_.AutoBtn);
        }
        SetDown({form_.BearingBtn, form_.BearingBtn2}, true);
        BearingExecute(nullptr);
        if (Shown(form_.BrgPanelY)) BrgPanelXClick(form_.BrgPanelY);
        // These four lines must follow BearingExecute, which clears EventMarkMode and
        // MeasureActive and puts the start point at the cursor.
        s.EventMarkMode = true;
        s.FirstPointGeo = own;
        s.MeasureActive = true;
        s.BearingFixed = false;
        if (chartview::MapView* view = form_.MapBoxView) {
            view->BeginUpdate();
            view->SetCenter(own);
            view->EndUpdate();
        }
    } else if (objects_.open) {
        // F11 and F12 have fixed symbols; any other key stores the symbol chosen in the edit
        // settings.
        const int type = key == int32_t(MarkKey::F11)   ? kEventMark
                         : key == int32_t(MarkKey::F12) ? kManOverboardMark
                                                        : int(form_.EditChoices.SymbolNumber);
        objects_.writes.StoreMarkerPoint(own, type, kOtherMarkMode, 0);
    }
    // F10 turns the symbols on in every case, so its mark can be seen; for the other keys a
    // setting can leave the operator's filter untouched.
    if (f10 || !core::IniGlobals.disable_f11_f12_symbol_filter_change) {
        SetDown({form_.SymbolBtn, form_.SymbolBtn2}, true);
        if (objects::TSymbDlg* symbols = ProgramWindow<objects::TSymbDlg>()) symbols->ckAllClick(true);
    }
    form_.UpdateDataCopyOptions();
    objects_.window.RequestChartRepaint();
}

// ---- Panel cycling

void BearingControls::CursPanelXClick(QObject*)
{
    QWidget* order[] = {form_.CursPanel, form_.CursPanelB, form_.CursPanelX, form_.CursPanelY};
    // With no panel shown the index stays 0 and the second panel comes up; with several shown the
    // last one counts. From CursPanelY, (3 + 1) % 4 = 0 leads back to the first.
    size_t shown = 0;
    for (size_t i = 0; i < std::size(order); ++i)
        if (Shown(order[i])) shown = i;
    for (QWidget* panel : order) panel->hide();
    order[(shown + 1) % std::size(order)]->show();
    form_.ArrangeDataPanels(0);
}

void BearingControls::BrgPanelXClick(QObject*)
{
    QWidget* order[] = {form_.BrgPanel, form_.BrgPanelX, form_.BrgPanelY};
    size_t shown = 0;
    for (size_t i = 0; i < std::size(order); ++i)
        if (Shown(order[i])) shown = i;
    for (QWidget* panel : order) panel->hide();
    QWidget* next = order[(shown + 1) % std::size(order)];
    next->show();
    // Own ship is the origin here, so a bearing that still runs from a mark is ended below.
    if (next == form_.BrgPanelY) {
        // The compact panel starts with an EBL of 0 and a VRM of 1 NM, from own ship.
        lastEblControl_ = EblControl::UpDown;
        // The up-down is named as the last control before its position changes, so the knob's
        // handler passes nothing back during the reset.
        udEBL->SetPosition(0);
        SetEblBearing(0.0);
        if (form_.ChartClicks != nullptr) {
            form_.ChartClicks->State.VrmDistance = 1.0;
            if (form_.ChartClicks->State.EventMarkMode) SwitchBearingFromMarkOff();
        }
        for (QLineEdit* edit : {edEBL, edVRM}) edit->resize(edit->width(), kCompactEditHeight);
    }
    form_.ArrangeDataPanels(0);
}

void BearingControls::GpsPanelClick(QObject*)
{
    // There is no cycle here: GpsPanel stays as it is, and a press on either panel shows or hides
    // GpsPanelX.
    const bool show = !Shown(form_.GpsPanelX);
    form_.GpsPanelX->setVisible(show);
    if (show) form_.GpsPanelX->raise();
    form_.ArrangeDataPanels(0);
}

}  // namespace korvan::mainwindow
