#pragma once
// Check boxes in string grid cells, kept in the cell's 32-bit object word: the low 16 bits are
// non-zero when the cell has a check box, bits 16 to 23 hold its checked state. Shared by the
// weather window's parameter grid and the weather routing window.

#include <cstdint>

namespace korvan::vcl {
class StringGrid;
}

namespace korvan::weather {

bool IsGridCellCheckable(const vcl::StringGrid& grid, int col, int row);
bool IsGridCellChecked(const vcl::StringGrid& grid, int col, int row);
void SetGridCellChecked(vcl::StringGrid& grid, int col, int row, uint8_t checked);
void SetGridCellCheckBox(vcl::StringGrid& grid, int col, int row, uint8_t checkable, uint8_t checked);
// The cell's tick turned over and the grid repainted; the new tick.
bool ToggleGridCellChecked(vcl::StringGrid& grid, int col, int row);
// The cell under a point of the grid's client area; true when the point lies inside that cell.
bool GridCellAtPoint(const vcl::StringGrid& grid, int x, int y, int& col, int& row);

}  // namespace korvan::weather
