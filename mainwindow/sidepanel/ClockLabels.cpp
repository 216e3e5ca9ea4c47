/*
 * Builds the labels of two clocks as children of their panels and later rewrites them by object
 * name. No pointer is kept, so the names are the only tie between CreateClockLabels and the two
 * Show functions, and a name changed in one place must be changed in the other. A label that isn't
 * found is passed over, so an update before the build does nothing.
 */
#include "mainwindow/sidepanel/ClockLabels.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include "mainwindow/form/EventHook.h"

namespace korvan::mainwindow {

namespace {

constexpr int kSmallClockTop = 2;
constexpr int kSmallClockHeight = kSmallClockFoot - kSmallClockTop;
constexpr int kLargeFigures = 34;   // pixels
constexpr int kLargeSeconds = 18;

// The parent owns the label. A pixelSize of 0 keeps the inherited font, and an empty `clicked`
// installs no hook. The hook's lambda holds its own copy of `clicked`, because it runs long after
// the caller's reference has ended.
QLabel* ClockLabel(QWidget& parent, const char* name, const char* text, QRect at, int pixelSize,
                   Qt::Alignment align, const std::function<void()>& clicked)
{
    auto* label = new QLabel(QString::fromLatin1(text), &parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    label->setAlignment(align | Qt::AlignVCenter);
    if (pixelSize > 0) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        font.setBold(true);
        label->setFont(font);
    }
    // The large clock's labels leave the click to the clock panel itself.
    if (clicked) new form::EventHook(label, QEvent::MouseButtonPress, [clicked](QEvent*) { clicked(); });
    return label;
}

// Only a text that differs is set, so the minute update leaves the date label alone until the day
// changes.
void SetText(const QWidget& form, const char* name, const QString& text)
{
    if (auto* label = form.findChild<QLabel*>(QString::fromLatin1(name)); label && label->text() != text)
        label->setText(text);
}

}  // namespace

void CreateClockLabels(QWidget& positionPanel, QWidget& clockPanel, const std::function<void()>& clicked)
{
    // The small clock is laid out from the right edge. With a panel 200 wide, right is 194:
    // minutes start at 176, the separator at 170, hours at 152, and the date runs from 82 to 146.
    const int right = positionPanel.width() - 6;
    ClockLabel(positionPanel, "TimeMinLabel", "--", QRect(right - 18, kSmallClockTop, 18, kSmallClockHeight), 0, Qt::AlignLeft, clicked);
    ClockLabel(positionPanel, "TimeSepLabel", ":", QRect(right - 24, kSmallClockTop, 6, kSmallClockHeight), 0, Qt::AlignHCenter, clicked);
    ClockLabel(positionPanel, "TimeHrLabel", "--", QRect(right - 42, kSmallClockTop, 18, kSmallClockHeight), 0, Qt::AlignRight, clicked);
    ClockLabel(positionPanel, "TimeDateLabel", "--.--.--", QRect(right - 112, kSmallClockTop, 64, kSmallClockHeight), 0, Qt::AlignRight,
               clicked);

    const int height = clockPanel.height();
    ClockLabel(clockPanel, "TimeHrXLabel", "--", QRect(14, 0, 50, height), kLargeFigures, Qt::AlignRight, {});
    ClockLabel(clockPanel, "TimeSepXLabel", ":", QRect(64, 0, 14, height), kLargeFigures, Qt::AlignHCenter, {});
    ClockLabel(clockPanel, "TimeMinXLabel", "--", QRect(78, 0, 50, height), kLargeFigures, Qt::AlignLeft, {});
    ClockLabel(clockPanel, "TimeSecXLabel", "--", QRect(132, 6, 40, height - 6), kLargeSeconds, Qt::AlignLeft, {});
}

void ShowClockSecond(const QWidget& form, int second)
{
    // Fixed geometry, not a layout, places the labels, so hiding the separator moves no neighbour.
    if (auto* separator = form.findChild<QWidget*>(QStringLiteral("TimeSepLabel"))) separator->setVisible(second % 2 == 1);
    SetText(form, "TimeSecXLabel", QString::asprintf("%02d", second));
}

void ShowClockMinute(const QWidget& form, const std::tm& local)
{
    // tm_mon counts from 0, hence the + 1. The remainder serves both year forms: 125 and 25 each
    // print "25".
    SetText(form, "TimeDateLabel", QString::asprintf("%02d.%02d.%02d", local.tm_mday, local.tm_mon + 1, local.tm_year % 100));
    const QString hours = QString::asprintf("%02d", local.tm_hour);
    const QString minutes = QString::asprintf("%02d", local.tm_min);
    SetText(form, "TimeHrLabel", hours);
    SetText(form, "TimeHrXLabel", hours);
    SetText(form, "TimeMinLabel", minutes);
    SetText(form, "TimeMinXLabel", minutes);
}

}  // namespace korvan::mainwindow
