/*
 * Filters the window's events to paint and resize the view, and queues scene notices to the hook's
 * own thread.
 */
#include "chartview/SceneWindowHook.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "chartview/MapView.h"

namespace korvan::chartview {

SceneWindowHook::SceneWindowHook(MapView& view, QObject* window) : QObject(nullptr), view_(view)
{
    window->installEventFilter(this);
}

void SceneWindowHook::postSceneCommitted()
{
    // Queued on this object, the call is dropped if the hook is destroyed before it runs.
    QMetaObject::invokeMethod(this, [this] { view_.syncCanvas(); }, Qt::QueuedConnection);
}

bool SceneWindowHook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_.window()) {
        if (event->type() == QEvent::Paint && !view_.ownerPaintsWindow()) {
            QPainter painter(view_.window());
            view_.Paint(&painter);
            // Consumes the event, so the window's own paint handler does not run.
            return true;
        }
        if (event->type() == QEvent::Resize) view_.ClientResized();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace korvan::chartview
