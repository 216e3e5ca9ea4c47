#pragma once
// Which choices of the "Data" tab are open for the function in hand: the object kinds that can
// be copied (all of them, or only those the operator has in hand on the display), the selection
// and the date and format options.

#include <array>
#include <optional>

namespace korvan::mainwindow {

// The transfer functions.
enum DataFunction : int { kDataToFile = 0, kDataFromFile = 1, kDataToStation = 2, kDataDelete = 3 };

// The selection bits kept in the settings.
inline constexpr int kSelectAll = 1, kSelectShown = 2, kSelectArea = 4;

// Object kinds in the order of the check list.
enum DataKind : int { kDataRoutes = 0, kDataTracks = 1, kDataSymbols = 2, kDataLinesAreas = 3 };

struct DataCopyInputs {
    int function = kDataFromFile;
    bool allChecked = false;       // "All"
    bool allEnabled = true;
    bool activeRouteHasId = false;
    bool routePickDown = false;    // btnPickRt
    bool trackToolDown = false;    // TrackBtn
    bool symbolToolDown = false;   // SymbolBtn
};

struct DataCopyOptions {
    std::array<bool, 4> kindEnabled{};  // a disabled kind is also unchecked
    bool shownEnabled = false;          // "Display selection"
    bool datePickerVisible = false;
    bool oldFormatVisible = false;
    std::optional<bool> checkAll;       // true: check "All"; false: check "Display selection"
    bool areaEnabled = true;            // "Limited area"
    bool areaChecked = false;           // checked (and locked) for a deletion
};

DataCopyOptions DataCopyOptionsFor(const DataCopyInputs& in);

}  // namespace korvan::mainwindow
