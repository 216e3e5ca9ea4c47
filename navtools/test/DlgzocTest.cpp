/*
 * Drives the zones of confidence dialog against a stand-alone main window whose measurements the
 * tests set. The fixture shows the dialog for each test; the tests then resize it, click cells and
 * read back the grid, the note panel and the frame. A note that is open swallows the next click,
 * so the tests close each note before they open another.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "core/colours/ColourScheme.h"
#include "navtools/Dlgzoc.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"

using namespace korvan::navtools;

namespace {

// Supplies the measurements the dialog asks for through ZocDlgWindow. The fields can be changed
// between two shows; with the zeros they start with, the table gets the full 1280 pixels.
struct MainWindow final : ZocDlgWindow {
    QRect main{0, 0, 1280, 1024};
    int toolBar = 0, mainPanel = 0, legend = 0;
    QRect MainWindowRect() const override { return main; }
    int SideToolBarWidth() const override { return toolBar; }
    int MainPanelWidth() const override { return mainPanel; }
    int LegendWidth() const override { return legend; }
};

// Showing in the constructor body means both members are ready by then.
class ZocDlgTest : public ::testing::Test {
protected:
    ZocDlgTest() { dlg.show(); }
    ~ZocDlgTest() override { dlg.hide(); }

    // Calls the grid's mouse handler directly with the centre of the cell, so no real mouse event
    // is involved. The column comes first, as in Cells and CellRect.
    void Click(int col, int row) { dlg.sgZocMouseDown(dlg.sgZoc->CellRect(col, row).center()); }

    // Declared before the dialog, which is given its address: members are built in this order and
    // destroyed in reverse, so the main window outlives the dialog.
    MainWindow main;
    TZocDlg dlg{&main};
};

TEST_F(ZocDlgTest, ShowsTheTableAlongTheMainWindowsBottomBesideItsPanels)
{
    EXPECT_EQ(dlg.windowTitle(), "Zones Of Confidence");
    EXPECT_EQ(dlg.sgZoc->Cells(0, 0), "ZOC");
    EXPECT_EQ(dlg.sgZoc->Cells(3, 0), "Seafloor Coverage");
    EXPECT_EQ(dlg.sgZoc->Cells(4, 0), "Typical Survey Characteristics");
    // The column is compared from row 0, so the heading comes before the six categories.
    const QStringList categories{"ZOC", "A1", "A2", "B", "C", "D", "U"};
    EXPECT_EQ(dlg.sgZoc->Cols(0), categories);
    EXPECT_EQ(dlg.sgZoc->Cells(1, 1), QString::fromUtf8("±5m + 5% depth"));
    EXPECT_EQ(dlg.sgZoc->Cells(2, 4), "= 2.00 + 5%d");
    EXPECT_EQ(dlg.sgZoc->Cells(1, 5), "worse than ZOC C\n");
    EXPECT_EQ(dlg.sgZoc->Cells(3, 6), "Unassessed");
    for (int row = 1; row < kZocRows; ++row)
        EXPECT_TRUE(dlg.sgZoc->Cells(4, row).endsWith('\n')) << "survey characteristics of row " << row;
    EXPECT_EQ(dlg.frameGeometry().width(), 1280);
    // QRect::bottom() is top + height - 1, so a main window 1024 high ends at 1023.
    EXPECT_EQ(dlg.frameGeometry().bottom(), 1023);
    EXPECT_EQ(dlg.frameGeometry().left(), 0);
    for (int row = 0; row < kZocRows; ++row) EXPECT_GE(dlg.sgZoc->RowHeights(row), dlg.sgZoc->DefaultRowHeight()) << row;
    // Row 1 holds long texts and row 6 short ones such as Unassessed, so row 1 must have grown.
    EXPECT_GT(dlg.sgZoc->RowHeights(1), dlg.sgZoc->RowHeights(6)) << "the long texts wrap";

    // The side tool bar, the main panel and the legend take their widths off the table.
    dlg.hide();
    // Set while the dialog is hidden, and expected to take effect at the next show.
    main.toolBar = 60;
    main.mainPanel = 300;
    main.legend = 362;
    dlg.show();
    EXPECT_EQ(dlg.frameGeometry().left(), 60);
    // This leaves 558 pixels. Only the tool bar moves the left edge, to 60; the panel and the
    // legend shorten the table at its right.
    EXPECT_EQ(dlg.frameGeometry().width(), 1280 - 60 - 300 - 362);
    EXPECT_EQ(dlg.frameGeometry().bottom(), 1023);
    EXPECT_EQ(dlg.ButtonClose->width(), dlg.width() - 8);
}

TEST_F(ZocDlgTest, OneWideColumnKeepsItsWidthByTheWindowsWidth)
{
    // The widths sit in pairs on both sides of each switch: column 3 is fixed at 400 from 1090,
    // column 4 at 420 from 877, column 3 at 185 from 651, column 4 at 192 from 576, and column 3
    // at 115 at 575.
    const struct {
        int windowWidth, fixedColumn, fixedWidth;
    } cases[] = {{1090, 3, 400}, {1089, 4, 420}, {877, 4, 420}, {876, 3, 185},
                 {651, 3, 185},  {650, 4, 192},  {576, 4, 192}, {575, 3, 115}};
    // Asked of the style, since the width of a scroll bar differs between styles.
    const int scrollBar = dlg.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, dlg.sgZoc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowWidth);
        dlg.resize(c.windowWidth, dlg.height());
        EXPECT_EQ(dlg.sgZoc->ColWidths(c.fixedColumn), c.fixedWidth);
        const int other = c.fixedColumn == 3 ? 4 : 3;
        // The other wide column takes what is left: 240 is the sum of the first three columns, 40
        // + 100 + 100.
        EXPECT_EQ(dlg.sgZoc->ColWidths(other), dlg.sgZoc->width() - c.fixedWidth - 240 - 6 - scrollBar);
        EXPECT_EQ(dlg.sgZoc->ColWidths(0), 40);
        EXPECT_EQ(dlg.sgZoc->ColWidths(1), 100);
        EXPECT_EQ(dlg.sgZoc->ColWidths(2), 100);
    }
}

TEST_F(ZocDlgTest, HeadingsAndCellsOpenTheirNotes)
{
    const struct {
        int col, row;
        ZocNote note;
        const char* opensWith;
    } cases[] = {
        {0, 0, ZocNote::Zoc, "ZOC:\n"},
        {1, 0, ZocNote::PositionAccuracy, "Position Accuracy:"},
        {2, 0, ZocNote::DepthAccuracy, "Depth Accuracy:"},
        {4, 0, ZocNote::TypicalSurvey, "Typical Survey Characteristics:"},
        {2, 1, ZocNote::DepthExampleA1, "ZOC A1:"},
        {2, 2, ZocNote::DepthExampleA2, "ZOC A2:"},
        {2, 3, ZocNote::DepthExampleB, "ZOC B:"},
        {2, 4, ZocNote::DepthExampleC, "ZOC C:"},
        {3, 1, ZocNote::SignificantFeatures, "Significant seafloor features:"},
        {3, 2, ZocNote::SignificantFeatures, "Significant seafloor features:"},
        {4, 1, ZocNote::ControlledSurveys, "Controlled, systematic surveys:"},
        {4, 2, ZocNote::ControlledSurveysAndEchosounder, "Controlled, systematic surveys:"},
        {4, 3, ZocNote::ControlledSurveysAndEchosounder, "Controlled, systematic surveys:"},
        // Cells that open nothing: the coverage heading, the categories, rows 5 and 6.
        {3, 0, ZocNote::None, ""}, {0, 2, ZocNote::None, ""}, {1, 3, ZocNote::None, ""},
        {4, 4, ZocNote::None, ""}, {0, 5, ZocNote::None, ""}, {2, 5, ZocNote::None, ""},
        {4, 5, ZocNote::None, ""}, {1, 6, ZocNote::None, ""}, {3, 6, ZocNote::None, ""},
    };
    // Each round must end with no note showing, because a click while one is open closes it and
    // opens nothing. Cells without a note need no second click.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.col << "," << c.row);
        Click(c.col, c.row);
        EXPECT_EQ(dlg.ShownNote(), c.note);
        EXPECT_EQ(dlg.PanelInfo->isVisible(), c.note != ZocNote::None);
        if (c.note == ZocNote::None) continue;
        EXPECT_TRUE(dlg.MemoInfo->toPlainText().startsWith(c.opensWith)) << dlg.MemoInfo->toPlainText().toStdString();
        Click(c.col, c.row);  // any click only closes the note
        EXPECT_FALSE(dlg.PanelInfo->isVisible());
        EXPECT_EQ(dlg.ShownNote(), ZocNote::None);
    }
    // The two notes on controlled surveys begin with the same words, so the opening checked above
    // can't tell their texts apart; this looks for the part that only the longer one should have.
    Click(4, 2);
    EXPECT_TRUE(dlg.MemoInfo->toPlainText().contains("Modern survey echosounder:")) << "the echosounder follows";
}

TEST_F(ZocDlgTest, DepthAccuracyExamplesFollowTheRule)
{
    // The figures are a fixed part plus a share of the depth: 0.5 m + 1% for A1, 1 m + 2% for B
    // and 2 m + 5% for C. At 30 m that gives 0.8, 1.6 and 3.5 m.
    EXPECT_EQ(ZocNoteText(ZocNote::DepthExampleA1),
              "ZOC A1:\nDepth\t(Accuracy)\n10 m\t(± 0.6 m)\n30 m\t(± 0.8 m)\n100 m\t(± 1.5 m)\n1000 m\t(± 10.5 m)\n");
    EXPECT_EQ(ZocNoteText(ZocNote::DepthExampleB),
              "ZOC B:\nDepth\t(Accuracy)\n10 m\t(± 1.2 m)\n30 m\t(± 1.6 m)\n100 m\t(± 3.0 m)\n1000 m\t(± 21.0 m)\n");
    EXPECT_EQ(ZocNoteText(ZocNote::DepthExampleC),
              "ZOC C:\nDepth\t(Accuracy)\n10 m\t(± 2.5 m)\n30 m\t(± 3.5 m)\n100 m\t(± 7.0 m)\n1000 m\t(± 52.0 m)\n");

    // An example opens small beside the accuracy column; the long ZOC note covers the table.
    dlg.resize(708, 356);  // as designed
    // Read after the resize, as the note positions below are measured from the grid's place in the
    // resized dialog.
    const QRect grid = dlg.sgZoc->geometry();
    Click(2, 1);
    EXPECT_EQ(dlg.PanelInfo->geometry().left(), grid.left() + 210);
    EXPECT_EQ(dlg.PanelInfo->geometry().top(), grid.top() + 40);
    EXPECT_EQ(dlg.PanelInfo->width(), 150);
    EXPECT_EQ(dlg.MemoInfo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The first click on the heading only closes the depth example; the second opens the ZOC note.
    Click(0, 0);
    EXPECT_FALSE(dlg.PanelInfo->isVisible());
    Click(0, 0);
    EXPECT_EQ(dlg.PanelInfo->geometry(), grid);
    EXPECT_EQ(dlg.MemoInfo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // A text edit gets its mouse events through its viewport, so the click is sent there and not
    // to the edit itself.
    QTest::mouseClick(dlg.MemoInfo->viewport(), Qt::LeftButton);  // a click on the note hides it
    EXPECT_FALSE(dlg.PanelInfo->isVisible());
}

TEST_F(ZocDlgTest, EscapeAndCloseShutTheNoteFirstThenTheWindow)
{
    // The plus sign turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not share one list.
    for (auto shut : {+[](TZocDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); },
                      +[](TZocDlg& d) { d.ButtonClose->click(); }}) {
        // The round before ended with the window hidden, so it is shown again.
        dlg.show();
        Click(1, 0);
        ASSERT_TRUE(dlg.PanelInfo->isVisible());
        shut(dlg);
        EXPECT_FALSE(dlg.PanelInfo->isVisible());
        EXPECT_TRUE(dlg.isVisible());
        shut(dlg);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(ZocDlgTest, GrabbedAtDayAndNight)
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    korvan::core::SourceColours night;
    night.background = 0x080808;
    night.text = 0x405050;
    const struct {
        const char* name;
        int scheme;
        korvan::core::SourceColours source;
    } looks[] = {{"day", korvan::core::kSchemeDay, {}}, {"night", korvan::core::kSchemeNight, night}};
    dlg.resize(1100, dlg.height());
    for (const auto& look : looks) {
        korvan::core::ApplyColourScheme(look.scheme, korvan::core::kPresS52, look.source);
        // Lets events queued by the change of colours be handled before the picture is taken.
        QApplication::processEvents();
        for (bool note : {false, true}) {
            if (note) Click(2, 1);
            const QImage image = dlg.grab().toImage();
            EXPECT_FALSE(image.isNull());
            image.save(QString::fromStdString(
                (folder / (std::string("zoc-") + look.name + (note ? "-note" : "") + ".png")).string()));
            // Closes the note again, so the next look starts with the bare table.
            if (note) Click(2, 1);
        }
    }
    // The scheme is set without naming a window, so it would outlast this dialog; day is put back
    // for the tests that follow.
    korvan::core::ApplyColourScheme(korvan::core::kSchemeDay, korvan::core::kPresS52, korvan::core::SourceColours{});
}

}  // namespace
