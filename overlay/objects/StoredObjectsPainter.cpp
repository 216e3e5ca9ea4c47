#include "overlay/objects/StoredObjectsPainter.h"

#include <QFont>
#include <QPolygon>

#include <vector>

#include "chartview/MapView.h"
#include "objects/StoreKeys.h"
#include "objects/list/ObjectFilter.h"
#include "objects/list/ObjectLabels.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

using objects::IdRecord;
using objects::PointRecord;
using objects::StoreKey;
using rec::Bytes;
using rec::kNoError;

namespace {

constexpr int16_t kAreaMark = 9999;
constexpr size_t kMostLinePoints = 5000;
constexpr int kLastLabelledZoomStep = 14;  // zoom step of 1:500 000

bool Empty(int32_t lat, int32_t lon) { return lat == 0 && lon == 0; }

}  // namespace

template <class Draw>
void StoredObjectsPainter::Walk(int16_t kind, Draw&& draw)
{
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    std::vector<IdRecord> headers;
    rec::Status s = engine.ReadAtLeast(objects::KindIdIndex, StoreKey::KindId(engine, kind, 0), Bytes(h));
    for (; s == kNoError && h.kind == kind; s = engine.ReadNext(objects::KindIdIndex, Bytes(h))) headers.push_back(h);
    for (const IdRecord& header : headers) {
        if (Empty(header.lat1, header.lon1)) continue;
        if (!objects::ObjectFilterLets(filter_, header, store_.SelectedObjectId)) continue;
        painter_.current = {header.time, header.type, header.count};
        draw(header);
    }
}

void StoredObjectsPainter::PaintRoutes(QPainter& chartImage)
{
    PaintStoredObjects(chartImage);
    routes_.PaintRoutes(chartImage);
}

void StoredObjectsPainter::PaintStoredObjects(QPainter& canvas)
{
    drawn_ = 0;
    const chartview::MapView* view = program_.MainView();
    if (!view) return;
    filter_ = objects::CurrentObjectFilter();
    painter_.onChartImage = true;
    for (const int16_t kind : {objects::kKindCircle, objects::kKindRectangle, objects::kKindReceived8,
                               objects::kKindIndexLine}) {
        Walk(kind, [&](const IdRecord& h) {
            if (Empty(h.lat2, h.lon2)) return;
            const ce::GeoPoint first = ChartPositionOf(h.lat1, h.lon1), second = ChartPositionOf(h.lat2, h.lon2);
            painter_.DrawObjectShape(canvas, &first, &second, kind, h.type, 0, 0);
            QPoint at;
            if (view->GeoToScreen(first, at)) DrawObjectLabel(canvas, h, at + QPoint(11, 5));
            ++drawn_;
        });
    }
    Walk(objects::kKindLine, [&](const IdRecord& h) { DrawLine(canvas, h); });

    const OverlayFrame& frame = program_.Frame();
    QFont font = canvas.font();
    font.setBold(true);
    font.setPointSize(std::max(1, int(15 * frame.displaySizeFactor)));
    canvas.setFont(font);
    const QRect area = program_.ObjectChoices().chartArea;
    Walk(objects::kKindSymbol, [&](const IdRecord& h) {
        QPoint at;
        if (!view->GeoToScreen(ChartPositionOf(h.lat1, h.lon1), at) || !area.contains(at)) return;
        painter_.DrawObjectSymbol(canvas, h.count, at, h.type);
        DrawObjectLabel(canvas, h, at + (h.count >= kSymbolManOverboard ? QPoint(8, 12) : QPoint(10, -7)));
        ++drawn_;
    });
    painter_.onChartImage = false;
}

void StoredObjectsPainter::DrawObjectLabel(QPainter& canvas, const IdRecord& header, QPoint at)
{
    // Object labels are left out from 1:500 000 on, and beyond the chart area.
    if (program_.Frame().zoomStep >= kLastLabelledZoomStep) return;
    const QRect area = program_.ObjectChoices().chartArea;
    if (at.x() < -50 || at.x() > area.width() || at.y() < 0 || at.y() > area.height()) return;
    rec::RecordEngine& engine = store_.Engine();
    const bool ownText = engine.KeyExists(objects::InfoIndex, StoreKey::Info(engine, header.id, 0)) != 0;
    const std::string text = objects::ObjectLabelText(header, ownText, {});
    if (text.empty()) return;
    canvas.setPen(ToQColor(program_.Frame().palette.SNDG2));
    canvas.drawText(at + QPoint(0, -5), QString::fromStdString(text));
}

void StoredObjectsPainter::DrawLine(QPainter& canvas, const IdRecord& header)
{
    rec::RecordEngine& engine = store_.Engine();
    const chartview::MapView* view = program_.MainView();
    PointRecord p;
    QPolygon points;
    bool area = false;
    rec::Status s = engine.ReadAtLeast(objects::PointIndex, StoreKey::Point(engine, header.id, 0), Bytes(p));
    for (; s == kNoError && p.id == header.id && size_t(points.size()) < kMostLinePoints;
         s = engine.ReadNext(objects::PointIndex, Bytes(p))) {
        if (points.isEmpty()) area = p.alarmValue == kAreaMark;
        QPoint at;
        if (Empty(p.lat, p.lon) || !view->GeoToScreen(ChartPositionOf(p.lat, p.lon), at)) continue;
        if (points.isEmpty() || points.back() != at) points << at;
    }
    if (points.size() < 2) return;
    // Types 10..19 are hatched areas, 20 and above outlines; the colour is the type without its tens.
    const int type = header.type > 99 ? header.type - 100 : header.type;
    const Colour colour = ObjectColour(program_.Frame(), type % 10);
    SetPen(canvas, colour, 2);
    if (area) {
        canvas.setBrush(type >= 10 && type < 20 ? QBrush(ToQColor(colour), Qt::BDiagPattern) : QBrush(Qt::NoBrush));
        canvas.drawPolygon(points);
        canvas.setBrush(Qt::NoBrush);
    } else {
        canvas.drawPolyline(points);
    }
    if (type % 10 == 1)
        for (const QPoint& at : points) painter_.DrawObjectSymbol(canvas, kSymbolHandle, at, 1);
    DrawObjectLabel(canvas, header, points.front() + QPoint(10, -7));
    ++drawn_;
}

}  // namespace korvan::overlay
