/*
 * Keeps an exception thrown by an event handler from leaving the message loop, and gives hints a
 * program-wide display time. Events pass through notify, which turns an escaped exception into
 * text for the handler given at construction. The hint pause is a value shared in this file:
 * SetHintHidePause stores it, and one event filter on the application reads it when a hint is
 * about to show.
 */
#include "platform/vcl/GuardedApplication.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace korvan::vcl {

namespace {

std::chrono::milliseconds gHintHidePause{0};

// Gives a control that is about to show its hint the application's pause, unless the control
// has a duration of its own; the control then shows the hint as usual.
class HintPauseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType() && gHintHidePause.count() > 0) {
            auto* control = static_cast<QWidget*>(watched);
            if (control->toolTipDuration() <= 0) control->setToolTipDuration(static_cast<int>(gHintHidePause.count()));
        }
        // The base class answers false, so the hint event still reaches the control.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void SetHintHidePause(std::chrono::milliseconds pause)
{
    gHintHidePause = pause;
    static QPointer<HintPauseFilter> filter;
    QCoreApplication* application = QCoreApplication::instance();
    // Installed once only; without an application just the value is stored, and a later call can
    // install the filter. The application owns the filter, and its deletion clears the QPointer.
    if (filter || application == nullptr) return;
    filter = new HintPauseFilter(application);
    application->installEventFilter(filter);
}

std::chrono::milliseconds HintHidePause() { return gHintHidePause; }

GuardedApplication::GuardedApplication(int& argc, char** argv, EscapedErrorHandler onEscapedError)
    : QApplication(argc, argv), onEscapedError_(std::move(onEscapedError))
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // An empty handler means the error is dropped and the loop goes on.
        if (onEscapedError_ && onEscapedError_(e.what())) QCoreApplication::exit(0);
    } catch (...) {
        if (onEscapedError_ && onEscapedError_("unknown error")) QCoreApplication::exit(0);
    }
    return false;
}

}  // namespace korvan::vcl
