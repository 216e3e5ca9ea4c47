#pragma once
// What the symbol and line tool bars choose for the chart clicks: the symbol placed next, the
// colours, the kind of line, and whether symbols are being placed or moved; with the table
// from the symbol picker's pictures to symbol numbers and the date-filter rule that keeps a
// new object in sight.

#include <array>
#include <cstdint>

namespace korvan::mainwindow::edit {

// Object colours of the tool bars' colour buttons.
enum class ObjectColour : uint8_t { Red = 1, Blue = 2, Green = 3, Yellow = 4, Magenta = 5, Black = 6 };

// Kinds of line the line bar draws.
enum class LineKind : uint8_t { Line = 0, Polygon = 1, Circle = 2, Rectangle = 3, PositionLine = 4, Current1 = 5, Current2 = 6 };

struct EditBarChoices {
    uint8_t SymbolNumber = 0;
    ObjectColour SymbolColour = ObjectColour::Red;
    ObjectColour LineColour = ObjectColour::Red;
    LineKind Kind = LineKind::Line;
    bool SymbolDrawMode = false;  // placing new symbols
    bool SymbolEditMode = false;  // moving or changing symbols
};

// The four fixed symbol buttons SyBtn1..SyBtn4 place symbols 50..53.
inline constexpr uint8_t kFirstFixedSymbol = 50;
inline constexpr int kFixedSymbolButtons = 4;

// Symbol number of picture 0..49 of the symbol picker.
inline constexpr std::array<uint8_t, 50> kSymbolOfPicture = {
    30, 1,  3,  18, 8,  19, 20, 9,  27, 28, 0,  2,  21, 4,  29, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35,
    11, 36, 37, 10, 14, 15, 16, 38, 39, 40, 13, 41, 42, 12, 17, 7,  5,  6,  43, 44, 45, 46, 47, 48, 49};

// The object date filter (date-times in days): only objects inside it are drawn.
struct ObjectDateFilter {
    double from = 0;
    double to = 0;
    double after = 0;
};

// Before a new symbol or line is drawn: while "after" lies in the future and `now` lies outside
// from..to, "after" becomes `now`, so the new object is not hidden by the filter. True when the
// filter changed.
bool OpenDateFilterForNewObject(ObjectDateFilter& filter, double now);

}  // namespace korvan::mainwindow::edit
