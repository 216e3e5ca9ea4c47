// The main window's 200 ms blink timer and the alert indicator in the notice panel: the top
// alert's text over a face coloured by its priority and state.

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPoint>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/AlertDisplay.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "alerts/windows/AlertIcons.h"
#include "alerts/windows/TAlarmList.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {

// The indicator's colour pairs (background, text), 0x00BBGGRR: steady for an alert that is
// acknowledged, silenced or transferred (by priority, day or dusk and night), bright for an
// active unacknowledged or rectified unacknowledged warning or alarm. The bright pairs are the
// colour scheme's: by day full orange and red, at dusk and night as bright as the night
// palette allows, so that an open alarm stands out without dazzling the watch.
constexpr chartmanager::IndicatorColours kIndicatorColoursByDay{
    .IndicatorDayCaution = {0x00FFFF, 0x000000},
    .IndicatorDayWarning = {0x0080FF, 0x000000},
    .IndicatorDayAlarm = {0x0000C0, 0xFFFFFF},
    .IndicatorNightCaution = {0x003030, 0x00B0B0},
    .IndicatorNightWarning = {0x002040, 0x0070D0},
    .IndicatorNightAlarm = {0x000040, 0x3030FF},
    .IndicatorOpenWarning = {0x0080FF, 0xFFFFFF},
    .IndicatorOpenAlarm = {0x0000FF, 0x00FFFF},
};
constexpr chartmanager::IndicatorColours kIndicatorColoursAtNight{
    .IndicatorDayCaution = kIndicatorColoursByDay.IndicatorDayCaution,
    .IndicatorDayWarning = kIndicatorColoursByDay.IndicatorDayWarning,
    .IndicatorDayAlarm = kIndicatorColoursByDay.IndicatorDayAlarm,
    .IndicatorNightCaution = kIndicatorColoursByDay.IndicatorNightCaution,
    .IndicatorNightWarning = kIndicatorColoursByDay.IndicatorNightWarning,
    .IndicatorNightAlarm = kIndicatorColoursByDay.IndicatorNightAlarm,
    .IndicatorOpenWarning = {0x003870, 0x00C0F0},
    .IndicatorOpenAlarm = {0x000078, 0x40B0FF},
};
constexpr char kIndicatorFont[] = "Haettenschweiler";
constexpr int kIndicatorPointSize = 15;
constexpr QPoint kIndicatorIconAt{2, 11};  // the alert icon's top left corner

}  // namespace

void TForm1::ConnectBlinkTimer(chartmanager::MainWindowForBlinkTimer* window) { blinkWindow_ = window; }

void TForm1::iThreadTimers1Timer2(QObject*)
{
    if (blinkWindow_ != nullptr) chartmanager::BlinkTimerTick(Blink, *blinkWindow_);
}

void TForm1::PaintAlertIndicator()
{
    // The indicator shows the alert list's icons: nothing to paint before the list exists.
    if (AlarmList == nullptr) return;
    const int32_t priority = core::TopAlertPriority, state = core::TopAlertStateCode;
    if (priority == 0 || state == 0) {
        imgNotice->hide();
        Notice->SetParentColor();
        Notice->SetParentFontColor();
        if (core::TopAlertTextSize > 0) {
            QFont font = Notice->font();
            font.setPointSize(core::TopAlertTextSize);
            Notice->setFont(font);
        }
        Notice->SetCaption(QString::fromStdString(core::TopAlertText));
        return;
    }
    QPixmap image(Notice->size());
    image.fill(Notice->FaceColor());
    QPainter painter(&image);
    chartmanager::ColourPair colours;
    const bool day = core::SettingsBlock.colour_mode == core::kSchemeDay;
    QColor text = palette().color(QPalette::WindowText);
    if (chartmanager::IndicatorColourFor(priority, state, day, day ? kIndicatorColoursByDay : kIndicatorColoursAtNight,
                                         colours)) {
        painter.fillRect(QRect(0, 0, image.width() + 1, image.height() + 1), core::ToQColor(colours.background));
        text = core::ToQColor(colours.text);
    }
    // The alert list's icon of the alert's priority and state, at the left of the indicator.
    const int icon = AlarmList->GetImageIndex(priority, state);
    if (icon >= 0 && icon < alerts::kAlertIconCount) AlarmList->ImageList1.Draw(painter, kIndicatorIconAt.x(), kIndicatorIconAt.y(), icon);
    QFont font(kIndicatorFont);
    font.setPointSize(kIndicatorPointSize);
    painter.setFont(font);
    painter.setPen(text);
    const QString caption = QString::fromStdString(core::TopAlertText);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QRect measured = QFontMetrics(font).boundingRect(image.rect(), flags, caption);
    painter.drawText(chartmanager::IndicatorTextRect(measured.width(), image.size()), flags, caption);
    painter.end();
    imgNotice->setGeometry(Notice->rect());
    imgNotice->setPixmap(image);
    imgNotice->show();
}

}  // namespace korvan::mainwindow
