#include "mainwindow/form/EditBarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <array>
#include <functional>
#include <vector>

namespace korvan::mainwindow::form {

namespace {

// The design colours the pictures are drawn in (red in the high byte of a QRgb).
const QColor kRed(255, 0, 0), kDarkRed(128, 0, 0), kYellow(255, 255, 0), kOlive(128, 128, 0);
const QColor kGreen(0, 255, 0), kDarkGreen(0, 128, 0), kBlack(0, 0, 0), kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192), kBlue(0, 0, 255);
const QColor kMagenta(255, 0, 255);  // the sample magenta, only on the line bar
constexpr core::ColorRef kMagentaRef = 0xFF00FF;

using Drawing = std::function<void(QPainter&)>;

void Pen(QPainter& p, const QColor& colour, int width = 2)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void Lines(QPainter& p, std::initializer_list<QPoint> points)
{
    p.drawPolyline(QPolygon(points.begin(), points.end()));
}

// A route: red legs between waypoint circles.
void Route(QPainter& p, std::initializer_list<QPoint> waypoints)
{
    Pen(p, kRed, 2);
    Lines(p, waypoints);
    Pen(p, kRed, 1);
    for (const QPoint& w : waypoints) p.drawEllipse(w, 2, 2);
}
void StandardRoute(QPainter& p) { Route(p, {{3, 19}, {9, 9}, {16, 14}, {21, 4}}); }

void Cross(QPainter& p, const QColor& colour, QRect box)
{
    Pen(p, colour, 3);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

// Weather routing: a cloud over the route; with the routing client's route data, the route it
// proposes beside it.
void WeatherRouting(QPainter& p, bool withRouteData)
{
    p.setPen(QPen(kGrey, 1));
    p.setBrush(kSilver);
    p.drawRoundedRect(QRect(4, 2, 15, 7), 3, 3);
    Route(p, {{3, 21}, {9, 15}, {15, 18}, {21, 12}});
    if (!withRouteData) return;
    Pen(p, kDarkGreen, 2);
    Lines(p, {{3, 17}, {9, 11}, {21, 9}});
}

void Tick(QPainter& p, QPoint at)
{
    Pen(p, kDarkGreen, 3);
    Lines(p, {at + QPoint(0, -4), at + QPoint(4, 0), at + QPoint(12, -9)});
}

// A pencil from the lower left, its point at `tip`.
void Pencil(QPainter& p, QPoint tip)
{
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kYellow);
    p.drawPolygon(QPolygon({tip, tip + QPoint(3, -7), tip + QPoint(12, -16), tip + QPoint(16, -12), tip + QPoint(7, -3)}));
    p.setBrush(kBlack);
    p.drawPolygon(QPolygon({tip, tip + QPoint(2, -5), tip + QPoint(5, -2)}));
}

void Arrow(QPainter& p, const QColor& colour, QPoint from, QPoint to, int heads)
{
    Pen(p, colour, 2);
    p.drawLine(from, to);
    const QPointF d = QPointF(to - from) / std::max(1.0, QLineF(from, to).length());
    const QPointF side(-d.y(), d.x());
    for (int h = 0; h < heads; ++h) {
        const QPointF tip = QPointF(to) - d * (5.0 * h);
        p.drawLine(tip, tip - d * 5 + side * 4);
        p.drawLine(tip, tip - d * 5 - side * 4);
    }
}

// A digit drawn in strokes (1 or 2), in a 6 x 10 box at `at`.
void Digit(QPainter& p, int digit, QPoint at)
{
    Pen(p, kBlack, 2);
    if (digit == 1) {
        Lines(p, {at + QPoint(1, 3), at + QPoint(4, 0), at + QPoint(4, 10)});
    } else {
        Lines(p, {at + QPoint(0, 1), at + QPoint(5, 0), at + QPoint(6, 3), at + QPoint(0, 10), at + QPoint(6, 10)});
    }
}

// A rectangle of `face` in a thin black frame.
void Box(QPainter& p, const QColor& face, QRect r)
{
    p.setPen(QPen(kBlack, 1));
    p.setBrush(face);
    p.drawRect(r);
}

void ColourSample(QPainter& p, const QColor& colour) { Box(p, colour, QRect(4, 4, 15, 15)); }

void WarningTriangle(QPainter& p, const QColor& face)
{
    p.setPen(QPen(kBlack, 1));
    p.setBrush(face);
    p.drawPolygon(QPolygon({QPoint(12, 2), QPoint(22, 21), QPoint(2, 21)}));
    Pen(p, kBlack, 2);
    p.drawLine(12, 8, 12, 15);
    p.drawPoint(12, 18);
}

// A curved arrow turning back to the left (undo, back).
void TurnBack(QPainter& p, const QColor& colour)
{
    Pen(p, colour, 2);
    p.drawArc(QRect(5, 6, 14, 14), 90 * 16, -240 * 16);
    p.drawLine(12, 6, 8, 3);
    p.drawLine(12, 6, 8, 10);
}

QImage Picture(const Drawing& draw)
{
    QImage picture(kEditBarPictureSize, kEditBarPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter canvas(&picture);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    draw(canvas);
    canvas.end();
    return picture;
}

vcl::ImageList List(std::span<const Drawing> drawings)
{
    vcl::ImageList list(kEditBarPictureSize, kEditBarPictureSize);
    for (const Drawing& d : drawings) list.Add(Picture(d), qRgb(0xFF, 0xFF, 0xFF));
    return list;
}

constexpr BarPicture kLineBar[] = {
    {"btnLine", 0},       {"btnPoly", 1},      {"btnCircle", 2},   {"btnRect", 3},      {"btnPosLine", 4},
    {"btnCurrent1", 5},   {"btnCurrent2", 6},  {"btnLiRed", 7},    {"btnLiBlue", 8},    {"btnLiGreen", 9},
    {"btnLiNinfo", 10},   {"btnLiMagenta", 11}, {"btnLiBlack", 12}, {"btnLiDel", 13},    {"btnLiEdit", 14},
    {"btnLiDraw", 15},    {"btnLiList", 16},   {"btnLiOk", 17},
};

constexpr BarPicture kRouteBar[] = {
    {"btnR1", 0},        {"btnR2", 1},      {"btnRx", 2},       {"btnPickRt", 3},    {"btnAddRt", 4},
    {"btnDrawRt", 5},    {"btnDrawPlusRt", 6}, {"btnChangeRt", 7}, {"btnRtIndex", 8},  {"btnCalcRt", 9},
    {"btnRtBack", 10},   {"btnDelRt", 11},  {"btnActivate", 12}, {"btnRtOk", 13},     {"btnRtDng", kRouteCheckResultsPicture},
    {"btnRtUndo", 16},   {"btnCopyRt", 17}, {"btnPrintRt", 18},  {"btnSar", 19},      {"btnCRoutes", 20},
    {"btnSWRouting", kWeatherRoutingPicture},
};

}  // namespace

std::span<const BarPicture> LineBarPictures() { return kLineBar; }
std::span<const BarPicture> RouteBarPictures() { return kRouteBar; }

vcl::ImageList LoadLineBarPictures()
{
    const std::array<Drawing, 18> drawings = {
        [](QPainter& p) { Pen(p, kBlack); Lines(p, {{2, 18}, {8, 6}, {15, 16}, {21, 5}}); },
        [](QPainter& p) {
            p.setPen(QPen(kBlack, 2));
            p.setBrush(kSilver);
            p.drawPolygon(QPolygon({QPoint(3, 18), QPoint(6, 5), QPoint(15, 3), QPoint(21, 12), QPoint(13, 20)}));
        },
        [](QPainter& p) { Pen(p, kBlack); p.drawEllipse(QRect(3, 3, 17, 17)); },
        [](QPainter& p) { Pen(p, kBlack); p.drawRect(QRect(3, 6, 17, 12)); },
        [](QPainter& p) {  // a position line with its time marks
            Pen(p, kBlack);
            p.drawLine(2, 20, 21, 3);
            Pen(p, kBlack, 1);
            p.drawLine(4, 14, 8, 18);
            p.drawLine(15, 5, 19, 9);
        },
        [](QPainter& p) { Arrow(p, kBlue, {3, 19}, {20, 4}, 1); },
        [](QPainter& p) { Arrow(p, kBlue, {3, 19}, {20, 4}, 2); },
        [](QPainter& p) { ColourSample(p, kRed); },
        [](QPainter& p) { ColourSample(p, kBlue); },
        [](QPainter& p) { ColourSample(p, kGreen); },
        [](QPainter& p) { ColourSample(p, kYellow); },
        [](QPainter& p) { ColourSample(p, kMagenta); },
        [](QPainter& p) { ColourSample(p, kBlack); },
        [](QPainter& p) {  // delete
            Pen(p, kBlack);
            Lines(p, {{2, 18}, {8, 6}, {15, 16}, {21, 5}});
            Cross(p, kRed, QRect(6, 6, 12, 12));
        },
        [](QPainter& p) {  // edit: a vertex picked up
            Pen(p, kBlack);
            Lines(p, {{2, 18}, {10, 6}, {21, 14}});
            Box(p, kGrey, QRect(7, 3, 6, 6));
        },
        [](QPainter& p) {  // draw
            Pen(p, kBlack);
            Lines(p, {{2, 21}, {8, 15}});
            Pencil(p, {8, 15});
        },
        [](QPainter& p) {  // the list of lines and areas
            for (int y : {5, 11, 17}) {
                p.fillRect(3, y - 1, 3, 3, kBlack);
                Pen(p, kBlack);
                p.drawLine(8, y, 21, y);
            }
        },
        [](QPainter& p) { Tick(p, {5, 15}); },
    };
    return List(drawings);
}

vcl::ImageList LoadRouteBarPictures()
{
    const std::array<Drawing, 23> drawings = {
        [](QPainter& p) { Route(p, {{3, 20}, {10, 12}, {20, 16}}); Digit(p, 1, {14, 1}); },
        [](QPainter& p) { Route(p, {{3, 20}, {10, 12}, {20, 16}}); Digit(p, 2, {14, 1}); },
        [](QPainter& p) {  // swap
            Arrow(p, kBlack, {3, 8}, {20, 8}, 1);
            Arrow(p, kBlack, {20, 16}, {3, 16}, 1);
        },
        [](QPainter& p) {  // pick a stored route: the pointer on it
            StandardRoute(p);
            p.setPen(QPen(kBlack, 1));
            p.setBrush(kSilver);
            p.drawPolygon(QPolygon({QPoint(9, 9), QPoint(9, 22), QPoint(12, 18), QPoint(16, 22), QPoint(18, 20),
                                    QPoint(14, 16), QPoint(18, 14)}));
        },
        [](QPainter& p) {  // the route library: a stack of route sheets
            Box(p, kSilver, QRect(6, 2, 15, 15));
            Box(p, kGrey, QRect(2, 6, 15, 15));
            Route(p, {{4, 18}, {9, 10}, {14, 14}});
        },
        [](QPainter& p) { Route(p, {{3, 20}, {9, 12}}); Pencil(p, {9, 12}); },
        [](QPainter& p) {  // continue at the end
            Route(p, {{3, 20}, {9, 11}, {14, 15}});
            Pen(p, kDarkGreen, 3);
            p.drawLine(18, 2, 18, 12);
            p.drawLine(13, 7, 23, 7);
        },
        [](QPainter& p) {  // edit: a waypoint moved
            Route(p, {{3, 20}, {11, 8}, {21, 18}});
            Box(p, kYellow, QRect(8, 5, 6, 6));
        },
        [](QPainter& p) {  // parallel index line
            StandardRoute(p);
            QPen dashed(kBlue, 1, Qt::DashLine);
            p.setPen(dashed);
            Lines(p, {{7, 22}, {13, 12}, {20, 17}});
        },
        [](QPainter& p) {  // waypoint table
            Pen(p, kBlack, 1);
            p.drawRect(2, 3, 19, 17);
            for (int y : {8, 12, 16}) p.drawLine(2, y, 21, y);
            p.drawLine(8, 3, 8, 20);
            p.fillRect(3, 4, 18, 4, kGrey);
        },
        [](QPainter& p) { TurnBack(p, kRed); },
        [](QPainter& p) { StandardRoute(p); Cross(p, kBlack, QRect(6, 6, 12, 12)); },
        [](QPainter& p) {  // activate for monitoring
            Route(p, {{2, 20}, {7, 10}, {11, 16}});
            p.setPen(QPen(kDarkGreen, 1));
            p.setBrush(kGreen);
            p.drawPolygon(QPolygon({QPoint(13, 3), QPoint(22, 10), QPoint(13, 17)}));
        },
        [](QPainter& p) { Tick(p, {5, 15}); },
        [](QPainter& p) { WarningTriangle(p, kYellow); },  // kRouteCheckResultsPicture
        [](QPainter& p) {                                   // kRouteCheckToRunPicture
            WarningTriangle(p, kSilver);
            Pen(p, kBlue, 2);
            p.drawArc(QRect(13, 11, 10, 10), 0, 270 * 16);
        },
        [](QPainter& p) { TurnBack(p, kBlack); },
        [](QPainter& p) {  // copy
            Box(p, kSilver, QRect(8, 2, 13, 13));
            Box(p, Qt::white, QRect(3, 8, 13, 13));
            Route(p, {{5, 18}, {9, 12}, {14, 15}});
        },
        [](QPainter& p) {  // print
            Box(p, kSilver, QRect(2, 9, 19, 9));
            Box(p, Qt::white, QRect(6, 3, 11, 6));
            Box(p, Qt::white, QRect(6, 15, 11, 7));
            Pen(p, kBlack, 1);
            p.drawLine(8, 18, 15, 18);
        },
        [](QPainter& p) {  // search and rescue: the expanding square
            Pen(p, kRed, 2);
            Lines(p, {{12, 12}, {12, 9}, {15, 9}, {15, 15}, {8, 15}, {8, 5}, {19, 5}, {19, 19}, {4, 19}, {4, 2}});
        },
        [](QPainter& p) {  // a route made by the routing engine
            Route(p, {{3, 20}, {8, 13}, {14, 16}, {20, 8}});
            Pen(p, kOlive, 2);
            p.drawArc(QRect(2, 1, 10, 10), 45 * 16, 270 * 16);
            Pen(p, kDarkRed, 1);
            p.drawPoint(18, 3);
        },
        [](QPainter& p) { WeatherRouting(p, false); },  // kWeatherRoutingPicture
        [](QPainter& p) { WeatherRouting(p, true); },   // kWeatherRoutingDataPicture
    };
    static_assert(kRouteCheckToRunPicture == 15 && kRouteCheckResultsPicture == 14);
    static_assert(kWeatherRoutingPicture == 21 && kWeatherRoutingDataPicture == 22);
    return List(drawings);
}

core::ImageListKind::Range LineBarImageRange()
{
    core::ImageListKind::Range range = core::DefaultImageRange();
    range.from.push_back(kMagentaRef);
    range.to = [](const core::DerivedColours& colours) {
        std::vector<core::ColorRef> to = core::SchemeImageColours(colours);
        to.push_back(colours.samples.magenta);
        return to;
    };
    return range;
}

}  // namespace korvan::mainwindow::form
