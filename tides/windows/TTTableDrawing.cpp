/*
 * Paints the table pages into a picture: framed day boxes, coloured hour cells and the lines that
 * close a day, at corners the caller gives. Every public drawing function passes a lambda to
 * Guarded, which sets the common font, pen and brush before it runs, so these functions don't lean
 * on one another's painter state. Rectangles exclude their right and bottom edges until Span turns
 * them into Qt's inclusive form. The finished pixmap reaches the screen through TablePaintBox,
 * which shares it by reference.
 */
#include "tides/windows/TTTableDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <exception>

#include "tides/windows/TTGraphPlot.h"

namespace korvan::tides::windows {

namespace {

// Rectangles as left, top, right and bottom, the right and bottom edges outside.
QRect Span(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

void Box(QPainter& p, int left, int top, int right, int bottom) { p.drawRect(Span(left, top, right, bottom)); }

// A rectangle with its border inside it, as the system draws a rectangle with a pen of that width.
void FramedBox(QPainter& p, const QRect& r, const QColor& fill, const QColor& line, int lineWidth)
{
    // The border is four solid strips painted without a pen, since a pen would add its own width
    // outside the rectangle. A call with Qt::transparent as the fill leaves the ground as it was
    // and paints only the border.
    p.fillRect(r, fill);
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    p.drawRect(QRect(r.left(), r.top(), r.width(), lineWidth));
    // QRect's bottom() is the last pixel inside, hence the + 1: for a box 126 high at top 0 and a
    // 2-pixel line, bottom() is 125 and the strip starts at 124.
    p.drawRect(QRect(r.left(), r.bottom() - lineWidth + 1, r.width(), lineWidth));
    p.drawRect(QRect(r.left(), r.top(), lineWidth, r.height()));
    p.drawRect(QRect(r.right() - lineWidth + 1, r.top(), lineWidth, r.height()));
}

void Outline(QPainter& p, int left, int top, int right, int bottom, const QColor& line)
{
    p.setPen(QPen(line, 1));
    p.setBrush(Qt::NoBrush);
    Box(p, left, top, right - 1, bottom - 1);  // a 1-pixel pen covers the right and bottom edges
}

void Fill(QPainter& p, int left, int top, int right, int bottom, const QColor& fill)
{
    p.fillRect(Span(left, top, right, bottom), fill);
}

void TextAt(QPainter& p, int left, int top, const std::string& text)
{
    // Qt places text by its baseline, so the ascent is added to make `top` the upper edge of the
    // text line.
    const QFontMetrics metrics(p.font());
    p.drawText(QPoint(left, top + metrics.ascent()), QString::fromStdString(text));
}

int TextWidth(QPainter& p, const std::string& text)
{
    return QFontMetrics(p.font()).horizontalAdvance(QString::fromStdString(text));
}

// Half the width is cut to a whole pixel: a text 61 wide centred on 70 starts at 70 - 30 = 40.
void Centred(QPainter& p, int centre, int top, const std::string& text) { TextAt(p, centre - TextWidth(p, text) / 2, top, text); }

void Ending(QPainter& p, int right, int top, const std::string& text) { TextAt(p, right - TextWidth(p, text), top, text); }

// Vertically centred on `centre`.
void Middle(QPainter& p, int left, int centre, const std::string& text)
{
    TextAt(p, left, centre - QFontMetrics(p.font()).height() / 2, text);
}

void Prepare(QPainter& p, const TablePageColours& colours)
{
    p.setFont(TideWindowFont());
    p.setPen(QPen(colours.windowText, 1));
    p.setBrush(Qt::NoBrush);
}

// Saves the caller's painter state, gives `draw` the common defaults and restores the state after
// it. The lambda runs before Guarded returns, so it may capture the caller's arguments by
// reference.
template <class Draw>
void Guarded(QPainter* canvas, const TablePageColours& colours, Draw draw)
{
    if (!canvas) return;
    try {
        canvas->save();
        Prepare(*canvas, colours);
        draw(*canvas);
        canvas->restore();
    } catch (const std::exception&) {
        // The next layout draws the picture anew.
    }
}

}  // namespace

void ClearPicture(QPainter* canvas, QSize picture, const TablePageColours& colours)
{
    Guarded(canvas, colours, [&](QPainter& p) { Fill(p, 0, 0, picture.width() + 1, picture.height() + 1, colours.face); });
}

void DrawHWLWDay(QPainter* canvas, int x, int y, const TTHWLWStrings& day, const TablePageColours& colours)
{
    Guarded(canvas, colours, [&](QPainter& p) {
        FramedBox(p, Span(x, y, x + 140, y + 126), colours.window, colours.windowText, 2);
        Fill(p, x + 1, y + 1, x + 139, y + 42, colours.table);
        Fill(p, x + 1, y + 1, x + 30, y + 125, colours.table);
        // The border again over the fills' edge pixels, as the 2-pixel frame stands on them.
        FramedBox(p, Span(x, y, x + 140, y + 126), Qt::transparent, colours.windowText, 2);
        // Neighbouring outlines share an edge: this one ends on pixel row y + 41, where the next
        // one begins, so the line between them stays one pixel thick.
        Outline(p, x, y + 20, x + 140, y + 42, colours.windowText);
        Outline(p, x, y + 41, x + 140, y + 84, colours.windowText);
        Outline(p, x + 29, y + 20, x + 85, y + 126, colours.windowText);
        p.setPen(colours.windowText);
        Centred(p, x + 70, y - 2, day.Date);
        Centred(p, x + 57, y + 19, "Time");
        Centred(p, x + 112, y + 19, "Height");
        Middle(p, x + 3, y + 61, "High");
        Middle(p, x + 3, y + 103, "Low");
        const struct {
            const std::string &time, &height;
            int top;
        } events[] = {{day.HighTime1, day.HighHeight1, y + 41},
                      {day.HighTime2, day.HighHeight2, y + 60},
                      {day.LowTime1, day.LowHeight1, y + 83},
                      {day.LowTime2, day.LowHeight2, y + 102}};
        for (const auto& e : events) {
            Centred(p, x + 57, e.top, e.time);
            Centred(p, x + 112, e.top, e.height);
        }
    });
}

void DrawEbbFloodDay(QPainter* canvas, int x, int y, const TTEbbFloodStrings& day, const TablePageColours& colours)
{
    Guarded(canvas, colours, [&](QPainter& p) {
        FramedBox(p, Span(x, y, x + 214, y + 147), colours.window, colours.windowText, 2);
        Fill(p, x + 1, y + 1, x + 213, y + 21, colours.table);
        Fill(p, x + 1, y + 42, x + 213, y + 63, colours.table);
        Fill(p, x + 1, y + 21, x + 40, y + 146, colours.table);
        FramedBox(p, Span(x, y, x + 214, y + 147), Qt::transparent, colours.windowText, 2);
        Outline(p, x, y + 20, x + 214, y + 42, colours.windowText);
        Outline(p, x, y + 41, x + 214, y + 63, colours.windowText);
        Outline(p, x, y + 20, x + 40, y + 147, colours.windowText);
        Outline(p, x + 98, y + 41, x + 156, y + 147, colours.windowText);
        p.setPen(colours.windowText);
        Centred(p, x + 107, y - 2, day.Date);
        Centred(p, x + 20, y + 19, "Slack");
        Centred(p, x + 20, y + 61, "Max.");
        Centred(p, x + 20, y + 82, "Ebb/");
        Centred(p, x + 20, y + 103, "Flood");
        Centred(p, x + 69, y + 40, "Time");
        Centred(p, x + 127, y + 40, "Rate");
        Centred(p, x + 185, y + 40, "Brg");
        // Slots stand 43 pixels apart, so four times centre on x + 62, 105, 148 and 191 within the
        // 214-pixel box.
        for (std::size_t i = 0; i < day.SlackTimes.size(); ++i) Centred(p, x + 62 + 43 * int(i), y + 19, day.SlackTimes[i]);
        // The times decide how many rows are drawn; a shorter rate or direction list leaves its
        // cells blank in the later rows. The first four tops are y + 61, 82, 103 and 124.
        for (std::size_t i = 0; i < day.MaxRateTimes.size(); ++i) {
            const int top = y + 61 + 21 * int(i);
            Centred(p, x + 69, top, day.MaxRateTimes[i]);
            if (i < day.MaxRates.size()) Centred(p, x + 127, top, day.MaxRates[i]);
            if (i < day.MaxRateDirections.size()) Centred(p, x + 185, top, day.MaxRateDirections[i]);
        }
    });
}

void DrawDayHeader(QPainter* canvas, int x, int y, const std::string& text, int cellWidth, const QColor& fill,
                   const TablePageColours& colours)
{
    Guarded(canvas, colours, [&](QPainter& p) {
        FramedBox(p, Span(x + 1, y, x + cellWidth + 1, y + 21), fill, colours.windowText, 2);
        // FramedBox leaves the painter with Qt::NoPen, and Qt draws no text without a pen, so the
        // pen must be set again before the title.
        p.setPen(colours.windowText);
        Centred(p, x + cellWidth / 2, y - 2, text);
    });
}

namespace {

void RowCell(QPainter& p, int x, int y, int cellWidth, const QColor& fill, const TablePageColours& colours)
{
    // The fill is 22 pixels high against a row step of 21, so it also covers the first pixel line
    // of the cell below. Cells therefore have to be drawn in layout order, or a row would paint
    // over the separator at y + 21.
    Fill(p, x, y, x + cellWidth + 1, y + 22, fill);
    p.setPen(QPen(colours.windowText, 1));
    p.drawLine(x, y, x, y + 21);
    p.drawLine(x + cellWidth, y, x + cellWidth, y + 21);
}

}  // namespace

void DrawHeightRow(QPainter* canvas, int x, int y, const std::string& left, const std::string& right, const QColor& fill,
                   const TablePageColours& colours)
{
    Guarded(canvas, colours, [&](QPainter& p) {
        RowCell(p, x, y, 100, fill, colours);
        TextAt(p, x + 3, y - 2, left);
        Ending(p, x + 97, y - 2, right);
    });
}

void DrawRateRow(QPainter* canvas, int x, int y, const std::string& left, const std::string& middle,
                 const std::string& right, const QColor& fill, const TablePageColours& colours)
{
    Guarded(canvas, colours, [&](QPainter& p) {
        RowCell(p, x, y, 130, fill, colours);
        TextAt(p, x + 3, y - 2, left);
        Ending(p, x + 90, y - 2, middle);
        Ending(p, x + 127, y - 2, right);
    });
}

void DrawDaySeparator(QPainter* canvas, int x, int y, int width, const TablePageColours& colours)
{
    Guarded(canvas, colours, [&](QPainter& p) { p.drawLine(x, y, x + width, y); });
}

// Holds a reference, so the pixmap must outlive this widget; a picture redrawn in place shows at
// the next repaint without being passed in again.
TablePaintBox::TablePaintBox(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void TablePaintBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace korvan::tides::windows
