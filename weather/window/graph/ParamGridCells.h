#pragma once
// Cells of a weather graph's parameter grid, drawn the same way by the weather window and the
// weather routing window: a row's series legends, drawn by the graph control, and a cell's
// check box; and the number format the graph keeps for a series.

#include <QRect>

#include <cstdint>
#include <optional>
#include <string>

#include "weather/TWGraphParam.h"

class QPainter;

namespace ce::weather {
class IWeatherGraph;
}

namespace korvan::vcl {
class StringGrid;
}

namespace korvan::weather {

// The legends of a row's series in its legend cell, shrunk by 5 pixels left and right and 2 at
// top and bottom. One series fills it (rain and snow, and cloud cover, a smaller middle part);
// with two or more the direction takes the 10 pixels at the left and the main series the rest
// from 15 pixels on; with `periods` the main series the upper half of that and the wave period
// the lower half. A switch row draws nothing.
void DrawRowLegends(ce::weather::IWeatherGraph& graph, QPainter& canvas, const TWGraphParam& row, const QRect& cell,
                    bool periods);

// A check box at the left of the cell, as the grid's style draws it, ticked or not; the x at
// which the cell's text starts.
int DrawCellCheckBox(const vcl::StringGrid& grid, QPainter& canvas, const QRect& cell, bool checked);

// The focus rectangle of the grid's style around a cell.
void DrawCellFocus(const vcl::StringGrid& grid, QPainter& canvas, const QRect& cell);

// The series' number format (series property 1, printf style); none when the graph has no
// text for it.
std::optional<std::string> SeriesNumberFormat(ce::weather::IWeatherGraph& graph, int32_t weatherClass, int32_t attribute);

}  // namespace korvan::weather
