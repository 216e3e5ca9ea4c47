#pragma once
// The legend of a chart cell: what the chart legend window lists for a cell drawn in a view,
// computed from the cell's data-set record and from its meta objects at a position (quality of
// data, position accuracy, magnetic variation).

#include <string>

#include "outside/chartengine/store/DataSet.h"

namespace ce {

struct ChartLegendEntry {
    std::string cellName;
    std::string sourceText;          // the data set's name or source text
    std::string quality;             // zone of confidence at the position ("A1" .. "U"); empty when none
    double positionAccuracy = 1e8;   // metres at the position; 1e8 and above: unknown
    int32_t compilationScale = 0;
    std::string depthUnits, heightUnits;
    std::string soundingDatum, verticalDatum, horizontalDatum;
    double issueDate = 0, updateDate = 0;  // OLE dates; 0 unknown
    int32_t edition = 0, updateNumber = 0;
    // Magnetic variation at the position: degrees (east positive), reference year, annual
    // change in minutes; values of 1e8 and above (year 100000000) are unknown.
    double variation = 1e9, annualChange = 1e9;
    int32_t referenceYear = 100000001;
};

// The legend of the data set for a position. E_INVALIDARG without a data set.
HRESULT computeLegend(const DataSet& dataSet, const GeoPoint& position, ChartLegendEntry& out);

// The S-57 names of a vertical or sounding datum (VDAT/SDAT), a horizontal datum (HDAT), depth
// units (DUNI) and height units (HUNI); empty for an unknown value.
std::string verticalDatumName(int32_t value);
std::string horizontalDatumName(int32_t value);
std::string depthUnitsName(int32_t value);
std::string heightUnitsName(int32_t value);

}  // namespace ce
