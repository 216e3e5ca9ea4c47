#include "chartview/VisibleMargins.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <optional>

#include "outside/chartengine/view/ViewGeometry.h"

namespace korvan::chartview {

namespace {

// Whether something of the program lies over the window's pixel: a child widget of the window,
// or a window that the window's top-level window owns (tool windows and dialogs float above
// their owner). Asked of the program's own windows only, so no probe goes to the display server.
bool coveredAt(const QWidget& window, QPoint local)
{
    if (window.childAt(local)) return true;
    const QPoint global = window.mapToGlobal(local);
    const QWidget* top = window.window();
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == top || !other->isVisible() || other->isMinimized() || !other->parentWidget()) continue;
        if (other->parentWidget()->window() == top && other->frameGeometry().contains(global)) return true;
    }
    return false;
}

// The first distance from `from` along the step direction at which the window is covered,
// searched up to `limit` pixels (limit + 1 when it is uncovered all the way).
int firstCovered(const QWidget& window, QPoint from, QPoint step, int limit)
{
    auto uncovered = [&](int d) { return !coveredAt(window, from + step * d); };
    if (uncovered(limit)) return limit + 1;
    int lo = 0, hi = limit;  // uncovered at lo, covered at hi
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (uncovered(mid) ? lo : hi) = mid;
    }
    return hi;
}

// The first point where the window itself is on top: the centre, else the first of the probes
// that walk from the centre towards each corner in turn (10 pixels across and the window's
// aspect of that down or up per step), each walk ending at the window's edge.
std::optional<QPoint> firstUncoveredProbe(const QWidget& window)
{
    const QPoint centre(window.width() / 2, window.height() / 2);
    const int step = ce::mulDiv(window.height(), 10, window.width());
    const QRect area(QPoint(0, 0), window.size());
    for (const QPoint direction : {QPoint(10, step), QPoint(-10, step), QPoint(-10, -step), QPoint(10, -step)}) {
        for (QPoint probe = centre; area.contains(probe); probe += direction) {
            if (!coveredAt(window, probe)) return probe;
        }
    }
    return std::nullopt;
}

}  // namespace

QMargins MeasureCoveredMargins(const QWidget* window)
{
    // Windows are examined on the window thread only.
    if (!qApp || QThread::currentThread() != qApp->thread()) return {};
    if (!window || !window->isVisible() || window->width() <= 0 || window->height() <= 0) return {};
    const std::optional<QPoint> found = firstUncoveredProbe(*window);
    if (!found) return {};
    const QPoint at = *found;
    const int left = at.x(), right = window->width() - 1 - at.x();
    const int top = at.y(), bottom = window->height() - 1 - at.y();
    return QMargins(left + 1 - firstCovered(*window, at, QPoint(-1, 0), left),
                    top + 1 - firstCovered(*window, at, QPoint(0, -1), top),
                    right + 1 - firstCovered(*window, at, QPoint(1, 0), right),
                    bottom + 1 - firstCovered(*window, at, QPoint(0, 1), bottom));
}

}  // namespace korvan::chartview
