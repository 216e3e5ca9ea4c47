/*
 * Works out where course and speed lead in the vector time and draws the way there with the
 * painter as a dashed line, or for a turning own ship as an arc written into the bitmap.
 * DrawSpeedVector turns the rate of turn into two bearings and a radius; DrawDashedArc walks the
 * circle and sends the points that fall in a dash through PlotBlock to SetBitmapPixel. The frame's
 * curvedVector carries over from pass to pass whether own ship's vector was last curved.
 */
#include "overlay/SpeedVector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPrimitives.h"

namespace korvan::overlay {

namespace {

constexpr double kDegToRad = M_PI / 180.0;
constexpr float kCurvedRateThreshold = 0.1f;  // degrees per minute
// Less than a full circle, so that wrapping the bearings keeps the turn's size: a turn of 370
// degrees would come out as an arc of 10.
constexpr double kMaxTurnDeg = 359.0;

Colour VectorColour(const OverlayFrame& frame, int kind, uint8_t aisSubtype)
{
    const OverlayPalette& p = frame.palette;
    if (kind < 0) return p.SHIPS;
    if (core::IniGlobals.ais_symbol_lights && frame.colourScheme != 0 && aisSubtype == kAisClassB) return p.NINFO;
    if (kind == kVectorStreamer) return p.UINFM;
    if (kind >= kVectorEmphasisedFrom) return p.DNGHL;
    return p.target;
}

double Wrap360Once(double deg)
{
    if (deg < 0) return deg + 360;
    if (deg >= 360) return deg - 360;
    return deg;
}

// The arc's own angle of a bearing: 0 points left on the screen and grows clockwise.
double ArcAngle(double bearing)
{
    const double phi = bearing + 90;
    return phi >= 360 ? phi - 360 : phi;
}

struct ArcPattern {
    double E, F, Q, G, W;
    bool ccw;
    // With F at or below E the range passes through 0: E 350 and F 20 take in both 355 and 10.
    bool InRange(double phi) const { return F > E ? (phi >= E && phi <= F) : (phi >= E || phi <= F); }
    bool InDash(double phi) const
    {
        // Q lies one gap before the arc's start, so the start itself measures G and opens a dash.
        const double d = Wrap360Once(ccw ? Q - phi : phi - Q);
        return std::fmod(d, W) >= G;
    }
};

void PlotBlock(QImage& bitmap, int bitsPerPixel, int px, int py, int thickness, Colour colour)
{
    const int from = thickness == 3 ? -1 : 0;
    const int to = thickness == 1 ? 0 : 1;
    for (int y = py + from; y <= py + to; ++y) {
        if (y < 0 || y >= bitmap.height()) continue;
        uint8_t* line = bitmap.scanLine(y);
        for (int x = px + from; x <= px + to; ++x)
            if (x >= 0 && x < bitmap.width()) SetBitmapPixel(bitsPerPixel, line, x, colour);
    }
}

}  // namespace

void SetBitmapPixel(int bitsPerPixel, uint8_t* scanLine, int x, Colour colour)
{
    if (scanLine == nullptr || (bitsPerPixel != 24 && bitsPerPixel != 32)) return;
    uint8_t* pixel = scanLine + x * (bitsPerPixel / 8);
    // Colour holds red in its lowest byte, so the bytes go out in reverse; the fourth byte of a
    // 32-bit pixel is left as it was.
    pixel[0] = uint8_t(colour >> 16);
    pixel[1] = uint8_t(colour >> 8);
    pixel[2] = uint8_t(colour);
}

void DrawDashedArc(QImage* bitmap, int x, int y, bool ccw, int thickness, Colour colour, double bearingA, double bearingB,
                   int radius)
{
    if (bitmap == nullptr || bitmap->isNull() || radius == 0) return;
    // 24-bit bitmaps hold blue, green, red in that order (QImage::Format_BGR888).
    const int bits = bitmap->format() == QImage::Format_BGR888 ? 24 : bitmap->depth() == 32 ? 32 : 0;
    if (bits == 0) return;
    ArcPattern arc{};
    arc.ccw = ccw;
    arc.E = ArcAngle(bearingB);
    arc.F = ArcAngle(bearingA);
    // Gap and period in degrees shrink as the radius grows, so their lengths along the arc stay
    // the same: about 14 and 55 pixels.
    arc.G = 80 * M_PI * M_PI / radius;
    arc.W = 320 * M_PI * M_PI / radius;
    arc.Q = ccw ? arc.F + arc.G : arc.E - arc.G;
    // Places the centre so that (x, y) is the arc's start: for a clockwise arc from bearing 270, b
    // is 180 and the centre lies one radius to the right.
    const double b = (ccw ? bearingA : bearingB) - 90;
    const QPoint c(int(x - radius * std::cos(b * kDegToRad)), int(y - radius * std::sin(b * kDegToRad)));

    auto plot = [&](int px, int py, double phi) {
        if (arc.InRange(phi) && arc.InDash(phi)) PlotBlock(*bitmap, bits, px, py, thickness, colour);
    };
    // A midpoint circle walk over one eighth of the circle, mirrored eight ways; the sign of
    // decision tells whether cy shrinks with the next cx.
    int cx = 0, cy = radius, decision = 1 - radius;
    while (cx <= cy) {
        const double o = std::atan2(double(cy), double(cx)) / kDegToRad;
        const std::array<std::pair<QPoint, double>, 8> points{{
            {{c.x() - cy, c.y() - cx}, 90 - o},  {{c.x() - cx, c.y() - cy}, o},
            {{c.x() + cx, c.y() - cy}, 180 - o}, {{c.x() + cy, c.y() - cx}, o + 90},
            {{c.x() + cy, c.y() + cx}, 270 - o}, {{c.x() + cx, c.y() + cy}, o + 180},
            {{c.x() - cx, c.y() + cy}, 360 - o}, {{c.x() - cy, c.y() + cx}, o + 270},
        }};
        // On the axes and on the diagonals pairs of the eight points coincide: each is plotted once.
        static constexpr std::array<size_t, 8> kAll{0, 1, 2, 3, 4, 5, 6, 7};
        static constexpr std::array<size_t, 4> kAxis{0, 1, 3, 5};
        static constexpr std::array<size_t, 4> kDiagonal{0, 2, 4, 6};
        const std::span<const size_t> step = cx == 0 ? std::span<const size_t>(kAxis)
                                             : cx == cy ? std::span<const size_t>(kDiagonal)
                                                        : std::span<const size_t>(kAll);
        // A step none of whose points lies on the bitmap is passed over, blocks reaching in included.
        if (std::ranges::any_of(step, [&](size_t i) { return bitmap->rect().contains(points[i].first); }))
            for (size_t i : step) plot(points[i].first.x(), points[i].first.y(), Wrap360Once(points[i].second));
        if (decision < 0) {
            decision += 2 * cx + 3;
        } else {
            decision += 2 * (cx - cy) + 5;
            --cy;
        }
        ++cx;
    }
}

void DrawSpeedVector(OverlayCanvas& on, const VectorOwnShip& own, int kind, uint8_t aisSubtype, const ce::GeoPoint& position,
                     double courseDeg, double speedKn, QPoint pan)
{
    OverlayFrame& frame = on.frame;
    const Colour colour = VectorColour(frame, kind, aisSubtype);
    // Without speed the end stays at the start; 12 knots for 6 minutes lead 1.2 nautical miles
    // ahead.
    ce::GeoPoint endGeo = position;
    if (speedKn > 0)
        ce::geo::DirPosComputation_f(position, endGeo, float(courseDeg * kDegToRad), float(own.vectorMinutes * speedKn / 60.0));
    QPoint start, end;
    on.view.GeoToScreen(position, start);
    on.view.GeoToScreen(endGeo, end);
    start += pan;
    end += pan;
    const int width = kind >= kVectorEmphasisedFrom ? kind - 18 : 3;

    const bool ownShip = kind < 0;
    float* rate = own.rateOfTurn;
    if (ownShip && core::SettingsBlock.curved_vector && rate != nullptr && std::fabs(*rate) > kCurvedRateThreshold) {
        // The caller's rate is halved only when the vector turns curved; without the flag it would
        // be halved again on every curved pass.
        if (!frame.curvedVector) *rate /= 2;
        frame.curvedVector = true;
        const double turn = std::clamp(double(own.vectorMinutes) * *rate, -kMaxTurnDeg, kMaxTurnDeg);
        // Distance per minute over turn per minute in radians: 12 knots, 100 pixels per mile and
        // 10 degrees give 20 / 0.1745, cut to 114.
        const int radius = int(std::fabs((own.speedOverGround / 60.0) * frame.pixelsPerNm / (*rate * kDegToRad)));
        const double h = own.displayHeading;
        // Bearings are seen from the turn's centre, which lies abeam: heading 0 turning right by
        // 60 degrees puts the ship at B = 270 and the arc's end at A = 330.
        const double a = Wrap360Once(*rate > 0 ? h - 90 + turn : h + 90);
        const double b = Wrap360Once(*rate > 0 ? h - 90 : h + 90 + turn);
        DrawDashedArc(&on.bitmap, start.x(), start.y(), *rate < 0, 2, colour, a, b, radius);
        QPen pen = on.canvas.pen();
        pen.setStyle(Qt::SolidLine);
        on.canvas.setPen(pen);
        const int half = 2 * std::max(std::abs(end.x() - start.x()), std::abs(end.y() - start.y()));
        AddDirtyAround(start, half);
    } else {
        if (ownShip) frame.curvedVector = false;
        DrawLine(on.canvas, colour, width, start, end, kDash);
        AddDirtyAround(end, 10);
    }
    if (!ownShip && core::IniGlobals.targets_show_relcrs) {
        QFont font = on.canvas.font();
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        on.canvas.setFont(font);
        on.canvas.setPen(ToQColor(colour));
        // drawText takes the baseline, so the ascent is added to put the letter below the vector's
        // end.
        on.canvas.drawText(QPoint(end.x() + 2, end.y() + 2 + QFontMetrics(font).ascent()), QStringLiteral("R"));
    }
}

}  // namespace korvan::overlay
