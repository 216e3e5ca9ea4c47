/*
 * Draws the chart's mouse cursors in code and hands the numbered ones to a cursor registry. A
 * fixed table ties each screen cursor number to a picture name; LoadProgramCursors walks it, has
 * ProgramCursorPicture draw each name through the two-pass outline helper, and registers the
 * result with the hot spot at 16, 16. The two red-on-blue pictures take a separate path: they are
 * not in the table, and their callers get them as plain images.
 */
#include "mainwindow/chartarea/ProgramCursors.h"

#include <QColor>
#include <QCursor>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <functional>

namespace korvan::mainwindow {

namespace {
constexpr int kSizePx = 32;
constexpr int kHotSpot = 16;
constexpr double kCentre = 15.5;  // pixel centres of the hot spot's row and column

// The numbers skip 11 to 16, which belong to the scheme cursors. Each name must have a branch in
// ProgramCursorPicture, or a null image is loaded under its number.
const std::array<ProgramCursor, 15> kCursors = {{
    {5, "DELETE"}, {6, "CUT"}, {7, "HOOK"}, {9, "ECDIS"}, {10, "ECDISWAIT"}, {17, "ECS"}, {8, "DELAREA"},
    {18, "MOVEN"}, {19, "MOVENE"}, {20, "MOVEE"}, {21, "MOVESE"}, {22, "MOVES"}, {23, "MOVESW"}, {24, "MOVEW"},
    {25, "MOVENW"},
}};

// Draws `shape` twice: wide in white, then narrow in black, so that it stands out on any chart.
QImage Outlined(const std::function<void(QPainter&)>& shape)
{
    // A new QImage holds undefined pixels, so it is cleared to transparent before anything is
    // drawn.
    QImage image(kSizePx, kSizePx, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // White must come first: the black line then covers its middle and leaves a one-pixel white
    // rim on both sides. `shape` runs once per pass, so it must not set a pen of its own.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3.0}, std::pair{QColor(Qt::black), 1.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        shape(p);
    }
    return image;
}

// A cross-hair through the hot spot, open `gap` pixels round it.
void CrossHair(QPainter& p, double gap, double reach = 14.0)
{
    const double c = kCentre;
    // With a gap of 4 and the default reach of 14, the left arm runs from 1.5 to 11.5 and the
    // right one from 19.5 to 29.5. A gap of 0 joins the arms.
    p.drawLine(QLineF(c - reach, c, c - gap, c));
    p.drawLine(QLineF(c + gap, c, c + reach, c));
    p.drawLine(QLineF(c, c - reach, c, c - gap));
    p.drawLine(QLineF(c, c + gap, c, c + reach));
}

// An arrow from the centre towards `degrees` (0 north, clockwise).
QImage MoveArrow(double degrees)
{
    return Outlined([degrees](QPainter& p) {
        // Points are turned about the origin first and then moved to the centre. At 90 degrees the
        // tip (0, -12) becomes (12, 0) and lands at (27.5, 15.5), pointing east.
        QTransform turn;
        turn.translate(kCentre, kCentre);
        turn.rotate(degrees);
        p.setTransform(turn);
        p.drawLine(QLineF(0, 10, 0, -12));
        p.drawPolyline(QPolygonF({QPointF(-6, -6), QPointF(0, -12), QPointF(6, -6)}));
        p.resetTransform();
    });
}

}  // namespace

const std::array<ProgramCursor, 15>& ProgramCursorTable() { return kCursors; }

QImage ProgramCursorPicture(std::string_view name)
{
    const double c = kCentre;
    if (name == "ECDIS") return Outlined([](QPainter& p) { CrossHair(p, 4.0); });
    if (name == "ECS") return Outlined([](QPainter& p) { CrossHair(p, 0.0, 10.0); });
    if (name == "ECDISWAIT")
        return Outlined([c](QPainter& p) {
            CrossHair(p, 4.0);
            // The corners are listed so that two sides cross, which gives an hourglass in the
            // lower right quarter instead of a square.
            p.drawPolygon(QPolygonF({QPointF(c + 5, c + 5), QPointF(c + 13, c + 5), QPointF(c + 5, c + 13), QPointF(c + 13, c + 13)}));
        });
    if (name == "DELETE")
        return Outlined([c](QPainter& p) {
            p.drawLine(QLineF(c - 7, c - 7, c + 7, c + 7));
            p.drawLine(QLineF(c - 7, c + 7, c + 7, c - 7));
        });
    if (name == "DELAREA")
        return Outlined([c](QPainter& p) {
            p.drawRect(QRectF(c - 12, c - 9, 24, 18));
            p.drawLine(QLineF(c - 5, c - 5, c + 5, c + 5));
            p.drawLine(QLineF(c - 5, c + 5, c + 5, c - 5));
        });
    if (name == "CUT")
        return Outlined([c](QPainter& p) {
            p.drawLine(QLineF(c - 8, c - 12, c + 4, c + 6));
            p.drawLine(QLineF(c + 8, c - 12, c - 4, c + 6));
            p.drawEllipse(QPointF(c - 6, c + 9), 4, 4);
            p.drawEllipse(QPointF(c + 6, c + 9), 4, 4);
        });
    if (name == "HOOK")
        return Outlined([c](QPainter& p) {
            QPainterPath hook(QPointF(c, c - 13));
            hook.lineTo(c, c + 4);
            // The arc starts at (c, c + 4), just where the shank ends, so no joining line appears;
            // the negative sweep takes it clockwise through the bottom to the left.
            hook.arcTo(QRectF(c - 10, c - 1, 10, 10), 0, -180);
            p.drawPath(hook);
            CrossHair(p, 2.0, 4.0);
        });
    static const std::pair<std::string_view, double> kMoves[] = {
        {"MOVEN", 0}, {"MOVENE", 45}, {"MOVEE", 90}, {"MOVESE", 135},
        {"MOVES", 180}, {"MOVESW", 225}, {"MOVEW", 270}, {"MOVENW", 315},
    };
    for (const auto& [move, degrees] : kMoves)
        if (name == move) return MoveArrow(degrees);
    return {};
}

void LoadProgramCursors(core::CursorRegistry& registry)
{
    for (const ProgramCursor& cursor : kCursors)
        registry.Set(cursor.number, QCursor(QPixmap::fromImage(ProgramCursorPicture(cursor.name)), kHotSpot, kHotSpot));
}

namespace {
// Pure red lines on the transparent blue.
QImage RedOnBlue(const std::function<void(QPainter&)>& shape)
{
    // This format has no alpha, so the background has to be marked by its exact colour.
    QImage image(kSizePx, kSizePx, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);  // no mixed colours: only red and blue
    p.setPen(QPen(QColor(255, 0, 0), 1.0));
    shape(p);
    return image;
}
}  // namespace

QImage CursorPicture1()
{
    return RedOnBlue([](QPainter& p) { CrossHair(p, 3.0); });
}

QImage CursorPicture2()
{
    return RedOnBlue([](QPainter& p) {
        // The gap of 7 keeps the arms two pixels clear of the ring of radius 5.
        CrossHair(p, 7.0);
        p.drawEllipse(QPointF(kCentre, kCentre), 5.0, 5.0);
    });
}

}  // namespace korvan::mainwindow
