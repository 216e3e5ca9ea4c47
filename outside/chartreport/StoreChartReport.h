#pragma once
// The chart report component over the chart store. It reports the named database of the chart
// engine's installation:
//   - one Dataset per chart cell of the database, with what is installed (SENC: the cell's
//     edition and update; the edition's date is the cell's update application date, the
//     update's date the cell's issue date, as its latest update set them); with a
//     route, only the cells within the buffer of its legs; with official charts only, only the
//     cells of official data;
//   - with an ENC root whose exchange set has a product list, what the list says of each cell
//     (PRODUCTSTXT), also of the cells that are not installed (with a route, those whose limits
//     lie within the buffer); ProductsTxtSpecified FULL or PARTIAL as the list says, NO
//     without a list, and the list's date as the reference date;
//   - without the pyramid, a place of the route keeps only the cells of the largest scale
//     (highest navigational purpose) that reach it;
//   - the database's issue is the number of updates its cells hold, its date the newest issue
//     or update date of its cells, and it counts as imported when it holds a cell.
// GenerateReport answers E_INVALIDARG for a database that is not installed.

#include "outside/chartreport/ChartReport.h"
#include "outside/chartreport/ReportRequest.h"

namespace korvan::chartreport {

class StoreChartReport final : public IChartReport {
public:
    HRESULT SetReportProperty(int32_t property, const Variant& value) override { return request_.Set(property, value); }
    HRESULT GenerateReport(const std::string& databaseName, std::string& report) override;

private:
    ReportRequest request_;
};

}  // namespace korvan::chartreport
