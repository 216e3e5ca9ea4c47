/*
 * Works out the choices from the inputs alone, with no state kept between calls.
 */
#include "mainwindow/ftp/DataCopyOptions.h"

namespace korvan::mainwindow {

DataCopyOptions DataCopyOptionsFor(const DataCopyInputs& in)
{
    DataCopyOptions o;
    const bool all = in.function == kDataFromFile || in.allChecked;
    o.kindEnabled[kDataRoutes] = all || in.activeRouteHasId || in.routePickDown;
    o.kindEnabled[kDataTracks] = all || in.trackToolDown;
    o.kindEnabled[kDataSymbols] = all || in.symbolToolDown;
    o.kindEnabled[kDataLinesAreas] = o.kindEnabled[kDataSymbols];
    o.shownEnabled = in.function != kDataFromFile;
    o.datePickerVisible = in.function != kDataFromFile;
    o.oldFormatVisible = in.function == kDataFromFile;
    // With allEnabled set and a function other than kDataFromFile, neither branch runs: checkAll
    // stays empty, which asks for neither box to be checked.
    if (in.allEnabled && !o.shownEnabled) o.checkAll = true;
    else if (!in.allEnabled) o.checkAll = false;
    o.areaEnabled = in.function != kDataDelete;
    o.areaChecked = in.function == kDataDelete;
    return o;
}

}  // namespace korvan::mainwindow
