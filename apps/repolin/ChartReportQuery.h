#pragma once
// The conversation with the chart report component for one report: the component is made,
// given the report's properties in a fixed order, asked for the report of the data set's chart
// database, and released.
//
// Order of the calls: with a loaded route, the pyramid (only when the options ask for it) and
// the route (latitude and longitude of each point in turn); then whether only official charts
// count, the buffer in nautical miles, and, when the options name an ENC root, that folder
// (checked first); then the report of the database.

#include <string>

#include "apps/repolin/ReportChartsData.h"

namespace korvan::repolin {

// Empty when the component answered, its answer in `xml`; otherwise what failed, as the error
// file says it.
std::string RunChartReportQuery(const TReportChartsData& data, std::string& xml);

}  // namespace korvan::repolin
