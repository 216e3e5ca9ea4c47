#pragma once
// The drawing operations every overlay painter uses, so that labels have one look, one size
// rule and one placement rule: two text labels, the multi-line information box, the styled
// line, the leg label pair beside the middle of a leg and the row of chevrons. They draw on the
// canvas passed in and do not restore its pen, brush or font.
//
// Sizes that scale with the display are trunc(base x display size factor); label fonts are
// trunc(15 x factor) points. Main thread only.

#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

#include "overlay/OverlayFrame.h"

namespace korvan::overlay {

// One placed leg label: its text and the centre of the drawn text (client pixels).
struct infolabeltyp {
    QString text;
    int32_t x = 0;
    int32_t y = 0;
};
// The leg labels placed on the chart image since the last chart-layer pass, in drawing order.
extern std::vector<infolabeltyp> InfoLabelList;

// What the primitives read of the window besides the canvas.
struct PrimitiveContext {
    float displaySizeFactor = 1.0f;
    float chartRotation = 0.0f;  // degrees
    QRect chartArea;             // chart drawing area; inside when left <= x < right, top <= y < bottom
    Colour legLabelColour = 0;   // NINFO
    Colour infoTextColour = 0;   // SNDG2
    Colour windowTextColour = 0; // the scheme's window-text colour: the information box's outline
};

// The label font size: trunc(15 x display size factor) points.
int LabelFontPoints(float displaySizeFactor);
// The label font: bold "Arial Narrow" at LabelFontPoints, kept until the size changes.
const QFont& LabelFont(float displaySizeFactor);
// The same not bold.
const QFont& PlainLabelFont(float displaySizeFactor);

// Text in the label font at top-left (x, y) on a rounded box (none for clNone); the box ends 2
// pixels lower with the tall-box flag. The canvas is left with the label font. Returns the text
// width.
int DrawLabel(QPainter& canvas, const PrimitiveContext& context, int x, int y, Colour background, const QString& text,
              Colour textColour, bool tallBox);
// The same in "MS Sans Serif" 8 points, box from (x, y) to (x + w + 4, y + h).
int DrawSmallLabel(QPainter& canvas, int x, int y, Colour background, const QString& text, Colour textColour);
// Lines of `text` (separated by line breaks) left-aligned in a rounded box at (x, y). Returns the
// text rectangle, or an empty (all zero) one when nothing was drawn.
QRect DrawInfoBox(QPainter& canvas, const PrimitiveContext& context, int x, int y, Colour background, const QString& text);

// Line styles of DrawLine.
enum LineStyle : int { kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4 };
// A line of width 1..4; a styled line wider than one pixel is drawn as parallel one-pixel
// strokes. Nothing at all (the pen untouched) when start equals end.
void DrawLine(QPainter& canvas, Colour colour, int width, QPoint start, QPoint end, int style);

// Clips segment a-b to the chart area: an end outside is replaced by the segment's crossing
// with the area's edges (top, right, bottom, left for a; left, bottom, right, top for b). False
// when an end outside has no crossing.
bool ClipToChartArea(const QRect& area, QPoint& a, QPoint& b);

// The text pair beside the middle of a leg (course in degrees). Skipped (false) for a leg
// shorter than 200 pixels (|dx| + |dy|) unless forced, or one that does not reach the chart area.
// With `record` the placed texts go to InfoLabelList.
bool DrawCourseLabel(QPainter& canvas, const PrimitiveContext& context, const QString& first, QPoint end1, QPoint end2,
                     double courseDeg, const QString& second, bool force, bool record);

// `count` chevrons pointing along `courseRad`, the first with its apex at `apex`, each next one
// 8 pixels behind. Count 9 draws one chevron, not turned with the chart.
void DrawChevrons(QPainter& canvas, const PrimitiveContext& context, int count, QPoint apex, double courseRad);

}  // namespace korvan::overlay
