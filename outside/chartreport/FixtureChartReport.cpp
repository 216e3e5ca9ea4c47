/*
 * Answers reports with a stored text and keeps a log of the calls beside it. The constructor
 * empties the log and Record appends to it; both interface methods record first and act
 * afterwards, so a refused property is logged as well. Properties pass through a ReportRequest for
 * their checks, but the answered text does not depend on them.
 */
#include "outside/chartreport/FixtureChartReport.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/win/Trace.h"

namespace korvan::chartreport {
namespace {

std::string Described(const Variant& value)
{
    std::ostringstream out;
    if (const auto* n = value.Get<int32_t>()) {
        out << "VT_I4 " << *n;
    } else if (const auto* d = value.Get<double>()) {
        out << "VT_R8 " << *d;
    } else if (const auto* s = value.Get<std::string>()) {
        out << "VT_BSTR " << *s;
    } else if (const auto* a = value.Get<std::vector<int32_t>>()) {
        out << "VT_ARRAY|VT_I4 " << a->size();
        for (int32_t n : *a) out << ' ' << n;
    } else {
        out << "VT_OTHER";
    }
    return out.str();
}

}  // namespace

FixtureChartReport::FixtureChartReport(std::filesystem::path file) : file_(std::move(file))
{
    // Opening with trunc creates the log or empties it; the temporary stream closes it again at
    // once.
    std::ofstream(CallsFile(file_), std::ios::trunc);
}

std::filesystem::path FixtureChartReport::CallsFile(const std::filesystem::path& fixture)
{
    return std::filesystem::path(fixture).concat(".calls");
}

void FixtureChartReport::Record(const std::string& line) const
{
    std::ofstream out(CallsFile(file_), std::ios::app);
    out << line << '\n';
    if (!out) win::LogError("FixtureChartReport", "cannot record in " + CallsFile(file_).string());
}

HRESULT FixtureChartReport::SetReportProperty(int32_t property, const Variant& value)
{
    Record("SetReportProperty " + std::to_string(property) + " " + Described(value));
    return request_.Set(property, value);
}

HRESULT FixtureChartReport::GenerateReport(const std::string& databaseName, std::string& report)
{
    Record("GenerateReport " + databaseName);
    // Opened anew for each report, so an edited file is answered with its new text; binary mode
    // keeps its line ends unchanged.
    std::ifstream in(file_, std::ios::binary);
    if (!in) return win::E_FAIL;
    report.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? win::E_FAIL : win::S_OK;
}

}  // namespace korvan::chartreport
