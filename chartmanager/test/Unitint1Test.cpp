#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chartmanager/Unitint1.h"
#include "outside/chartengine/store/Dictionary.h"
#include "platform/vcl/StringGrid.h"

using namespace korvan::chartmanager;

namespace {

// The chart base's object classes as the chart engine's dictionary lists them.
struct EngineDictionary final : Int1DicSource {
    // Used only while useOverride is set. Left empty, it makes GetAcronyms return false, which is
    // how the test plays a missing catalogue.
    std::vector<TMapAcronym> override_;
    bool useOverride = false;
    bool GetAcronyms(std::vector<TMapAcronym>& list) override
    {
        if (useOverride) {
            list = override_;
            return !list.empty();
        }
        const auto dictionary = ce::Dictionary::standard();
        if (!dictionary) return false;
        // Adds to the list as passed in, whereas the override replaces it.
        for (const auto& c : dictionary->classes()) list.push_back({c.code, c.acronym, c.name});
        return !list.empty();
    }
    QRect MainWindowRect() const override { return {0, 0, 1280, 1024}; }
    int MapPanelWidth() const override { return 1000; }
};

}  // namespace

TEST(Int1Dictionary, ListsTheEngineClassesOnEveryShow)
{
    EngineDictionary source;
    // The window is given a pointer to the source, so the source is declared first and outlives
    // it.
    TInt1Dic window(&source);
    window.show();
    const auto dictionary = ce::Dictionary::standard();
    ASSERT_TRUE(dictionary);
    // One row for each class and one for the headings.
    ASSERT_EQ(window.Grid->RowCount(), static_cast<int>(dictionary->classes().size()) + 1);
    EXPECT_EQ(window.Grid->Cells(0, 0), "INT-1");
    EXPECT_EQ(window.Grid->Cells(1, 0), "Description");
    // The search skips the heading row and gives -1 when the class is missing, so a valid result
    // is greater than 0.
    const int depare = [&] {
        for (int r = 1; r < window.Grid->RowCount(); ++r)
            if (window.Grid->Cells(0, r) == "DEPARE") return r;
        return -1;
    }();
    ASSERT_GT(depare, 0);
    EXPECT_EQ(window.Grid->Cells(1, depare), "Depth area");

    // The day and night pictures are only written, not compared. Without the variable they go to a
    // folder under the current directory.
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    for (bool night : {false, true}) {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Base, night ? QColor(30, 30, 40) : Qt::white);
        palette.setColor(QPalette::Text, night ? QColor(170, 170, 120) : Qt::black);
        palette.setColor(QPalette::Button, night ? QColor(50, 50, 60) : QColor(230, 230, 230));
        palette.setColor(QPalette::ButtonText, night ? QColor(170, 170, 120) : Qt::black);
        window.setPalette(palette);
        window.grab().toImage().save(QString::fromStdString((folder / (night ? "int1-night.png" : "int1-day.png")).string()));
    }

    // Three entries, one without an acronym; the headings come back on every show.
    window.hide();
    source.useOverride = true;
    source.override_ = {{1, "ADMARE", "Administration area"}, {2, "", "Airport"}, {3, "BCNCAR", "Beacon, cardinal"}};
    // Spoils a heading and the title, so that finding them right afterwards proves that the show
    // writes them again.
    window.Grid->SetCells(0, 0, "x");
    window.setWindowTitle("y");
    window.show();
    EXPECT_EQ(window.Grid->RowCount(), 4);
    EXPECT_EQ(window.Grid->Cells(0, 0), "INT-1");
    EXPECT_EQ(window.windowTitle(), "INT-1 Dictionary");
    // An entry without an acronym still takes its row, with the first column blank, so BCNCAR
    // stays in row 3.
    EXPECT_EQ(window.Grid->Cells(0, 2), "");
    EXPECT_EQ(window.Grid->Cells(1, 2), "Airport");
    EXPECT_EQ(window.Grid->Cells(0, 3), "BCNCAR");

    // Without a catalogue: headings over empty rows, the row count kept.
    window.hide();
    source.override_.clear();
    window.show();
    // Four rows are left from the three entries shown before, now with their text cleared.
    EXPECT_EQ(window.Grid->RowCount(), 4);
    EXPECT_EQ(window.Grid->Cells(0, 1), "");
}
