#pragma once
// The fixture chart report component (Platform.ini [Outside] chartreport = <file>): it answers
// every report with the file's text as it stands, and records each call it receives, in order,
// one line each, in "<file>.calls" (made anew with the component):
//   SetReportProperty 3 VT_I4 1
//   SetReportProperty 0 VT_ARRAY|VT_I4 6 <lat> <lon> <lat> <lon> <lat> <lon>
//   SetReportProperty 1 VT_R8 1.5
//   SetReportProperty 4 VT_BSTR <text>
//   GenerateReport <database name>
// A file that cannot be read fails the report with E_FAIL.

#include <filesystem>

#include "outside/chartreport/ChartReport.h"
#include "outside/chartreport/ReportRequest.h"

namespace korvan::chartreport {

class FixtureChartReport final : public IChartReport {
public:
    explicit FixtureChartReport(std::filesystem::path file);

    HRESULT SetReportProperty(int32_t property, const Variant& value) override;
    HRESULT GenerateReport(const std::string& databaseName, std::string& report) override;

    static std::filesystem::path CallsFile(const std::filesystem::path& fixture);

private:
    void Record(const std::string& line) const;

    std::filesystem::path file_;
    ReportRequest request_;  // checks the properties as the store's component does
};

}  // namespace korvan::chartreport
