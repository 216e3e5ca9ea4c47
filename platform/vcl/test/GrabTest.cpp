// A small window grabbed to PNG offscreen: a panel with a caption and a string grid.
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

namespace korvan::vcl {
namespace {

TEST(Grab, PanelWithGridRendersOffscreenToPng) {
    test::TempProgramFolder folder;
    Panel panel;
    panel.resize(200, 160);
    panel.SetColor(QColor(0x20, 0x40, 0x80));
    panel.SetBevelOuter(Bevel::Raised);
    panel.SetBevelInner(Bevel::Lowered);
    panel.SetBorderWidth(2);
    panel.SetCaption("Alarms");
    auto* grid = new StringGrid(&panel);
    grid->SetColCount(2);
    grid->SetRowCount(3);
    grid->SetDefaultColWidth(60);
    grid->SetDefaultRowHeight(20);
    grid->SetScrollBars(GridScrollBars::None);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setGeometry(10, 90, 122, 63);
    grid->SetCells(0, 0, "No.");
    panel.show();

    const std::filesystem::path file = folder / "panel.png";
    ASSERT_TRUE(panel.grab().save(QString::fromStdString(file.string()), "PNG"));
    const QImage img(QString::fromStdString(file.string()));
    ASSERT_EQ(img.size(), QSize(200, 160));

    const QPalette pal = QApplication::palette();
    // raised outer bevel: light top-left, shadow bottom-right
    auto rgb = [&](int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; };
    auto role = [&](QPalette::ColorRole r) { return pal.color(r).rgb() & 0xFFFFFFu; };
    EXPECT_EQ(rgb(0, 0), role(QPalette::Light));
    EXPECT_EQ(rgb(199, 159), role(QPalette::Mid));
    // 2-pixel border in the face colour, then the lowered inner bevel: shadow top-left
    EXPECT_EQ(rgb(2, 50), 0x204080u);
    EXPECT_EQ(rgb(3, 50), role(QPalette::Mid));
    EXPECT_EQ(rgb(196, 50), role(QPalette::Light));
    // the grid: fixed cell (0, 0) in the button face, cell (1, 1) (current) highlighted,
    // cell (1, 2) in the base colour
    EXPECT_EQ(rgb(10 + 50, 90 + 15), grid->FixedCellColor().rgb() & 0xFFFFFFu);
    EXPECT_EQ(rgb(10 + 61 + 30, 90 + 21 + 10), role(QPalette::Highlight));
    EXPECT_EQ(rgb(10 + 61 + 30, 90 + 42 + 10), grid->CellColor().rgb() & 0xFFFFFFu);
    // the caption drew something other than the face in the middle row
    bool ink = false;
    for (int x = 60; x < 140 && !ink; ++x)
        for (int y = 72; y < 88 && !ink; ++y) ink = rgb(x, y) != 0x204080u;
    EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace korvan::vcl
