#pragma once
// The drawing of the tide window's table pages into their picture: the day boxes of high and
// low waters or of slack waters and strongest streams, and the cells of the hourly heights or
// rates. Every text in the tide window's face; lines and texts in the window-text colour. The
// helpers draw nothing without a painter and let no exception out (a part-drawn picture is
// replaced at the next layout).

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <string>

#include "tides/TTData.h"

class QPainter;

namespace korvan::tides::windows {

// The system colours the pages are drawn in (the window's palette) and the window's table colour.
struct TablePageColours {
    QColor window;      // a box's or a row's ground
    QColor windowText;  // lines and texts
    QColor face;        // the picture behind the boxes
    QColor table;       // title rows, alternate days
};

void ClearPicture(QPainter* canvas, QSize picture, const TablePageColours& colours);
void DrawHWLWDay(QPainter* canvas, int x, int y, const TTHWLWStrings& day, const TablePageColours& colours);
void DrawEbbFloodDay(QPainter* canvas, int x, int y, const TTEbbFloodStrings& day, const TablePageColours& colours);
void DrawDayHeader(QPainter* canvas, int x, int y, const std::string& text, int cellWidth, const QColor& fill,
                   const TablePageColours& colours);
void DrawHeightRow(QPainter* canvas, int x, int y, const std::string& left, const std::string& right, const QColor& fill,
                   const TablePageColours& colours);
void DrawRateRow(QPainter* canvas, int x, int y, const std::string& left, const std::string& middle,
                 const std::string& right, const QColor& fill, const TablePageColours& colours);
void DrawDaySeparator(QPainter* canvas, int x, int y, int width, const TablePageColours& colours);

// A page's paint box: it copies the finished picture, never lays it out.
class TablePaintBox final : public QWidget {
public:
    explicit TablePaintBox(const QPixmap& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& picture_;
};

}  // namespace korvan::tides::windows
