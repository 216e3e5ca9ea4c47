/*
 * Turns the operator's date, time and speed into playback of a recorded voyage. btnStartClick
 * opens the chosen day through VoyageReplay and loads one minute; that success enables btnSpd,
 * which switches Running. From then on ReplayTick counts seconds up to StepSeconds and asks for
 * the next minute, while DeadReckoningFactor reads the same count and tbSpdChange rescales it.
 * When there is no further minute, EndReplay is called and ReplayStopped puts the controls back to
 * idle.
 */
#include "replay/window/TReplayDlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "replay/ReplayFile.h"
#include "replay/VoyageReplay.h"
#include "replay/window/ReplaySpeeds.h"
#include "replay/window/ReplayWindowNeeds.h"

namespace korvan::replay {

namespace {

constexpr int kClientWidth = 255;
constexpr int kClientHeight = 102;
constexpr int kMinutesPerHour = 60;

}  // namespace

TReplayDlg::TReplayDlg(MainWindowForReplay& window, VoyageReplay& replay, QWidget* parent)
    : QDialog(parent), window_(window), replay_(replay)
{
    setObjectName("ReplayDlg");
    setWindowTitle("Replay");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing this tool window must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBackgroundRole(QPalette::Button);
    setFont(vcl::FormFont("MS Sans Serif", 11));

    dtDate = new QDateEdit(QDate::currentDate(), this);
    dtDate->setObjectName("dtDate");
    dtDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    dtDate->setCalendarPopup(true);
    dtDate->setGeometry(8, 8, 158, 24);
    dtTime = new QTimeEdit(QTime(0, 0), this);
    dtTime->setObjectName("dtTime");
    dtTime->setDisplayFormat("HH:mm");
    dtTime->setGeometry(172, 8, 75, 24);
    btnStart = new QPushButton("Show positions", this);
    btnStart->setObjectName("btnStart");
    btnStart->setFocusPolicy(Qt::NoFocus);
    btnStart->setGeometry(8, 38, 114, 26);
    btnSpd = new QToolButton(this);
    btnSpd->setObjectName("btnSpd");
    btnSpd->setText("Start");
    btnSpd->setCheckable(true);
    btnSpd->setGeometry(128, 38, 60, 26);
    ckDR = new QCheckBox("Use DR", this);
    ckDR->setObjectName("ckDR");
    ckDR->setChecked(true);
    ckDR->setGeometry(194, 38, 58, 26);
    tbSpd = new QSlider(Qt::Horizontal, this);
    tbSpd->setObjectName("tbSpd");
    tbSpd->setRange(0, int(ReplaySpeedTable.size()) - 1);
    tbSpd->setPageStep(1);
    tbSpd->setTickPosition(QSlider::TicksBelow);
    tbSpd->setGeometry(8, 70, 180, 26);
    edSpd = new QLineEdit(this);
    edSpd->setObjectName("edSpd");
    edSpd->setReadOnly(true);
    edSpd->setFocusPolicy(Qt::NoFocus);
    edSpd->setGeometry(194, 70, 53, 24);

    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    setFixedSize(kClientWidth, kClientHeight);
    BindEvents();
    // The slider starts at position 0 and has sent no valueChanged, so the speed text is filled in
    // by this direct call.
    tbSpdChange();
}

void TReplayDlg::BindEvents()
{
    connect(btnStart, &QPushButton::clicked, this, [this] { btnStartClick(); });
    connect(btnSpd, &QToolButton::clicked, this, [this] { btnSpdClick(); });
    connect(tbSpd, &QSlider::valueChanged, this, [this] { tbSpdChange(); });
    // timeChanged also fires when the replay itself moves the clock. Without the flag each such
    // move would disable btnSpd, and a running playback could no longer be paused with it.
    connect(dtTime, &QTimeEdit::timeChanged, this, [this] {
        if (!showingMinute_) dtTimeChange();
    });
}

void TReplayDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TReplayDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

void TReplayDlg::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key());
    // FormKeyDown has dealt with these keys. QDialog would answer Enter by clicking a default
    // button, so they stop here; other keys go on, such as Escape, which closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) return;
    QDialog::keyPressEvent(event);
}

// Puts the window at the bottom of the main window's height, keeping its horizontal position.
// btnSpd starts disabled because a minute must be loaded before playback can run.
void TReplayDlg::FormShow()
{
    move(x(), window_.MainWindowHeight() - frameGeometry().height());
    window_.ShowTargetDisplay();
    dtDate->setEnabled(true);
    dtTime->setEnabled(true);
    btnStart->setEnabled(true);
    btnSpd->setEnabled(false);
    window_.ResetHeadingTimeout();
    if (tbSpd->isVisible()) {
        tbSpd->setFocus();
        tbSpd->update();
    }
    dtDate->setFocus();
}

void TReplayDlg::FormHide() { window_.ReplayWindowHidden(); }

void TReplayDlg::FormKeyDown(int key)
{
    window_.RegisterOperatorActivity();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && btnStart->isEnabled()) {
        btnStartClick();
    } else if (key == Qt::Key_Space && btnSpd->isEnabled()) {
        // setChecked does not emit clicked, so the handler has to be called by hand.
        btnSpd->setChecked(!btnSpd->isChecked());
        btnSpdClick();
    }
}

// Loads the minute shown in the pickers, after emptying what the previous minute left behind. If
// the day cannot be opened at that minute, or its first step fails, control falls through to
// EndReplay.
void TReplayDlg::btnStartClick()
{
    window_.ClearTargets();
    window_.ForgetOwnHeading();
    const QDate date = dtDate->date();
    ReplayYear = uint16_t(date.year());
    ReplayMonth = uint16_t(date.month());
    ReplayDay = uint16_t(date.day());
    const QTime time = dtTime->time();
    replay_.ChooseDay(ReplayFileOf(window_.ProgramFolder(), date.year(), date.month(), date.day()), date.year(),
                      date.month(), date.day());
    // The minute of the day: 13:45 gives 13 x 60 + 45 = 825.
    if (replay_.OpenReplayAt(time.hour() * kMinutesPerHour + time.minute())) {
        btnSpd->setChecked(false);
        btnSpd->setEnabled(true);
        if (replay_.ReplayStep()) return;
    }
    replay_.EndReplay();
}

// Follows the button's checked state, so it must run after that state has changed. Date, time and
// btnStart are locked while running and come back on pause.
void TReplayDlg::btnSpdClick()
{
    Running = btnSpd->isChecked();
    btnSpd->setText(QString::fromStdString(window_.SpeedButtonCaption(Running)));
    for (QWidget* w : {static_cast<QWidget*>(btnStart), static_cast<QWidget*>(dtDate), static_cast<QWidget*>(dtTime)})
        w->setEnabled(!Running);
}

// After the operator changes the time, the loaded minute no longer matches the picker, so playback
// stays blocked until btnStartClick succeeds again.
void TReplayDlg::dtTimeChange() { btnSpd->setEnabled(false); }

void TReplayDlg::tbSpdChange()
{
    const int position = tbSpd->value();
    // Needs the old speedPosition_, so it runs before the update below. A count below the old step
    // length stays below the new one: 59 of 60 at x1 becomes 29 of 30 at x2.
    ReplayTickCount = CarriedTickCount(ReplayTickCount, speedPosition_, position);
    speedPosition_ = position;
    SpeedFactor = ReplaySpeedTable[size_t(position)].SpeedFactor;
    StepSeconds = ReplaySpeedTable[size_t(position)].StepSeconds;
    edSpd->setText(QString::asprintf(" x %d", SpeedFactor));
    // Only the enabling changes. A check mark set at x1 keeps its effect at the higher speeds,
    // where it cannot be altered.
    ckDR->setEnabled(position == 0);
}

// At x6 a step is 10 seconds: nine ticks each move the clock on by 6 seconds, and the tenth resets
// the count and loads the next recorded minute. The count also runs while paused, but then neither
// loads a minute nor moves the clock.
void TReplayDlg::ReplayTick()
{
    ++ReplayTickCount;
    if (ReplayTickCount >= StepSeconds) {
        ReplayTickCount = 0;
        if (Running && !replay_.ReplayStep()) replay_.EndReplay();
    } else if (Running && ckDR->isChecked()) {
        showingMinute_ = true;
        dtTime->setTime(dtTime->time().addSecs(SpeedFactor));
        showingMinute_ = false;
    }
}

int TReplayDlg::DeadReckoningFactor() const
{
    // At x20 (3 seconds a step) counts 0 and 1 give 20 and count 2 gives 0. At x60 a step is one
    // second, so the result is 0 throughout.
    const bool moving = Running && ckDR->isChecked() && ReplayTickCount < StepSeconds - 1;
    return moving ? SpeedFactor : 0;
}

// Running is cleared directly because setChecked(false) does not run btnSpdClick.
void TReplayDlg::ReplayStopped()
{
    Running = false;
    btnSpd->setChecked(false);
    btnSpd->setEnabled(false);
    btnSpd->setText(QString::fromStdString(window_.SpeedButtonCaption(false)));
    btnStart->setEnabled(true);
    dtDate->setEnabled(true);
    dtTime->setEnabled(true);
}

// Expects 0 to 1439; 825 shows 13:45. The flag keeps dtTimeChange from taking this for operator
// input.
void TReplayDlg::ShowMinute(int minuteOfDay)
{
    showingMinute_ = true;
    dtTime->setTime(QTime(minuteOfDay / kMinutesPerHour, minuteOfDay % kMinutesPerHour));
    showingMinute_ = false;
}

}  // namespace korvan::replay
