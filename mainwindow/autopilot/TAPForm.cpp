/*
 * Builds the autopilot panel and connects its controls to commit_, which holds the pending course
 * and rate and says when they go out. Knob and arrow changes reach commit_ with the last heading
 * shown, and timer1 polls it and sends what it returns; the rate slider is sent as soon as its
 * change is finished. Values coming in from the autopilot are written to the displays without
 * starting a send. The panel also follows the program's day/night mode and can be dragged by its
 * background picture.
 */
#include "mainwindow/autopilot/TAPForm.h"

#include <algorithm>
#include <initializer_list>

#include <QApplication>
#include <QDial>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>

#include "mainwindow/autopilot/ScaleSlider.h"
#include "mainwindow/form/EventHook.h"
#include "navtools/skin/SkinArchive.h"
#include "navtools/skin/SkinShape.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow::autopilot {

namespace {

constexpr int kWidth = 137;
constexpr int kHeight = 370;
constexpr int kCommitTickMs = 100;
constexpr int kArrowRepeatMs = 400;
// Brightness is counted in tenths, so 10 leaves a colour unchanged. SetBrightness also takes this
// step as the sign of day mode.
constexpr int kDayStep = 10;
// The displays' colour at full brightness (red and green 0xDD, blue 0x88).
constexpr QRgb kDisplayColour = qRgb(0xDD, 0xDD, 0x88);
constexpr std::string_view kMaskEntry = "skin3CM.bmp";

// The look of each day/night mode (0 day, 1 dusk, 2 night): the background picture in the skin
// archive, the brightness step and the label colour (as red, green, blue).
struct Look {
    std::string_view picture;
    int step;
    QRgb labelColour;
    KnobStyle knob;
};
// Indexed by the day/night mode, so the order of the rows matters. Dusk and night share a picture
// and differ in brightness and label colour.
constexpr Look kLooks[] = {
    {"skin3C1.bmp", kDayStep, qRgb(0, 0, 0), KnobStyle::Raised},
    {"skin3C3.bmp", 7, qRgb(0xCE, 0x67, 0x00), KnobStyle::Flat},
    {"skin3C3.bmp", 6, qRgb(0xFF, 0x80, 0x40), KnobStyle::Flat},
};

std::filesystem::path SkinArchive() { return navtools::skin::SkinArchiveIn(win::ProgramFolder()); }

QLabel* Display(QWidget* parent, const char* name, QRect at)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QFont font = label->font();
    font.setPointSize(16);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* Caption(QWidget* parent, const char* name, const char* text, QRect at)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QToolButton* Arrow(QWidget* parent, const char* name, Qt::ArrowType arrow, QRect at)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(at);
    return button;
}

// The program's style, except that a click on a slider's track puts the pointer where it was
// clicked and holds it there until the button is let go (instead of stepping a page).
class JumpToClickStyle final : public QProxyStyle {
public:
    // A new base style is created by name because QProxyStyle takes ownership of the style it is
    // given; handing it the application's own style object would let the slider's style delete it.
    JumpToClickStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// The set rate of turn in degrees a minute, with its unit.
QString RateText(int rate) { return QString::number(rate) + QString::fromUtf8("\u00B0/m"); }

// Multiplies before dividing, since step / 10 alone would be 0 in whole numbers. At step 7 the
// channel 0xDD (221) becomes 154 and 0x88 (136) becomes 95.
QColor Scaled(QRgb colour, int step)
{
    return QColor(qRed(colour) * step / 10, qGreen(colour) * step / 10, qBlue(colour) * step / 10);
}

}  // namespace

TAPForm::TAPForm(QWidget* parent, ProgramForApPanel& program)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), program_(program)
{
    setObjectName("APForm");
    resize(kWidth, kHeight);
    // The controls must exist before the events are bound and the skin applied, as both use their
    // pointers without a test.
    MakeControls();
    BindEvents();
    LoadSkinRegion(SkinArchive(), kMaskEntry);
    ApplySkin();
    // The commit timer runs for the panel's life: a course set just before the panel is put
    // away still goes out.
    timer1->start();
}

// Creates the controls as children of the panel, which therefore deletes them. Sibling widgets
// stack in the order they are made, so the picture has to stay first.
void TAPForm::MakeControls()
{
    // Behind every other control; without the skin archive its picture stays empty.
    imgAP = new QLabel(this);
    imgAP->setObjectName("imgAP");
    imgAP->setGeometry(0, 0, kWidth, kHeight);
    imgAP->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    iLabel1 = Caption(this, "iLabel1", "Heading", {4, 6, 129, 16});
    iHdg = Display(this, "iHdg", {14, 24, 109, 30});
    iLabel2 = Caption(this, "iLabel2", "Set Course", {4, 60, 129, 16});
    iSetCourse = Display(this, "iSetCourse", {14, 78, 109, 30});
    iKnob = new KnobDial(this);
    iKnob->setObjectName("iKnob");
    // The same limits as the clamp in ApCourseCommit. If one changes the other must too, or the
    // knob and the computed course drift apart.
    iKnob->setRange(-60, 60);
    iKnob->setSingleStep(1);
    iKnob->setNotchesVisible(true);
    iKnob->setFocusPolicy(Qt::NoFocus);
    iKnob->setGeometry(18, 116, 100, 100);
    iLedPort = Arrow(this, "iLedPort", Qt::LeftArrow, {14, 222, 40, 26});
    iLedStbd = Arrow(this, "iLedStbd", Qt::RightArrow, {83, 222, 40, 26});
    iLabel3 = Caption(this, "iLabel3", "Set ROT", {4, 256, 129, 16});
    iSetRot = Display(this, "iSetRot", {14, 274, 109, 30});
    iSlider1 = new ScaleSlider(this);
    iSlider1->setObjectName("iSlider1");
    iSlider1->setRange(0, 100);
    iSlider1->setSingleStep(1);
    iSlider1->setPageStep(10);
    iSlider1->setFocusPolicy(Qt::NoFocus);
    auto* jump = new JumpToClickStyle;
    // setStyle does not take ownership, so the slider is made the parent and the style goes when
    // the slider does.
    jump->setParent(iSlider1);
    iSlider1->setStyle(jump);
    iSlider1->setGeometry(10, 316, 117, 30);
    ShowSliderPointer(false);
    timer1 = new QTimer(this);
    timer1->setTimerType(Qt::PreciseTimer);
    timer1->setInterval(kCommitTickMs);
    // timer2 repeats the starboard arrow and timer3 the port arrow; they run only while their
    // arrow is held.
    timer2 = new QTimer(this);
    timer2->setInterval(kArrowRepeatMs);
    timer3 = new QTimer(this);
    timer3->setInterval(kArrowRepeatMs);
    ShowDisplay(iHdg, "---", DisplayColour);
    ShowDisplay(iSetCourse, "---", DisplayColour);
    ShowDisplay(iSetRot, RateText(0), DisplayColour);
}

void TAPForm::BindEvents()
{
    // This fires for program changes as well as the operator's, which is why SetKnobQuietly raises
    // a flag around its own.
    connect(iKnob, &QDial::valueChanged, this, [this] { iKnobPositionChange(); });
    connect(iKnob, &QDial::sliderPressed, this, [this] { iKnobMouseDown(); });
    connect(iKnob, &QDial::sliderReleased, this, [this] { iKnobMouseUp(); });
    connect(iSlider1, &QSlider::valueChanged, this, [this] { iSlider1PositionChange(); });
    connect(iSlider1, &QSlider::sliderPressed, this, [this] { iSlider1MouseDown(); });
    connect(iSlider1, &QSlider::sliderReleased, this, [this] {
        // The hold is released first, then the rate is sent directly, without waiting for the
        // commit countdown.
        iSlider1MouseUp();
        iSlider1PositionChangeFinished();
    });
    iSlider1->OnWheelStepFinished = [this] { iSlider1PositionChangeFinished(); };
    connect(iLedStbd, &QToolButton::pressed, this, [this] { iLedStbdMouseDown(); });
    connect(iLedStbd, &QToolButton::released, this, [this] { iLedStbdMouseUp(); });
    connect(iLedPort, &QToolButton::pressed, this, [this] { iLedPortMouseDown(); });
    connect(iLedPort, &QToolButton::released, this, [this] { iLedPortMouseUp(); });
    connect(timer1, &QTimer::timeout, this, [this] { iTimers1Timer1(); });
    connect(timer2, &QTimer::timeout, this, [this] { iTimers1Timer2(); });
    connect(timer3, &QTimer::timeout, this, [this] { iTimers1Timer3(); });
    // The drag handlers get global positions, so the distance moved does not depend on where the
    // panel itself stands.
    new form::EventHook(imgAP, QEvent::MouseButtonPress,
                        [this](QEvent* e) { imgAPMouseDown(static_cast<QMouseEvent*>(e)->globalPosition().toPoint()); });
    new form::EventHook(imgAP, QEvent::MouseMove,
                        [this](QEvent* e) { imgAPMouseMove(static_cast<QMouseEvent*>(e)->globalPosition().toPoint()); });
    new form::EventHook(imgAP, QEvent::MouseButtonRelease,
                        [this](QEvent* e) { imgAPMouseUp(static_cast<QMouseEvent*>(e)->globalPosition().toPoint()); });
}

// ---- Look

void TAPForm::ApplySkin()
{
    const int mode = program_.DayNightMode();
    // The mode is stored as the program gave it, not as the row chosen below, so that FormPaint
    // compares like with like. An unknown mode looks like day and is not skinned again at each
    // paint.
    skinnedMode_ = mode;
    const Look& look = kLooks[mode == 1 || mode == 2 ? mode : 0];
    navtools::skin::LoadArchivePicture(imgAP, SkinArchive(), look.picture);
    SetBrightness(look.step);
    SetLabelColour(QColor(look.labelColour));
    iKnob->SetKnobStyle(look.knob);
    for (QWidget* control : std::initializer_list<QWidget*>{iKnob, iSlider1, iLabel1, iLabel2, iLabel3, iLedStbd, iLedPort})
        control->update();
}

void TAPForm::LoadSkinRegion(const std::filesystem::path& archive, std::string_view entry)
{
    navtools::skin::LoadWindowMask(*this, archive, entry);
}

void TAPForm::SetBrightness(int step)
{
    const QPalette palette = parentWidget() != nullptr ? parentWidget()->palette() : QWidget::palette();
    NormalColour = palette.color(QPalette::WindowText);
    // The active colour is darker by day than at dusk and night.
    ActiveColour = step == kDayStep ? QColor(Qt::darkGreen) : QColor(Qt::green);
    DisplayColour = Scaled(kDisplayColour, step);
    for (QLabel* display : {iHdg, iSetCourse, iSetRot}) {
        // Only the background role is replaced; the text colour that ShowDisplay set, active or
        // normal, survives a change of brightness.
        QPalette p = display->palette();
        p.setColor(QPalette::Window, DisplayColour);
        display->setPalette(p);
    }
    // This also resets the inactive indicator, so the green or red left by an arrow or a send
    // gives way to the display colour when the skin is applied.
    iKnob->SetIndicatorColours(ActiveColour, DisplayColour);
    QPalette panel = QWidget::palette();
    panel.setColor(QPalette::Window, palette.color(QPalette::Window));
    setPalette(panel);
    setAutoFillBackground(true);
}

void TAPForm::SetLabelColour(const QColor& colour)
{
    for (QLabel* label : {iLabel1, iLabel2, iLabel3}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
    // The slider paints its own marks and numbers, so it is given the colour directly instead of
    // through a palette.
    iSlider1->SetLabelColour(colour);
}

void TAPForm::ShowDisplay(QLabel* display, const QString& text, const QColor& colour)
{
    display->setText(text);
    QPalette p = display->palette();
    // An invalid colour, such as a default-constructed QColor, falls back to black text.
    p.setColor(QPalette::WindowText, colour.isValid() ? colour : QColor(Qt::black));
    display->setPalette(p);
}

// ---- Values from the autopilot

void TAPForm::ShowHeading(float degrees)
{
    // Kept for the knob and the arrows, which add their turn to it. A set course already computed
    // does not follow a later heading. The display pads to three digits: 7.4 shows as 007.
    Heading = degrees;
    iHdg->setText(QString::asprintf("%03.0f\u00B0", double(degrees)));
}

void TAPForm::ShowSetCourse(float degrees)
{
    // Changes the text alone: the colour stays, and the course pending in commit_ is not touched.
    iSetCourse->setText(QString::asprintf("%03.0f\u00B0", double(degrees)));
}

void TAPForm::MoveRateSlider(int rate)
{
    // With signals blocked, a rate reported from outside does not pass through
    // iSlider1PositionChange and is not taken for an operator's edit. The display reads the slider
    // back, so it shows the rate as limited to the slider's range.
    const QSignalBlocker quiet(iSlider1);
    iSlider1->setValue(rate);
    iSetRot->setText(RateText(iSlider1->value()));
}

// ---- Showing

void TAPForm::FormShow(QObject* sender)
{
    // With a null sender the skin and the text colours are left alone, and the panel is just
    // placed and the layout run. showEvent passes the panel itself and so gets the full treatment.
    if (sender != nullptr) {
        ApplySkin();
        ShowDisplay(iSetRot, iSetRot->text(), NormalColour);
        ShowDisplay(iSetCourse, iSetCourse->text(), NormalColour);
    }
    // The panel ends at the bottom of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(x(), screen->geometry().bottom() + 1 - height());
    program_.LayoutPanels();
}

void TAPForm::FormHide() { program_.LayoutPanels(); }

void TAPForm::FormPaint()
{
    // ApplySkin asks for repaints itself; without this comparison each paint would bring on the
    // next.
    if (program_.DayNightMode() != skinnedMode_) ApplySkin();
}

void TAPForm::paintEvent(QPaintEvent* event)
{
    // Runs before the base class paints, so a changed day/night mode is picked up at the next
    // paint with no separate notice.
    FormPaint();
    QWidget::paintEvent(event);
}

void TAPForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow(this);
}

void TAPForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

// ---- Course

void TAPForm::SetKnobQuietly(int position)
{
    // setValue emits valueChanged before it returns, so the flag is up exactly while
    // iKnobPositionChange may be called for this move.
    knobSetByPanel_ = true;
    iKnob->setValue(position);
    knobSetByPanel_ = false;
}

void TAPForm::iKnobPositionChange()
{
    // The knob's return to 0 after a send is the panel's own and starts nothing.
    if (knobSetByPanel_) return;
    // commit_ computes the course and reloads the countdown, and the display then shows its
    // result. With heading 90 and the knob at -20 that is 070.
    commit_.KnobChanged(iKnob->value(), Heading);
    ShowDisplay(iSetCourse, QString::asprintf("%03.0f\u00B0", double(commit_.SetCourse())), ActiveColour);
}

void TAPForm::iKnobMouseDown()
{
    program_.RegisterOperatorActivity();
    // Holding stops the countdown, so a course is not sent in the middle of a turn of the knob.
    // After the release the ticks go on from the value the last change loaded.
    commit_.Hold(true);
}

void TAPForm::iKnobMouseUp() { commit_.Hold(false); }

void TAPForm::iLedStbdMouseDown()
{
    program_.RegisterOperatorActivity();
    commit_.Hold(true);
    // The arrow does not set the dial's slider down, so the knob is drawn in its inactive colour;
    // that colour is made green to show the stepping.
    iKnob->SetInactiveIndicator(Qt::green);
    timer2->start();
    // The first step is taken at once; the timer adds the next after 400 ms and goes on until the
    // arrow is let go.
    iTimers1Timer2();
}

void TAPForm::iLedStbdMouseUp()
{
    timer2->stop();
    // Lets the countdown run again, so the stepped course goes out after seven ticks unless
    // another change reloads it.
    commit_.Hold(false);
}

void TAPForm::iLedPortMouseDown()
{
    program_.RegisterOperatorActivity();
    commit_.Hold(true);
    iKnob->SetInactiveIndicator(Qt::green);
    timer3->start();
    // As for starboard, one step at once and the repeats from timer3.
    iTimers1Timer3();
}

void TAPForm::iLedPortMouseUp()
{
    timer3->stop();
    commit_.Hold(false);
}

void TAPForm::iTimers1Timer2()
{
    commit_.ArrowStep(+1, Heading);
    // commit_ holds the true position, already clamped to 60, and the dial is moved to match.
    // Moved without the flag, the dial would report the step as a second change.
    SetKnobQuietly(commit_.Knob());
    ShowDisplay(iSetCourse, QString::asprintf("%03.0f\u00B0", double(commit_.SetCourse())), ActiveColour);
}

void TAPForm::iTimers1Timer3()
{
    // The port step, the mirror of iTimers1Timer2: from heading 2, three steps take the knob to -3
    // and the course to 359.
    commit_.ArrowStep(-1, Heading);
    SetKnobQuietly(commit_.Knob());
    ShowDisplay(iSetCourse, QString::asprintf("%03.0f\u00B0", double(commit_.SetCourse())), ActiveColour);
}

void TAPForm::iTimers1Timer1()
{
    const std::vector<ApSend> sent = commit_.Tick();
    // Most ticks return nothing; the lines below run just on the tick that sends.
    if (sent.empty()) return;
    Send(sent);
    iKnob->SetInactiveIndicator(Qt::red);
    // Tick has set its knob position to 0 after the send, so this brings the dial back to the
    // middle, ready for a new change counted from the heading.
    SetKnobQuietly(commit_.Knob());
    // Both texts lose the active colour here, as a rate still being edited goes out together with
    // the course.
    ShowDisplay(iSetCourse, iSetCourse->text(), NormalColour);
    ShowDisplay(iSetRot, iSetRot->text(), NormalColour);
}

// ---- Rate of turn

void TAPForm::iSlider1PositionChange()
{
    // Opens the rate edit if none is open; the active colour stays until
    // iSlider1PositionChangeFinished or a timer send closes it.
    commit_.SliderChanged(iSlider1->value());
    ShowDisplay(iSetRot, RateText(iSlider1->value()), ActiveColour);
}

void TAPForm::iSlider1PositionChangeFinished()
{
    // Pressing and releasing the slider without moving it opens no edit, so nothing is sent.
    if (!commit_.RotActive()) return;
    Send(commit_.SliderFinished());
    ShowDisplay(iSetRot, iSetRot->text(), NormalColour);
}

void TAPForm::iSlider1MouseDown()
{
    program_.RegisterOperatorActivity();
    // The hold covers the course as well: a pending course waits while the slider is held.
    commit_.Hold(true);
    ShowSliderPointer(true);
}

void TAPForm::iSlider1MouseUp()
{
    commit_.Hold(false);
    ShowSliderPointer(false);
}

void TAPForm::ShowSliderPointer(bool held)
{
    QPalette p = iSlider1->palette();
    p.setColor(QPalette::Button, held ? QColor(Qt::green) : QColor(Qt::red));  // lime while held
    iSlider1->setPalette(p);
}

void TAPForm::Send(const std::vector<ApSend>& commands)
{
    // The order is kept, which puts the rate of turn ahead of the course when both go out.
    for (const ApSend& command : commands) program_.SendToAutopilot(command);
}

// ---- Dragging

void TAPForm::imgAPMouseDown(QPoint global)
{
    program_.RegisterOperatorActivity();
    DragStart = global;
    dragging_ = true;
}

void TAPForm::imgAPMouseMove(QPoint global)
{
    if (!dragging_) return;
    // Only the outline follows the pointer. The panel stays put until the release, so pos() is
    // still the starting place and the full distance from DragStart can be added to it.
    program_.ShowDragOutline(QRect(pos() + (global - DragStart), size()));
}

void TAPForm::imgAPMouseUp(QPoint global)
{
    if (!dragging_) return;
    // Pressed at (500, 300) and released at (520, 290), the panel moves 20 right and 10 up. The
    // empty outline passed below ends the drag display.
    move(pos() + (global - DragStart));
    dragging_ = false;
    program_.ShowDragOutline(std::nullopt);
}

void TAPForm::SetRateOfTurnScale(int maximum, int majorTicks, int minorTicks)
{
    // Lowering the maximum can pull the slider's value down with it. Signals are blocked so that
    // this is not taken for an operator's change and does not open a rate edit.
    const QSignalBlocker quiet(iSlider1);
    // A maximum below 1 is raised to 1, so the scale has a range to spread its marks over.
    iSlider1->setMaximum(std::max(maximum, 1));
    iSlider1->SetScale(majorTicks, minorTicks);
}

}  // namespace korvan::mainwindow::autopilot
