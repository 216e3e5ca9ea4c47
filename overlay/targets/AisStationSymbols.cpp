/*
 * Paints the AIS symbols of aids to navigation, base stations, search and rescue craft and a
 * vessel's lights with QPainter, in screen pixels where y grows downward. The station functions
 * scale one millimetre size by the frame's pixel density and build on a shared diamond, then add
 * lettering, topmarks or status marks. The functions that turn a shape rotate its points about the
 * target instead of transforming the canvas. The canvas's pen and brush are shared state that the
 * helpers change, so the order of pen changes and drawing matters. Text layouts and label strings
 * are kept in function statics between passes, and the drawing functions report the area they
 * touched as dirty.
 */
#include "overlay/targets/AisStationSymbols.h"

#include <QFont>
#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "core/helpers/TextLayouts.h"
#include "overlay/targets/OutlineImageCache.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/SymbolGeometry.h"

namespace korvan::overlay {

namespace {

// Centre to vertex of the diamond. At 4 pixels per mm it gives 17.12, cut to 17 pixels.
constexpr double kAtonHalfDiagonalMm = 4.28;
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kMetresPerNm = 1852.0;
// A dimension equal to this value or, for the sides, to the next one makes DrawAtonOutline draw
// nothing, as the rectangle would have no true edge there.
constexpr uint16_t kDimBowSternUnknown = 511;
constexpr uint8_t kDimSideUnknown = 63;
constexpr Colour kBlack = 0x00000000;
constexpr int kDayScheme = 0;

// The diamond of half diagonal d around (x, y), drawn top, right, bottom, left, top with a pen
// of width 1; a solid one is copied from the kept outlines. The canvas keeps a dotted pen.
void Diamond(QPainter& canvas, int x, int y, int d, Colour colour, Qt::PenStyle style)
{
    const QPoint diamond[] = {{0, -d}, {d, 0}, {0, d}, {-d, 0}, {0, -d}};
    // The kept outline is stored about the origin and placed at (x, y). This path does not go
    // through SetPen here, so callers set the pen they need for what follows.
    if (style == Qt::SolidLine) return TargetOutlines().DrawPolyline(canvas, {x, y}, diamond, colour, 1);
    SetPen(canvas, colour, 1, style);
    const QPoint placed[] = {{x, y - d}, {x + d, y}, {x, y + d}, {x - d, y}, {x, y - d}};
    canvas.drawPolyline(placed, 5);
}

// Texts in "Arial" written again on every pass, from kept layouts: one writer for each use, as
// a keeper serves one font at a time.
class ArialWriter {
public:
    // The font at `points` (at least 1).
    const QFont& Font(int points)
    {
        // Qt accepts only point sizes above zero, and small symbols can compute less. The returned
        // reference is to the one shared font, so the next call with another size changes it.
        font_.setPointSize(std::max(1, points));
        return font_;
    }
    int Width(int points, const QString& text) { return layouts_.Get(Font(points), text).width; }
    // `text` with its top left at `topLeft` in the canvas's pen colour.
    void Write(QPainter& canvas, int points, QPoint topLeft, const QString& text)
    {
        layouts_.Draw(canvas, Font(points), topLeft, text);
    }

private:
    QFont font_{QStringLiteral("Arial")};
    core::TextLayouts layouts_;
};

// The text of a status label (one of the fixed texts of AtonStatusLabel), made once.
const QString& LabelText(const char* label)
{
    // The key is the pointer, not the characters. That works because the labels are string
    // literals, which live as long as the program; the returned reference also stays valid when
    // the map grows.
    static std::unordered_map<const char*, QString> texts;
    auto found = texts.find(label);
    if (found == texts.end()) found = texts.emplace(label, QString::fromLatin1(label)).first;
    return found->second;
}

// Status labels of an AtoN by its status byte, after "Missing" and "Off Posn".
struct StatusLabel {
    uint8_t status;
    const char* text;
};
// Status bytes not listed here give no label.
constexpr StatusLabel kStatusLabels[] = {
    {0xE6, "Error"}, {0xEE, "Error"}, {0xF6, "Error"}, {0xFD, "Error"},
    {0xF9, "Racon err"}, {0xFB, "Racon err"}, {0xFF, "Racon err"},
    {0xE7, "Unlit"}, {0xEF, "Unlit"}, {0xF7, "Unlit"},
};

// The topmark's reference values: centre x, t one pixel above the diamond's top vertex, b the
// top vertex, r the topmark size.
struct Topmark {
    // For a diamond at y = 100 with d = 17, b is 83 and t is 82; topmarks grow upward from there
    // by subtracting multiples of r.
    int x, t, b, r;
};

// drawPolygon joins the last point to the first, so three points are enough, and it fills with
// whatever brush the canvas holds.
void Cone(QPainter& canvas, QPoint apex, QPoint left, QPoint right)
{
    const QPoint cone[] = {apex, left, right};
    canvas.drawPolygon(cone, 3);
}

// A filled disc of half size inside a ring of size r, centred r above t. The brush is cleared
// before the ring, which would otherwise be filled over, and stays cleared for later shapes.
void Racon(QPainter& canvas, const Topmark& m, Colour target)
{
    canvas.setBrush(ToQColor(target));
    CircleAround(canvas, m.x, m.t - m.r, m.r / 2);
    canvas.setBrush(Qt::NoBrush);
    CircleAround(canvas, m.x, m.t - m.r, m.r);
}

// Traces the outline of a cross with arms two pixels thick. With t = 82 and r = 6 it runs from 82
// up to 68, and the crossbar lies between 76 and 74.
void UprightCross(QPainter& canvas, const Topmark& m)
{
    const int x = m.x, t = m.t, r = m.r;
    canvas.drawPolyline(QPolygon({{x + 1, t}, {x + 1, t - r}, {x + r, t - r}, {x + r, t - r - 2}, {x + 1, t - r - 2},
                                  {x + 1, t - 2 * r - 2}, {x - 1, t - 2 * r - 2}, {x - 1, t - r - 2}, {x - r, t - r - 2},
                                  {x - r, t - r}, {x - 1, t - r}, {x - 1, t}, {x + 1, t}}));
}

// The four cardinal marks stack two cones, the lower between t and t - r, the upper between t - r
// and t - 2r. Here both apexes point up.
void NorthCardinal(QPainter& c, const Topmark& m)
{
    Cone(c, {m.x, m.t - m.r}, {m.x - m.r, m.t}, {m.x + m.r, m.t});
    Cone(c, {m.x, m.t - 2 * m.r}, {m.x - m.r, m.t - m.r}, {m.x + m.r, m.t - m.r});
}
// Bases together at t - r: the lower cone points down and the upper one up.
void EastCardinal(QPainter& c, const Topmark& m)
{
    Cone(c, {m.x, m.t}, {m.x - m.r, m.t - m.r}, {m.x + m.r, m.t - m.r});
    Cone(c, {m.x, m.t - 2 * m.r}, {m.x - m.r, m.t - m.r}, {m.x + m.r, m.t - m.r});
}
// Both apexes point down.
void SouthCardinal(QPainter& c, const Topmark& m)
{
    Cone(c, {m.x, m.t}, {m.x - m.r, m.t - m.r}, {m.x + m.r, m.t - m.r});
    Cone(c, {m.x, m.t - m.r}, {m.x - m.r, m.t - 2 * m.r}, {m.x + m.r, m.t - 2 * m.r});
}
// Apexes meet at t - r, the reverse of the east mark.
void WestCardinal(QPainter& c, const Topmark& m)
{
    Cone(c, {m.x, m.t - m.r}, {m.x - m.r, m.t}, {m.x + m.r, m.t});
    Cone(c, {m.x, m.t - m.r}, {m.x - m.r, m.t - 2 * m.r}, {m.x + m.r, m.t - 2 * m.r});
}
void PortCan(QPainter& c, const Topmark& m)
{
    // Height is four times the halved r, so an odd r loses its remainder: r = 7 gives h = 3 and a
    // can 6 wide and 12 high.
    const int h = m.r / 2;
    c.drawPolyline(QPolygon({{m.x - h, m.t}, {m.x + h, m.t}, {m.x + h, m.t - 4 * h}, {m.x - h, m.t - 4 * h}, {m.x - h, m.t}}));
}
void StarboardCone(QPainter& c, const Topmark& m) { Cone(c, {m.x, m.t - m.r}, {m.x - m.r, m.t}, {m.x + m.r, m.t}); }
void IsolatedDanger(QPainter& c, const Topmark& m)
{
    // Two balls, one above the other, resting on the diamond's vertex b rather than on t. With r =
    // 6, q is 4 and the lower box is 8 pixels high.
    const int q = int(0.8 * m.r);
    EllipseInBox(c, m.x - q, m.b - 2 * q, m.x + q, m.b);
    // The added pixel lets the upper box overlap the lower by one, so that the balls touch without
    // a gap.
    const int b2 = m.b - 2 * q + 1;
    EllipseInBox(c, m.x - q, b2 - 2 * q, m.x + q, b2);
}
void SafeWater(QPainter& c, const Topmark& m) { EllipseInBox(c, m.x - m.r, m.b - 2 * m.r, m.x + m.r, m.b); }
void SpecialMark(QPainter& c, const Topmark& m)
{
    // A diagonal cross about cy. The offsets of 2 around the centre and the arm ends give the arms
    // their thickness; k is their reach, 4 for r = 6.
    const int k = int(0.7 * m.r), x = m.x, cy = m.t - m.r;
    c.drawPolyline(QPolygon({{x, cy + 2}, {x + k, cy + k + 2}, {x + k + 2, cy + k}, {x + 2, cy}, {x + k + 2, cy - k},
                             {x + k, cy - k - 2}, {x, cy - 2}, {x - k, cy - k - 2}, {x - k - 2, cy - k}, {x - 2, cy},
                             {x - k - 2, cy + k}, {x - k, cy + k + 2}, {x, cy + 2}}));
}

// Topmarks by type of AtoN (beacons 9..19 are looked up as 20..30).
struct TopmarkEntry {
    uint8_t type;
    void (*draw)(QPainter&, const Topmark&);
};
// A type without an entry, such as 1 or 5, gets no topmark.
constexpr TopmarkEntry kTopmarks[] = {
    {4, UprightCross},   {20, NorthCardinal}, {21, EastCardinal}, {22, SouthCardinal},  {23, WestCardinal},
    {24, PortCan},       {25, StarboardCone}, {26, PortCan},      {27, StarboardCone},  {28, IsolatedDanger},
    {29, SafeWater},     {30, SpecialMark},
};
constexpr uint8_t kRacon = 2;
constexpr uint8_t kFirstBeacon = 9, kLastBeacon = 19, kBeaconToMark = 11;

void DrawTopmark(QPainter& canvas, const Topmark& m, uint8_t type, Colour target)
{
    // Must come before the lookup, since the table holds only the higher numbers: 9 becomes 20 and
    // 19 becomes 30.
    if (type >= kFirstBeacon && type <= kLastBeacon) type = uint8_t(type + kBeaconToMark);
    if (type == kRacon) return Racon(canvas, m, target);
    for (const TopmarkEntry& entry : kTopmarks)
        if (entry.type == type) return entry.draw(canvas, m);
}

// Points are given unturned in screen coordinates and rotated one by one about `at`. The polyline
// is not closed here, so a closed shape must repeat its first point.
void DrawPolylineTurned(QPainter* canvas, QPoint at, const QPolygon& points, double angle)
{
    QPolygon turned;
    turned.reserve(points.size());
    for (const QPoint& p : points) turned << TurnAbout(at, p.x(), p.y(), angle);
    canvas->drawPolyline(turned);
    // The box is taken after turning, because corners can swing outside the unturned one. QRect's
    // right and bottom are the last pixels inside, hence the added one.
    const QRect box = turned.boundingRect();
    AddOverlayDirtyRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
}

}  // namespace

// The flags outrank the status byte: an off-position aid with status 0xE7 reads "Off Posn", not
// "Unlit". The result is a string literal, empty but not null when there is nothing to say, which
// LabelText relies on.
const char* AtonStatusLabel(uint8_t status, uint8_t flags)
{
    const bool isVirtual = flags & kAtonVirtual, offPosition = flags & kAtonOffPosition;
    // Both bits have to be tested before the off-position bit alone, or this text could not be
    // reached.
    if (isVirtual && offPosition) return "Missing";
    if (offPosition) return "Off Posn";
    for (const StatusLabel& label : kStatusLabels)
        if (label.status == status) return label.text;
    return "";
}

// Draws from the centre outward: plus sign, diamond, status label, then topmark. The emphasis
// argument affects only the topmark.
void DrawAtonSymbol(OverlayCanvas& on, int x, int y, bool emphasis, uint8_t status, uint8_t flags, uint8_t atonType)
{
    QPainter& canvas = on.canvas;
    const OverlayPalette& palette = on.frame.palette;
    // Despite its name this is a length in pixels. It stays unrounded so that r is cut only once:
    // at 4 pixels per mm, r is int(6.848) = 6.
    const double mm = kAtonHalfDiagonalMm * on.frame.pixelsPerMm;
    const int d = int(mm);
    const int r = int(0.4 * mm);
    const char* label = AtonStatusLabel(status, flags);
    SetPen(canvas, palette.target, 1);
    const bool isVirtual = flags & kAtonVirtual, offPosition = flags & kAtonOffPosition;
    // True when exactly one of the two flags is set. An aid with both or neither has no plus sign
    // at its centre.
    if (isVirtual != offPosition) {
        canvas.drawLine(x - r + 1, y, x + r, y);
        canvas.drawLine(x, y - r + 1, x, y + r);
    }
    const Qt::PenStyle style = isVirtual ? Qt::DotLine : Qt::SolidLine;
    // Drops the higher bits, so for a virtual aid the test of bits 1 to 3 below depends on bit 1
    // alone. The two flags were read before this and keep their values.
    if (isVirtual) flags &= 0x03;
    // In the day scheme an off-position diamond gets a black line one pixel outside and one
    // inside, to set its LITYW line off from a bright chart.
    if (offPosition && on.frame.colourScheme == kDayScheme) {
        Diamond(canvas, x, y, d + 1, kBlack, style);
        Diamond(canvas, x, y, d - 1, kBlack, style);
    }
    Diamond(canvas, x, y, d, offPosition ? palette.LITYW : palette.target, style);
    // Diamond may leave a dotted pen or the LITYW colour behind; the topmark needs a solid one in
    // the target colour.
    SetPen(canvas, palette.target, 1);

    if (*label != '\0') {
        static ArialWriter writer;
        // Text grows with the symbol: d = 17 gives 10 points.
        const int points = int(0.4 * d + 4);
        const QString& text = LabelText(label);
        const int w = writer.Width(points, text) / 2;
        const int ax = x - w, ay = int(y - 2.2 * d);
        // Eight black copies shifted by one pixel form a rim around the text. The coloured copy
        // must come last to lie on top of them.
        if (on.frame.colourScheme == kDayScheme) {
            SetPen(canvas, kBlack, 1);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0) writer.Write(canvas, points, {ax + dx, ay + dy}, text);
        }
        SetPen(canvas, palette.LITYW, 1);
        writer.Write(canvas, points, {ax, ay}, text);
        SetPen(canvas, palette.target, 1);
    }
    AddOverlayDirtyRect(x - 2 * d, y - 2 * d, x + 2 * d, y + d + 2);

    // An aid in emphasis gets its topmark when these bits are clear; a virtual aid in position
    // gets one regardless of both.
    const bool bits1to3Clear = (flags & 0x0E) == 0;
    if ((emphasis && bits1to3Clear) || (isVirtual && !offPosition))
        DrawTopmark(canvas, Topmark{x, y - d - 1, y - d, r}, atonType, palette.target);
}

// From (x, y), the dimensions in metres reach a up, b down, c left and d right before the chart's
// rotation is applied.
void DrawAtonOutline(OverlayCanvas& on, int x, int y, uint16_t a, uint16_t b, uint8_t c, uint8_t d)
{
    if (a == kDimBowSternUnknown || b == kDimBowSternUnknown || c == kDimSideUnknown || d == kDimSideUnknown) return;
    const OverlayFrame& frame = on.frame;
    auto pixels = [&](double metres) { return int(metres / kMetresPerNm * frame.pixelsPerNm); };
    // Too small on the screen to be worth an outline: the longer side must reach 9 mm. A length of
    // 90 m at 240 pixels per NM is 11 pixels, under the 36 needed at 4 pixels per mm. Dimensions
    // of zero normally end here too.
    if (pixels(std::max(a + b, c + d)) < int(9.0 * frame.pixelsPerMm)) return;
    SetPen(on.canvas, frame.palette.target, 3);
    on.canvas.setBrush(Qt::NoBrush);
    // Four equal dimensions are drawn as a circle instead of a square, which also makes rotation
    // needless.
    if (a == b && b == c && c == d) {
        const int radius = pixels(a);
        CircleAround(on.canvas, x, y, radius);
        AddDirtyAround({x, y}, radius + 3);
        return;
    }
    const int pa = pixels(a), pb = pixels(b), pc = pixels(c), pd = pixels(d);
    // Negative, so that the outline turns against the chart rotation angle and stays fixed to the
    // chart.
    const double phi = -frame.chartRotation * kDegToRad;
    const QPoint centre(x, y);
    QPolygon corners;
    for (const QPoint& p : {QPoint(x - pc, y - pa), QPoint(x + pd, y - pa), QPoint(x + pd, y + pb), QPoint(x - pc, y + pb)})
        corners << TurnAbout(centre, p.x(), p.y(), phi);
    // A polyline does not close itself.
    corners << corners.front();
    on.canvas.drawPolyline(corners);
    const QRect box = corners.boundingRect();
    // The margin takes in the width of the 3-pixel pen.
    AddOverlayDirtyRect(box.left() - 3, box.top() - 3, box.right() + 3, box.bottom() + 3);
}

// A diamond with an eight-armed star and an "M" over it; the status byte then picks at most one
// further mark.
void DrawMobileAtonSymbol(OverlayCanvas& on, int x, int y, uint8_t status, uint8_t flags)
{
    QPainter& canvas = on.canvas;
    const Colour target = on.frame.palette.target;
    const double mm = kAtonHalfDiagonalMm * on.frame.pixelsPerMm;
    // The upright arms of the star use m and the diagonals the smaller r, which keeps them of
    // similar length: 10 and about 8.5 pixels at 4 pixels per mm.
    const int d = int(mm), m = int(0.6 * mm), r = int(0.4 * mm);
    Diamond(canvas, x, y, d, target, (flags & kAtonVirtual) ? Qt::DotLine : Qt::SolidLine);
    SetPen(canvas, target, 1);
    canvas.drawLine(x - m + 1, y, x + m, y);
    canvas.drawLine(x, y - m + 1, x, y + m);
    canvas.drawLine(x - r + 1, y - r + 1, x + r, y + r);
    canvas.drawLine(x - r + 1, y + r - 1, x + r, y - r);

    static ArialWriter writer;
    const int points = int(0.4 * d + 1);
    const QString letter = QStringLiteral("M");
    const int w = writer.Width(points, letter), h = QFontMetrics(writer.Font(points)).height();
    // The bottom of the letter's box comes to y - d + 2, two pixels below the top vertex, so the
    // letter sits close to the diamond.
    writer.Write(canvas, points, {x - w / 2, y - (d + h - 2)}, letter);

    // The masks ignore the lowest bit here and below, so 0xAE and 0xAF both give the filled disc.
    if ((status & 0xFE) == 0xAE) {
        canvas.setBrush(ToQColor(target));
        EllipseInBox(canvas, x - m / 2 + 1, y - m / 2 + 1, x + m / 2, y + m / 2);
        canvas.setBrush(Qt::NoBrush);
    } else if ((status & 0xFE) == 0xAA) {
        SetPen(canvas, target, 2);
        canvas.drawLine(x - d, y - d, x, y);
    } else if ((status & 0xF0) == 0xB0) {
        // Bits 1 to 3 hold the direction in steps of 45 degrees. 0xB4 gives 2, thus 90 degrees;
        // with the chart rotated by 90 the arrow points up.
        double bearing = 45.0 * ((status & 0x0E) / 2) - on.frame.chartRotation;
        bearing = std::fmod(bearing, 360.0);
        // fmod keeps the sign of its first operand, and a negative value would give a negative
        // array index.
        if (bearing < 0) bearing += 360.0;
        // Half a step is added to pick the nearest octant, and the remainder wraps the top: 340
        // degrees gives 8, which becomes 0.
        const int octant = int((bearing + 22.5) / 45.0) % 8;  // 0 up, then clockwise
        const int len = int(0.8 * mm), v = int(0.5 * mm);
        // Unit steps of the octant's direction on the screen.
        static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        static constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        const int ux = kDx[octant], uy = kDy[octant];
        QPolygon head;
        QPoint shaftEnd;
        // Along an axis one of ux and uy is zero, so swapping them gives the direction across the
        // shaft, used for the two rear corners of the head.
        if (ux == 0 || uy == 0) {
            const QPoint tip(x + ux * (len - 1), y + uy * (len - 1));
            const QPoint back(tip.x() - 4 * ux, tip.y() - 4 * uy);
            head << tip << QPoint(back.x() + 4 * uy, back.y() + 4 * ux) << QPoint(back.x() - 4 * uy, back.y() - 4 * ux);
            // Stops a pixel short, so that the thick shaft does not blunt the tip.
            shaftEnd = QPoint(tip.x() - ux, tip.y() - uy);
        } else {
            // v applies to both axes, so the diagonal length is about 1.41 * 0.5 = 0.71 of mm,
            // near the 0.8 of the straight arrows.
            const QPoint tip(x + ux * v, y + uy * v);
            head << tip << QPoint(tip.x() - 5 * ux, tip.y()) << QPoint(tip.x(), tip.y() - 5 * uy);
            shaftEnd = tip;
        }
        SetPen(canvas, target, 1);
        canvas.setBrush(ToQColor(target));
        canvas.drawPolygon(head);
        SetPen(canvas, target, 3);
        canvas.drawLine(QPoint(x, y), shaftEnd);
        canvas.setBrush(Qt::NoBrush);
        SetPen(canvas, target, 1);
    }
    // Restores the colour but keeps the width left by the branch above, which is 2 after 0xAA or
    // 0xAB.
    SetPen(canvas, target, canvas.pen().width());
    AddOverlayDirtyRect(x - 2 * d, y - 2 * d, x + 2 * d, y + d + 2);
}

void DrawBaseStationSymbol(OverlayCanvas& on, int x, int y)
{
    QPainter& canvas = on.canvas;
    const int d = int(kAtonHalfDiagonalMm * on.frame.pixelsPerMm);
    // Needed for the letters, since a solid Diamond takes its colour as an argument.
    SetPen(canvas, on.frame.palette.target, 1);
    Diamond(canvas, x, y, d, on.frame.palette.target, Qt::SolidLine);
    // Every base station in view writes the same two letters on every pass.
    static ArialWriter writer;
    const int points = int(0.4 * d + 3);
    const QString text = QStringLiteral("BS");
    const int height = QFontMetrics(writer.Font(points)).height();
    writer.Write(canvas, points, {x - writer.Width(points, text) / 2, y - height / 2}, text);
    AddOverlayDirtyRect(x - 2 * d, y - 2 * d, x + 2 * d, y + d);
}

// A circle with a diagonal cross inside a triangle that points along angleRad; only the triangle
// turns. sizePixels must be above zero, as o is divided by g. The caller's pen colour and style
// are kept, and the pen is left 3 wide.
void DrawSarVesselSymbol(QPoint at, double sizePixels, double angleRad, QPainter* canvas)
{
    if (canvas == nullptr) return;
    const double s = sizePixels, c = s / 3.0;
    // Radius of the circle inscribed in a triangle of height s and base 2c, from twice the area
    // over the perimeter. For s = 30 it is about 7.2.
    const double g = s * 2.0 * c / (2.0 * c + 2.0 * std::sqrt(s * s + c * c));
    const double r = std::max(std::floor(g), 4.0);
    // Scales the half base to the whole-pixel radius so that the circle still fits: s = 30 gives r
    // = 7 and o about 9.7. For small sizes the minimum of 4 enlarges the triangle with it.
    const double o = r * c / g;
    const int x = at.x(), y = at.y();
    QPen pen = canvas->pen();
    pen.setWidth(1);
    canvas->setPen(pen);
    canvas->setBrush(Qt::NoBrush);
    CircleAround(*canvas, x, y, int(r));
    // Puts the ends of the cross on the circle.
    const double k = r * std::cos(std::numbers::pi / 4);
    canvas->drawLine(int(x - k), int(y - k), int(x + k), int(y + k));
    canvas->drawLine(int(x - k), int(y + k), int(x + k), int(y - k));
    pen.setWidth(3);
    canvas->setPen(pen);
    // Moves the triangle's sides outward to leave room for the thick pen. Its height is 3 * o
    // because c is a third of s.
    const double e = 1.0;
    QPolygon triangle;
    for (const auto& [px, py] : {std::pair{x - o - e, y + r + e}, std::pair{x + o + e, y + r + e},
                                 std::pair{double(x), y + r - 3 * o - e}, std::pair{x - o - e, y + r + e}})
        triangle << TurnAbout(at, px, py, angleRad);
    canvas->drawPolyline(triangle);
    // A bound that holds at every angle, so it need not follow the turned points.
    const int reach = int(3 * o + r) + 4;
    AddDirtyAround(at, reach);
}

void DrawSarAircraftSymbol(QPoint at, double densityPerMetre, double angleRad, QPainter* canvas)
{
    if (canvas == nullptr) return;
    const double mm = densityPerMetre / 1000.0;
    const int u = int(mm), v = int(0.75 * mm);
    QPen pen = canvas->pen();
    // The truncated width reaches 0 on coarse screens, below about 3.3 pixels per mm.
    pen.setWidth(std::max(1, int(0.3 * mm)));
    canvas->setPen(pen);
    const int x = at.x(), y = at.y();
    // The nose is at y - 3u, so an angle of zero points up the screen. The last point repeats the
    // first to close the outline.
    const QPolygon outline({{x, y - 3 * u}, {x - v, y + v - 3 * u}, {x - v, y - v}, {x - 3 * u, y + u}, {x - v, y + u},
                            {x - v, y + 2 * u}, {x - 2 * v, y + 3 * u}, {x + 2 * v, y + 3 * u}, {x + v, y + 2 * u},
                            {x + v, y + u}, {x + 3 * u, y + u}, {x + v, y - v}, {x + v, y + v - 3 * u}, {x, y - 3 * u}});
    DrawPolylineTurned(canvas, at, outline, angleRad);
}

void DrawSarHelicopterSymbol(QPoint at, double densityPerMetre, double angleRad, QPainter* canvas)
{
    if (canvas == nullptr) return;
    const double mm = densityPerMetre / 1000.0;
    const int u = int(mm), v = int(0.75 * mm), h = int(0.5 * mm), q = int(0.25 * mm);
    QPen pen = canvas->pen();
    pen.setWidth(std::max(1, int(0.3 * mm)));
    canvas->setPen(pen);
    const int x = at.x(), y = at.y();
    const QPolygon body({{x, y - 2 * u - h}, {x - h, y - 2 * u - q}, {x - v, y - 2 * u}, {x - v, y + h}, {x - h, y + v},
                         {x, y + u}, {x + h, y + v}, {x + v, y + h}, {x + v, y - 2 * u}, {x + h, y - 2 * u - q},
                         {x, y - 2 * u - h}});
    DrawPolylineTurned(canvas, at, body, angleRad);
    // Keeps the bar across the tail visible when h shrinks to nothing.
    const int l = h > 2 ? h : 2;
    const QLine blades[] = {{x - v, y - u, x - v - 2 * u, y - 3 * u},
                            {x + v, y - u, x + v + 2 * u, y - 3 * u},
                            {x - v, y + q, x - v - 2 * u, y + 2 * u + q},
                            {x + v, y + q, x + v + 2 * u, y + 2 * u + q},
                            {x, y + u, x, y + 3 * u},
                            {x - l, y + 2 * u + q, x + l + 1, y + 2 * u + q}};
    // Lines are turned one at a time, since a single polyline would join the blades to each other.
    for (const QLine& line : blades) DrawPolylineTurned(canvas, at, QPolygon({line.p1(), line.p2()}), angleRad);
}

void DrawVesselLights(QPoint at, double headingDeg, QPainter* canvas, const std::array<Colour, 4>& lights,
                      const OverlayPalette& palette)
{
    if (canvas == nullptr) return;
    struct Polar {
        double radius, angle;
    };
    // Distance in pixels and angle from the heading. With y downward, -90 lies ahead and 90 astern
    // at heading 0, so the last light is 13 pixels behind `at`.
    static constexpr Polar kLightSlots[4] = {{7, -90}, {1, -90}, {5, 90}, {13, 90}};
    // The lights are plain filled rectangles. The canvas is left without a pen, so whoever draws
    // lines next has to set one.
    canvas->setPen(Qt::NoPen);
    for (size_t i = 0; i < lights.size(); ++i) {
        const double a = (headingDeg + kLightSlots[i].angle) * kDegToRad;
        const int x = at.x() + int(std::cos(a) * kLightSlots[i].radius + 0.5);
        const int y = at.y() + int(std::sin(a) * kLightSlots[i].radius + 0.5);
        // Precedes the test for an unlit slot, so the place of a light that is off is marked as
        // well.
        AddDirtyAround({x, y}, 4);
        // Zero means no light, and black therefore cannot be used as a light colour.
        if (lights[i] == 0) continue;
        if (lights[i] == palette.LITGN) {
            const QColor outline = ToQColor(palette.OUTLW);
            // Two crossed rectangles make a blob with cut corners. QRect includes both corner
            // points, so this backing is 8 pixels across and leaves a one-pixel rim around the
            // 6-pixel light.
            canvas->fillRect(QRect(QPoint(x - 2, y - 3), QPoint(x + 3, y + 4)), outline);
            canvas->fillRect(QRect(QPoint(x - 3, y - 2), QPoint(x + 4, y + 3)), outline);
        }
        const QColor light = ToQColor(lights[i]);
        canvas->fillRect(QRect(QPoint(x - 1, y - 2), QPoint(x + 2, y + 3)), light);
        canvas->fillRect(QRect(QPoint(x - 2, y - 1), QPoint(x + 3, y + 2)), light);
    }
    canvas->setBrush(Qt::NoBrush);
}

}  // namespace korvan::overlay
