/*
 * Installs one filter on the whole application and offers tooltip events on widgets to the
 * handler.
 */
#include "mainwindow/form/HintHook.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QWidget>

namespace korvan::mainwindow::form {

HintHook::HintHook(QObject* owner, Handler handler) : QObject(owner), handler_(std::move(handler))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool HintHook::eventFilter(QObject* watched, QEvent* event)
{
    // The widget test must precede the handler call, because an application filter also sees
    // objects the QWidget cast would be invalid for.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType() &&
        handler_(static_cast<QWidget*>(watched), static_cast<QHelpEvent*>(event)->globalPos()))
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace korvan::mainwindow::form
