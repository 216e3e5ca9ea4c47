/*
 * Draws the rendezvous points: for each point in view a symbol turned to its direction, a frame
 * around its target and, while dragging or for the hovered or shown target, text lines. One colour
 * is chosen per point and reaches the helpers through the canvas's pen and brush, so these must be
 * set before a helper is called. The canvas state is saved around the whole pass and again around
 * each turned symbol.
 */
#include "targets/RdvPaint.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <numbers>

#include "sentences/targets/ArpaRecord.h"
#include "targets/RdvTargets.h"

namespace korvan::targets {

namespace {

constexpr std::array<int, 4> kGroupColour = {3, 2, 5, 7};
constexpr int kDefaultColourIndex = 3;
constexpr int kFrameOuter = 22, kFrameInner = 12;
constexpr double kLabelPoints = 15.0;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Four corner marks around (x, y).
void FocusFrame(QPainter& canvas, int x, int y)
{
    canvas.setPen(QPen(canvas.pen().color(), 1));
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            const QPoint corner(x + sx * kFrameOuter, y + sy * kFrameOuter);
            canvas.drawLine(corner, QPoint(x + sx * kFrameInner, y + sy * kFrameOuter));
            canvas.drawLine(corner, QPoint(x + sx * kFrameOuter, y + sy * kFrameInner));
        }
}

// The symbol at the origin of the canvas, which the caller has turned to the route's course.
void Symbol(QPainter& canvas, double symbolScale, bool sameDirection)
{
    // Sizes follow symbolScale: 5000 gives u = 5, so a = 5, b = 8, c = 9, d = 12 and r = 20.
    const double u = symbolScale / 1000.0;
    const int a = Round(u), b = Round(1.5 * u), c = Round(1.8 * u), d = Round(2.4 * u), r = Round(4 * u);
    const auto arrow = [&](int x, bool up) {
        // Canvas y grows downwards, so an upward tip is negative.
        const int tip = up ? -d : d;
        const int base = up ? tip + c : tip - c;
        canvas.drawPolygon(QPolygon({QPoint(x, tip), QPoint(x - a, base), QPoint(x + a, base)}));
        // The wide pen is for the shaft only; the next arrow head and the circle need width 1
        // again.
        canvas.setPen(QPen(canvas.brush().color(), 2));
        canvas.drawLine(QPoint(x, base), QPoint(x, up ? d : -d));
        canvas.setPen(QPen(canvas.brush().color(), 1));
    };
    arrow(-b, sameDirection);
    arrow(b + 1, true);
    // Without this the circle would be filled and cover the arrows.
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(QPoint(0, 0), r, r);
}

QString TimeToGo(double days)
{
    // 0.05 days is 4320 seconds and prints 01:12:00.
    const long seconds = std::lround(days * 86400.0);
    return QString::asprintf("%02ld:%02ld:%02ld", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

}  // namespace

int RendezvousColourIndex(int32_t group, uint8_t targetColour)
{
    // A target colour other than 3 wins over the group: colour 3 in group 1 gives 2, colour 6
    // stays 6.
    if (targetColour != kDefaultColourIndex) return targetColour;
    return group >= 0 && group < 4 ? kGroupColour[static_cast<size_t>(group)] : kDefaultColourIndex;
}

void PaintRendezvous(const RDVManager& rdv, QPainter& canvas, int xOffset, int yOffset, const RendezvousLook& look)
{
    if (rdv.Points.empty()) return;
    canvas.save();
    for (const RDVPoint& p : rdv.Points) {
        const QPoint at(p.ScreenX, p.ScreenY);
        // A point out of view also drops its target's frame and text.
        if (!look.view.contains(at)) continue;
        const sentences::Arpa_typ& target = sentences::TargetTable[static_cast<size_t>(p.Slot)];
        // Stays 0 when no listed target has this slot, and group 0 maps to the default colour.
        int32_t group = 0;
        for (const RDVTarget& t : rdv.Targets())
            if (t.Slot == p.Slot) group = t.Group;
        const int index = RendezvousColourIndex(group, target.Colour);
        const QColor colour = index == kDefaultColourIndex || index < 0 || index > 7
                                  ? look.defaultColour
                                  : look.palette[static_cast<size_t>(index)];
        canvas.setPen(QPen(colour, 1));
        canvas.setBrush(colour);
        canvas.save();
        canvas.translate(at);
        // QPainter turns in degrees, clockwise on screen, while Direction is in radians.
        canvas.rotate(p.Direction * 180.0 / std::numbers::pi);
        Symbol(canvas, look.symbolScale, p.SameDirection);
        canvas.restore();
        canvas.setPen(QPen(colour, 1));
        // The offsets apply to the target's position only; the point's own is used as it stands.
        FocusFrame(canvas, target.ScreenPos.x + xOffset, target.ScreenPos.y + yOffset);

        const bool hover = p.Slot == rdv.HoverTarget;
        const bool shown = p.Slot == look.shownTarget;
        if (!rdv.Dragging && !hover && !shown) continue;
        if (hover || shown) FocusFrame(canvas, at.x(), at.y());
        QFont font("Arial Narrow");
        font.setBold(true);
        font.setPointSizeF(kLabelPoints * look.fontScale);
        canvas.setFont(font);
        const QFontMetrics metrics(font);
        const int left = at.x() + 3 * static_cast<int>(std::floor(look.symbolScale / 1000.0));
        QStringList lines;
        // A target that is only shown, neither hovered nor dragged, gets no name line.
        if (rdv.Dragging || hover) lines << QString::fromLatin1(target.Name);
        lines << QString("TTG %1, own SOG %2 kt").arg(TimeToGo(p.Ttg)).arg(rdv.OwnSog, 0, 'f', 1);
        int y = at.y();
        for (const QString& line : lines) {
            const QRect box(left, y, metrics.horizontalAdvance(line) + 2, metrics.height());
            canvas.fillRect(box, look.background);
            canvas.setPen(colour);
            canvas.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, line);
            y += metrics.height();
        }
    }
    canvas.restore();
}

}  // namespace korvan::targets
