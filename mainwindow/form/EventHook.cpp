/*
 * Passes each filtered event to the base class first, then calls the handler when the type
 * matches.
 */
#include "mainwindow/form/EventHook.h"

namespace korvan::mainwindow::form {

EventHook::EventHook(QObject* control, QEvent::Type type, std::function<void(QEvent*)> handler)
    : QObject(control), type_(type), handler_(std::move(handler))
{
    control->installEventFilter(this);
}

bool EventHook::eventFilter(QObject* watched, QEvent* event)
{
    // The base class's answer is returned, so the handler cannot consume the event.
    const bool handled = QObject::eventFilter(watched, event);
    if (event->type() == type_) handler_(event);
    return handled;
}

}  // namespace korvan::mainwindow::form
