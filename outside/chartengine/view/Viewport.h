#pragma once
// The viewport: turns plane points (unrotated chart, centred, y upwards) into screen points
// (centred, y upwards) by the chart rotation and back. A rotation of R degrees puts the
// direction R degrees clockwise from north at the top of the screen (course up).

#include <QPoint>
#include <QPointF>
#include <QRect>

namespace ce {

class Viewport {
public:
    double rotationDeg() const { return rotationDeg_; }
    double rotationRad() const { return rotationRad_; }
    // Any angle; kept as 0 <= degrees < 360.
    void setRotation(double deg);

    void planeToScreen(QPoint* points, int n) const;
    void screenToPlane(QPoint* points, int n) const;
    QPointF planeToScreenF(const QPointF& p) const { return {p.x() * cos_ - p.y() * sin_, p.x() * sin_ + p.y() * cos_}; }
    QPointF screenToPlaneF(const QPointF& p) const { return {p.x() * cos_ + p.y() * sin_, -p.x() * sin_ + p.y() * cos_}; }
    // The rectangle holding the turned corners of a rectangle.
    QRect screenRectToPlane(const QRect& r) const;
    QRect planeRectToScreen(const QRect& r) const;

private:
    double rotationDeg_ = 0, rotationRad_ = 0;
    double cos_ = 1, sin_ = 0;
};

}  // namespace ce
