/*
 * Paints the message markers in layers: unkept read messages, then the rest, then the selected
 * one, so the more important marks cover the others. Each message passes the same test for a first
 * position and the chart filter, and each of its positions is then projected and clipped
 * separately. The painter's font is changed for every box and put back once at the end.
 */
#include "overlay/marks/NavtexMarkers.h"

#include <QFontMetrics>

#include <cmath>

#include "chartview/MapView.h"
#include "overlay/OverlayPrimitives.h"

namespace korvan::overlay {

namespace {

constexpr int kRows = 300;

struct LabelOffset {
    int dx = 0, dy = 0;
};

void PaintNavtexMarker(QPainter& canvas, const NavtexMarkerMessage& m, bool highlighted, LabelOffset offset,
                       const NavtexMarkerView& on)
{
    const Colour background = highlighted ? on.colours.window : clNone;
    // Kept wins over read, so a message that is both takes the kept colour.
    const Colour colour = m.kept ? on.colours.kept : m.read ? on.colours.read : on.colours.fresh;
    // Stands in for an empty list. When the list has entries, only those are marked, and the first
    // position merely decides whether the message takes part.
    const std::vector<ce::GeoPoint> single{m.position};
    for (const ce::GeoPoint& position : m.positions.empty() ? single : m.positions) {
        QPoint p;
        if (!on.view.GeoToScreen(position, p) || !on.chartArea.contains(p)) continue;
        DrawMsiBox(canvas, p.x(), highlighted, colour, p.y(), on.colours.window, on.pixelsPerMm);
        DrawSmallLabel(canvas, p.x() - offset.dx, p.y() + offset.dy, background, m.identifier, colour);
    }
}

}  // namespace

void DrawMsiBox(QPainter& canvas, int x, bool highlighted, Colour colour, int y, Colour window, float pixelsPerMm)
{
    canvas.setPen(QPen(ToQColor(colour), 2));
    canvas.setBrush(highlighted ? QBrush(ToQColor(window)) : QBrush(Qt::NoBrush));
    QFont font("MS Sans Serif");
    font.setBold(true);
    // At 3.7 pixels per mm this is 11 points; the minimum of 1 is there because Qt rejects a point
    // size of zero.
    font.setPointSize(std::max(1, int(pixelsPerMm * 3.1f)));
    canvas.setFont(font);
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance("MSI"), h = metrics.height();
    const int x0 = x - w / 2, y0 = y - h / 2;
    canvas.drawRect(QRect(x0, y0, w + 4, h));
    // Qt places text by its baseline, hence the ascent added to the box top.
    canvas.drawText(QPoint(x0 + 1, y0 + metrics.ascent()), "MSI");
    canvas.setBrush(Qt::NoBrush);
}

void PaintNavtexMarkers(QPainter* canvas, const std::vector<NavtexMarkerMessage>& messages, const NavtexMarkerView& on)
{
    if (!canvas) return;
    const QFont saved = canvas->font();
    // At 3.7 pixels per mm the label sits 14 pixels left of and 8 below the position.
    const LabelOffset offset{int(on.pixelsPerMm * 4), int(on.pixelsPerMm * 2.4)};
    const int rows = std::min(int(messages.size()), kRows);
    auto takesPart = [&](int row) {
        const NavtexMarkerMessage& m = messages[size_t(row)];
        return m.position.lat != 0 && m.onChart;
    };
    // Read messages first, then new or kept ones over them; the selected one last.
    for (const bool readPass : {true, false})
        for (int row = 0; row < rows; ++row) {
            const NavtexMarkerMessage& m = messages[size_t(row)];
            if (!takesPart(row) || row == on.selected) continue;
            // The first pass takes messages that are read and not kept; a kept one waits for the
            // second pass even if read.
            if ((m.read && !m.kept) != readPass) continue;
            PaintNavtexMarker(*canvas, m, false, offset, on);
        }
    // The range test must precede the row lookup, as -1 means no selection.
    if (on.selected >= 0 && on.selected < rows && takesPart(on.selected))
        PaintNavtexMarker(*canvas, messages[size_t(on.selected)], true, offset, on);
    canvas->setFont(saved);
}

}  // namespace korvan::overlay
