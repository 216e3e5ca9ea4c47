#pragma once
// The zones of confidence (CATZOC) of S-57 chart data as the table of S-57 Supplement No. 2
// (June 2009) gives them: for the categories A1, A2, B, C, D and U the position accuracy, the
// depth accuracy, the seafloor coverage and the typical survey characteristics, with the
// table's explanatory notes and the depth accuracy worked out at four depths.

#include <array>
#include <string>

namespace korvan::navtools {

inline constexpr int kZocRows = 7;     // the heading row and the six categories
inline constexpr int kZocColumns = 5;  // category, position and depth accuracy, coverage, survey

enum ZocColumn : int {
    kColumnCategory = 0, kColumnPositionAccuracy = 1, kColumnDepthAccuracy = 2,
    kColumnSeafloorCoverage = 3, kColumnTypicalSurvey = 4,
};

// The texts of one cell (UTF-8); empty outside the table.
const std::string& ZocCellText(int col, int row);

// The explanatory notes a click on the table opens.
enum class ZocNote {
    None,
    Zoc,                  // what the allocation of a ZOC means
    PositionAccuracy,
    DepthAccuracy,
    TypicalSurvey,
    SignificantFeatures,
    ControlledSurveys,
    ControlledSurveysAndEchosounder,
    DepthExampleA1,
    DepthExampleA2,
    DepthExampleB,
    DepthExampleC,
};

// The note a cell opens; None for the cells that open nothing.
ZocNote ZocNoteForCell(int col, int row);
bool IsDepthExample(ZocNote note);
// The note's text; empty for None.
std::string ZocNoteText(ZocNote note);

// The depth accuracy a + b x d / 100 of a category at 10, 30, 100 and 1000 m:
// "ZOC A1:\nDepth\t(Accuracy)\n10 m\t(± 0.6 m)\n..." (category A1, A2, B or C).
std::string DepthAccuracyExample(const char* category, double a, double b);

// Which of the two wide columns keeps a fixed width at a window width (pixels); the other
// takes the rest.
struct ZocWideColumns {
    int fixedColumn;  // kColumnSeafloorCoverage or kColumnTypicalSurvey
    int fixedWidth;   // pixels
};
ZocWideColumns ZocWideColumnsFor(int windowWidth);

// Widths of the category and the two accuracy columns, pixels.
inline constexpr std::array<int, 3> kZocNarrowColumnWidths{40, 100, 100};

}  // namespace korvan::navtools
