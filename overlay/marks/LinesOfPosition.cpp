/*
 * Draws one set of lines of position per call, row by row, on either the chart image or the
 * overlay. A row must pass the in-use and tick test and map to the screen; its label is drawn
 * first, then a circle or a line with its start mark. Bearing lines can first be stretched to the
 * chart edges. The end points finally drawn are stored per slot, so they are current only after a
 * drawing pass.
 */
#include "overlay/marks/LinesOfPosition.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "chartview/MapView.h"
#include "core/helpers/GeoSegments.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

constexpr int kFirstCircle = 3;
constexpr int kStartCircle = 4;

// The bearing line start-end extended to the edges of the chart area (as positions); unchanged
// when the line does not cross the area's edges twice.
void Extend(const chartview::MapView& view, const QRect& area, ce::GeoPoint& start, ce::GeoPoint& end)
{
    std::array<ce::GeoPoint, 4> corner{};
    // QRect's right() and bottom() are the last pixels inside, so 1 is added to reach the true
    // edge: an area 800 wide from 0 has right() 799 and its corner at 800.
    const std::array<QPoint, 4> screen{area.topLeft(), QPoint(area.right() + 1, area.top()),
                                       QPoint(area.right() + 1, area.bottom() + 1), QPoint(area.left(), area.bottom() + 1)};
    for (size_t i = 0; i < corner.size(); ++i)
        if (!view.ScreenToGeo(screen[i], corner[i])) return;
    ce::GeoPoint first{}, second{};
    if (core::ClipSegmentToQuad(start, end, corner[0], corner[1], corner[2], corner[3], &first, &second, false) != 2)
        return;
    // The crossing nearer the start takes its place, so the line keeps its direction.
    auto apart = [](const ce::GeoPoint& a, const ce::GeoPoint& b) {
        // The unsigned subtraction wraps instead of overflowing: longitudes 2147483647 and
        // -2147483648 come out one unit apart. The result only ranks the two crossings, so it
        // needs no square root.
        const double dLon = double(int32_t(uint32_t(a.lon) - uint32_t(b.lon))), dLat = double(a.lat) - double(b.lat);
        return dLon * dLon + dLat * dLat;
    };
    if (apart(second, start) < apart(first, start)) std::swap(first, second);
    start = first;
    end = second;
}

}  // namespace

bool LineOfPositionDrawn(const LinesOfPositionInput& input, int set, int k)
{
    // The range test on k comes first because it guards the array accesses. Use and tick are read
    // from row k even for the overlay set: with set 6 and k 2, slot 8 is drawn when slot 2 is in
    // use and ticked.
    return k >= 0 && k < kLopsShown && input.lop[size_t(k)].InUse() && input.shown[size_t(k)] && set + k >= 0 &&
           set + k < kLopSlots;
}

bool AnyLineOfPositionDrawn(const LinesOfPositionInput& input, int set)
{
    for (int k = 0; k < kLopsShown; ++k)
        if (LineOfPositionDrawn(input, set, k)) return true;
    return false;
}

QString LopTimeText(const QString& edited)
{
    QString text = edited;
    if (text.size() >= 4) text.remove(3, 1);
    return text;
}

void LinesOfPosition::DrawLinesOfPosition(QPainter& canvas, int set, QPoint pan, const chartview::MapView& view,
                                          const PrimitiveContext& context, const LinesOfPositionInput& input)
{
    const bool overlay = set != 0;
    const int width = overlay ? 3 : 2;
    const Colour colour = context.legLabelColour;
    for (int k = 0; k < kLopsShown; ++k) {
        if (!LineOfPositionDrawn(input, set, k)) continue;
        const int s = set + k;
        // A copy, because extending the line rewrites its ends and the input must keep the
        // observed ones.
        LopSlot slot = input.lop[size_t(s)];
        const QString& label = input.labels[size_t(k)];
        const QString time = overlay ? QString() : LopTimeText(input.times[size_t(k)]);

        QPoint a, b;
        if (!view.GeoToScreen(slot.start, a) || !view.GeoToScreen(slot.end, b)) continue;
        a += pan;
        b += pan;
        double angleDeg = 0.0;
        // Measured from straight down the screen towards the right: b directly below a gives 0, b
        // directly right of a gives 90. Coinciding points keep 0.
        if (a != b) angleDeg = std::atan2(double(b.x() - a.x()), double(b.y() - a.y())) * 180.0 / M_PI;
        SetPen(canvas, colour, width);
        canvas.setBrush(Qt::NoBrush);
        // The label goes first, while a and b are still the unextended ends, so its place does not
        // depend on the chart edges.
        DrawCourseLabel(canvas, context, time, a, b, angleDeg, label, false, false);

        if (k >= kFirstCircle) {
            // The start is the centre and the end lies on the circle: a (100, 100) and b (130,
            // 140) give r = 50.
            const int r = int(std::sqrt(double(b.x() - a.x()) * (b.x() - a.x()) + double(b.y() - a.y()) * (b.y() - a.y())));
            SetPen(canvas, colour, width);
            canvas.setBrush(Qt::NoBrush);
            canvas.drawEllipse(QRect(a.x() - r, a.y() - r, 2 * r, 2 * r));
            if (overlay) AddOverlayDirtyRect(a.x() - r, a.y() - r, a.x() + r, a.y() + r);
        } else {
            if (input.extend) {
                Extend(view, context.chartArea, slot.start, slot.end);
                if (!view.GeoToScreen(slot.start, a) || !view.GeoToScreen(slot.end, b)) continue;
                a += pan;
                b += pan;
            }
            DrawLine(canvas, colour, width, a, b, kSolid);
            SetPen(canvas, colour, width);
            if (slot.circleFlag) {
                canvas.drawEllipse(QRect(a.x() - kStartCircle, a.y() - kStartCircle, 2 * kStartCircle, 2 * kStartCircle));
            } else {
                DrawChevrons(canvas, context, 1, a, slot.directionRad);
            }
            if (overlay) {
                AddOverlayDirtyRect(a.x() - 6, a.y() - 20, a.x() + 20, a.y() + 6);
                AddOverlayDirtyRect(b.x() - 2, b.y() - 20, b.x() + 20, b.y() + 2);
                if (!label.isEmpty()) {
                    const int labelWidth = QFontMetrics(canvas.font()).horizontalAdvance(label);
                    AddOverlayDirtyRect(std::min(a.x() - 6, b.x() - 2), a.y() - 20,
                                        std::max(a.x(), b.x()) + 20 + labelWidth, a.y() + 6);
                }
            }
        }
        // Taking the pan off again gives the picking points in unshifted client pixels. For an
        // extended line these are the stretched ends, and a row skipped above keeps its previous
        // points.
        starts[size_t(s)] = a - pan;
        ends[size_t(s)] = b - pan;
    }
}

}  // namespace korvan::overlay
