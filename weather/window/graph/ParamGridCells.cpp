/*
 * Paints the legend, check box and focus parts of a parameter grid's cells and reads a series'
 * number format from the graph. The functions keep no state and work from the grid, painter, graph
 * and rectangle handed in. DrawRowLegends works out the rectangles and leaves the drawing to the
 * graph, while the check box and the focus frame go through the grid's QStyle. DrawCellCheckBox
 * returns where the text begins, so it has to run before the cell's text is drawn.
 */
#include "weather/window/graph/ParamGridCells.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Com.h"

namespace korvan::weather {

void DrawRowLegends(ce::weather::IWeatherGraph& graph, QPainter& canvas, const TWGraphParam& row, const QRect& cell,
                    bool periods)
{
    const QRect r = cell.adjusted(5, 2, -5, -2);
    if (row.CurveCount == 1) {
        QRect at = r;
        // The 2 added at the bottom takes back the shrink above, so this sample reaches the cell's
        // lower edge.
        if (row.Class1 == 6) at = r.adjusted(13, 4, -13, 2);
        if (row.Class1 == 12) at = r.adjusted(9, 3, -9, -3);
        graph.DrawLegend(row.Class1, row.Attribute1, at, canvas);
        return;
    }
    if (row.CurveCount < 2) return;
    QRect main = r, direction = r;
    main.setLeft(r.left() + 15);
    direction.setRight(r.left() + 10);
    if (row.CurveCount == 3 && periods) {
        // Both halves include this pixel row: top 2 and bottom 18 give 10, so they run from 2 to
        // 10 and from 10 to 18.
        const int middle = main.bottom() - (main.bottom() - main.top()) / 2;
        graph.DrawLegend(row.Class1, row.Attribute1, QRect(QPoint(main.left(), main.top()), QPoint(main.right(), middle)), canvas);
        graph.DrawLegend(row.Class3, row.Attribute3, QRect(QPoint(main.left(), middle), QPoint(main.right(), main.bottom())), canvas);
    } else {
        graph.DrawLegend(row.Class1, row.Attribute1, main, canvas);
    }
    graph.DrawLegend(row.Class2, row.Attribute2, direction, canvas);
}

int DrawCellCheckBox(const vcl::StringGrid& grid, QPainter& canvas, const QRect& cell, bool checked)
{
    const QStyle* style = grid.style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth), h = style->pixelMetric(QStyle::PM_IndicatorHeight);
    QStyleOptionButton box;
    box.initFrom(&grid);
    box.rect = QRect(cell.left() + 2, cell.top() + cell.height() / 2 - h / 2 - 2, w, h);
    // Assigned rather than added, so flags that initFrom took from the grid widget, such as focus
    // or hover, do not show on the box.
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &canvas, &grid);
    // QRect's right edge is inclusive: a 13 pixel box in a cell starting at 0 covers 2 to 14, and
    // the text starts at 17.
    return box.rect.right() + 3;
}

void DrawCellFocus(const vcl::StringGrid& grid, QPainter& canvas, const QRect& cell)
{
    QStyleOptionFocusRect focus;
    focus.initFrom(&grid);
    focus.rect = cell;
    grid.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &canvas, &grid);
}

std::optional<std::string> SeriesNumberFormat(ce::weather::IWeatherGraph& graph, int32_t weatherClass, int32_t attribute)
{
    win::Variant format;
    if (graph.get_TimeSeriesProperty(weatherClass, attribute, 1, format) < 0) return std::nullopt;
    const std::string* text = format.Get<std::string>();
    if (!text || text->empty()) return std::nullopt;
    return *text;
}

}  // namespace korvan::weather
