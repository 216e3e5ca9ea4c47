// Check boxes in string grid cells.

#include "weather/window/graph/GridCheckBoxes.h"

#include "platform/vcl/StringGrid.h"

namespace korvan::weather {

bool IsGridCellCheckable(const vcl::StringGrid& grid, int col, int row) { return (grid.Objects(col, row) & 0xFFFFu) != 0; }

bool IsGridCellChecked(const vcl::StringGrid& grid, int col, int row) { return grid.Objects(col, row) > 0xFFFFu; }

void SetGridCellChecked(vcl::StringGrid& grid, int col, int row, uint8_t checked)
{
    // Reading the word back keeps the check box half while the state half is replaced: a cell
    // holding 1 becomes 0x10001 when checked and 1 again when unchecked.
    grid.SetObjects(col, row, (uint32_t(checked) << 16) | (grid.Objects(col, row) & 0xFFFFu));
}

void SetGridCellCheckBox(vcl::StringGrid& grid, int col, int row, uint8_t checkable, uint8_t checked)
{
    // This write clears the old state bits and must come first, since SetGridCellChecked keeps
    // just the low half of the word it finds.
    grid.SetObjects(col, row, checkable);
    SetGridCellChecked(grid, col, row, checked);
}

bool ToggleGridCellChecked(vcl::StringGrid& grid, int col, int row)
{
    const bool checked = !IsGridCellChecked(grid, col, row);
    SetGridCellChecked(grid, col, row, checked ? 1 : 0);
    grid.viewport()->update();
    return checked;
}

bool GridCellAtPoint(const vcl::StringGrid& grid, int x, int y, int& col, int& row)
{
    if (!grid.MouseToCell(QPoint(x, y), col, row)) return false;
    // A point that was given a cell still has to lie inside that cell's rectangle.
    return grid.CellRect(col, row).contains(x, y);
}

}  // namespace korvan::weather
