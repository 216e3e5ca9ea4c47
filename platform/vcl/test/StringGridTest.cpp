#include "platform/vcl/StringGrid.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include <map>
#include <set>
#include <utility>

namespace korvan::vcl {
namespace {

// The legend window's grid: 2 columns of 123 and 233, 18 rows of 24, first column fixed.
struct LegendGrid : StringGrid {
    LegendGrid() {
        SetColCount(2);
        SetRowCount(18);
        SetFixedRows(0);
        SetFixedCols(1);
        SetDefaultRowHeight(24);
        SetColWidths(0, 123);
        SetColWidths(1, 233);
        SetScrollBars(GridScrollBars::None);
        setFixedSize(360, 300);
    }
};

TEST(StringGrid, CellsAreColumnFirst) {
    LegendGrid g;
    g.SetCells(1, 5, "Depth");
    EXPECT_EQ(g.Cells(1, 5), "Depth");
    EXPECT_EQ(g.Cells(5, 1), "");
    EXPECT_EQ(g.item(5, 1)->text(), "Depth");  // Qt's own order is row first
    g.SetCells(2, 0, "outside");               // ignored
    EXPECT_EQ(g.Cells(2, 0), "");
    EXPECT_EQ(g.Rows(5), (QStringList{"", "Depth"}));
}

TEST(StringGrid, SettingAColumnsTextReplacesTheWholeColumn) {
    StringGrid g;
    g.SetColCount(2);
    g.SetRowCount(4);
    for (int r = 0; r < 4; ++r) g.SetCells(0, r, QString("old %1").arg(r));
    g.SetColText(0, {"INT-1"});
    EXPECT_EQ(g.Cols(0), (QStringList{"INT-1", "", "", ""}));
    g.SetCells(1, 2, "x");
    g.SetRowText(2, {"a"});
    EXPECT_EQ(g.Rows(2), (QStringList{"a", ""}));
}

TEST(StringGrid, CellGeometryKeepsWidthsAndPutsTheGridLineOutside) {
    LegendGrid g;
    g.show();
    EXPECT_EQ(g.ColWidths(1), 233);
    EXPECT_EQ(g.CellRect(0, 0), QRect(0, 0, 123, 24));
    EXPECT_EQ(g.CellRect(1, 2), QRect(124, 50, 233, 24));
    int col = 0, row = 0;
    EXPECT_TRUE(g.MouseToCell({130, 60}, col, row));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(1, 2));
    EXPECT_FALSE(g.MouseToCell({359, 60}, col, row));  // right of the last column
    EXPECT_EQ(col, -1);
    g.SetGridLines(false);
    EXPECT_EQ(g.ColWidths(1), 233);
    EXPECT_EQ(g.CellRect(1, 2), QRect(123, 48, 233, 24));
}

TEST(StringGrid, FixedCellsAndRefusedCellsAreNeverSelected) {
    LegendGrid g;
    g.show();
    EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(1, 0));  // first non-fixed cell
    std::set<std::pair<int, int>> asked;
    g.OnSelectCell = [&](int c, int r, bool& can) {
        asked.insert({c, r});
        if (r == 3) can = false;
    };
    EXPECT_FALSE(g.FocusCell(0, 4));  // fixed column: not even asked
    EXPECT_FALSE(g.FocusCell(1, 3));
    EXPECT_TRUE(g.FocusCell(1, 2));
    EXPECT_EQ(g.Row(), 2);

    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 3).center());
    EXPECT_EQ(g.Row(), 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(0, 6).center());
    EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(1, 2));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 6).center());
    EXPECT_EQ(g.Row(), 6);

    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Left);  // into the fixed column: stays
    EXPECT_EQ(g.Col(), 1);
    g.FocusCell(1, 4);
    QTest::keyClick(&g, Qt::Key_Up);    // row 3 is refused
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(asked.count({0, 4}), 0u);
    EXPECT_EQ(asked.count({1, 3}), 1u);
}

TEST(StringGrid, MouseDownReportsAfterTheCellMoved) {
    LegendGrid g;
    g.show();
    int rowSeen = -1;
    QPoint at;
    QObject::connect(&g, &StringGrid::MouseDown, [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        rowSeen = g.Row();
        at = {x, y};
    });
    const QPoint p = g.CellRect(1, 5).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(rowSeen, 5);
    EXPECT_EQ(at, p);
}

TEST(StringGrid, DrawCellGetsCellRectAndStateAfterDefaultDrawing) {
    LegendGrid g;
    g.SetCells(1, 1, "Text");
    g.FocusCell(1, 1);
    g.show();
    std::map<std::pair<int, int>, std::pair<QRect, GridDrawState>> drawn;
    g.OnDrawCell = [&](QPainter& canvas, int c, int r, const QRect& rect, GridDrawState s) {
        drawn[{c, r}] = {rect, s};
        // the legend's outline one pixel outside the cell
        canvas.setPen(QColor(0x90, 0x90, 0x90));
        canvas.drawRect(rect.adjusted(-1, -1, 0, 0));
    };
    const QImage shot = g.grab().toImage();
    auto cell = [&](int c, int r) { return drawn.at(std::make_pair(c, r)); };
    ASSERT_EQ(drawn.count(std::make_pair(0, 2)), 1u);
    EXPECT_EQ(cell(0, 2).first, QRect(0, 50, 123, 24));
    EXPECT_TRUE(cell(0, 2).second.fixed);
    EXPECT_TRUE(cell(1, 1).second.selected);
    EXPECT_FALSE(cell(1, 2).second.selected);
    // fixed cells in the button face, others in the base colour, outline over the line
    const QPoint origin = g.viewport()->mapTo(&g, QPoint(0, 0));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(60, 60)), g.FixedCellColor());
    EXPECT_EQ(shot.pixelColor(origin + QPoint(300, 60)), g.CellColor());
    EXPECT_EQ(shot.pixelColor(origin + QPoint(123, 60)), QColor(0x90, 0x90, 0x90));
}

// A list with a heading row and a vertical scroll bar: the heading stays while rows scroll.
TEST(StringGrid, FixedRowStaysAtTheTopWhileRowsScroll) {
    StringGrid g;
    g.SetColCount(2);
    g.SetRowCount(30);
    g.SetFixedCols(0);
    g.SetFixedRows(1);
    g.SetDefaultRowHeight(20);
    g.SetColWidths(0, 73);
    g.SetColWidths(1, 233);
    g.SetScrollBars(GridScrollBars::Vertical);
    g.setFixedSize(330, 150);
    g.SetCells(0, 0, "Symbol");
    for (int r = 1; r < 30; ++r) g.SetCells(0, r, QString::number(r));
    g.show();
    QPoint heading;
    QObject::connect(&g, &StringGrid::MouseDown, [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        heading = {x, y};
    });

    EXPECT_EQ(g.TopRow(), 1);
    g.SetTopRow(10);
    EXPECT_EQ(g.TopRow(), 10);
    EXPECT_EQ(g.CellRect(0, 0), QRect(0, 0, 73, 20));
    EXPECT_EQ(g.CellRect(1, 10).top(), 21);  // right below the heading
    int col = -1, row = -1;
    ASSERT_TRUE(g.MouseToCell({10, 5}, col, row));
    EXPECT_EQ(row, 0);
    ASSERT_TRUE(g.MouseToCell({10, 25}, col, row));
    EXPECT_EQ(row, 10);

    // the heading is painted at the top, in the fixed colour
    const QImage shot = g.grab().toImage();
    const QPoint origin = g.viewport()->mapTo(&g, QPoint(0, 0));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(60, 10)), g.FixedCellColor());
    EXPECT_EQ(shot.pixelColor(origin + QPoint(60, 30)), g.CellColor());

    // a click on the heading reports but selects nothing
    const int rowBefore = g.Row();
    QTest::mouseClick(g.findChild<QTableView*>()->viewport(), Qt::LeftButton, {}, QPoint(100, 8));
    EXPECT_EQ(heading, QPoint(100, 8));
    EXPECT_EQ(g.Row(), rowBefore);

    // moving the current cell above the top row scrolls it into view below the heading
    g.FocusCell(0, 20);
    g.FocusCell(0, 5);
    EXPECT_EQ(g.TopRow(), 5);
}

}  // namespace
}  // namespace korvan::vcl
