#include "chartview/VisibleMargins.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

namespace korvan::chartview {

namespace {

// The first distance from `from` along the step direction at which the window is covered,
// searched up to `limit` pixels (limit + 1 when it is uncovered all the way).
int firstCovered(const QWidget& window, QPoint from, QPoint step, int limit)
{
    auto uncovered = [&](int d) { return QApplication::widgetAt(window.mapToGlobal(from + step * d)) == &window; };
    if (uncovered(limit)) return limit + 1;
    int lo = 0, hi = limit;  // uncovered at lo, covered at hi
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (uncovered(mid) ? lo : hi) = mid;
    }
    return hi;
}

}  // namespace

QMargins GetVisibleWindowMargins(const QWidget* window)
{
    // Windows are examined on the window thread only.
    if (!qApp || QThread::currentThread() != qApp->thread()) return {};
    if (!window || !window->isVisible() || window->width() <= 0 || window->height() <= 0) return {};
    const QPoint centre(window->width() / 2, window->height() / 2);
    if (QApplication::widgetAt(window->mapToGlobal(centre)) != window) return {};
    const int left = centre.x(), right = window->width() - 1 - centre.x();
    const int top = centre.y(), bottom = window->height() - 1 - centre.y();
    return QMargins(left + 1 - firstCovered(*window, centre, QPoint(-1, 0), left),
                    top + 1 - firstCovered(*window, centre, QPoint(0, -1), top),
                    right + 1 - firstCovered(*window, centre, QPoint(1, 0), right),
                    bottom + 1 - firstCovered(*window, centre, QPoint(0, 1), bottom));
}

}  // namespace korvan::chartview
