#include "outside/chartreport/StoreChartReport.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/store/Guarded.h"
#include "outside/chartreport/ProductList.h"
#include "outside/chartreport/ReportDocument.h"
#include "outside/chartreport/RouteBuffer.h"
#include "platform/win/Paths.h"

namespace korvan::chartreport {
namespace {

std::optional<win::DateTimeParts> DateOf(uint64_t fileTime)
{
    if (fileTime == 0) return std::nullopt;
    auto parts = win::DecodeOleDate(ce::oleDateFromFileTime(fileTime));
    if (parts) parts->hour = parts->minute = parts->second = parts->millisecond = 0;
    return parts;
}

bool Later(const win::DateTimeParts& a, const win::DateTimeParts& b)
{
    return std::tie(a.year, a.month, a.day) > std::tie(b.year, b.month, b.day);
}

// The navigational purpose of an ENC cell name (its third character: 1 overview .. 6 berthing),
// 0 when the name does not say.
int PurposeOfName(const std::string& name) { return name.size() >= 3 && name[2] >= '1' && name[2] <= '6' ? name[2] - '0' : 0; }

// A cell that the report may list, with where it lies and its scale.
struct Candidate {
    std::string name;
    Area area;
    int purpose = 0;
    std::optional<CellState> installed;
    std::optional<CellState> listed;
};

// With a route: only the candidates that reach it, and without the pyramid at each place of
// the route only those of the largest scale there.
void KeepAlongRoute(std::vector<Candidate>& cells, const ReportRequest& request)
{
    const RouteBuffer buffer(request.route, request.bufferNm);
    std::vector<std::vector<size_t>> reached(cells.size());
    std::vector<int> bestPurpose(buffer.PieceCount(), -1);
    for (size_t c = 0; c < cells.size(); ++c) {
        reached[c] = buffer.PiecesReached(cells[c].area);
        for (size_t piece : reached[c]) bestPurpose[piece] = std::max(bestPurpose[piece], cells[c].purpose);
    }
    std::vector<Candidate> kept;
    for (size_t c = 0; c < cells.size(); ++c) {
        const bool keep = std::any_of(reached[c].begin(), reached[c].end(),
                                      [&](size_t piece) { return request.pyramid || cells[c].purpose == bestPurpose[piece]; });
        if (keep) kept.push_back(std::move(cells[c]));
    }
    cells = std::move(kept);
}

}  // namespace

HRESULT StoreChartReport::GenerateReport(const std::string& databaseName, std::string& report)
{
    report.clear();
    std::shared_ptr<ce::Database> db;
    if (const HRESULT hr = ce::EngineInstall().open(databaseName, db); hr != win::S_OK || !db) return hr != win::S_OK ? hr : win::E_FAIL;

    return ce::store::guarded("StoreChartReport::GenerateReport", [&] {
        ce::DataSetIterator sets(db);
        sets.setKindFilter(0);  // chart cells
        ReportDocument doc;
        doc.reportDate = win::LocalToday();
        doc.databaseName = databaseName;

        std::map<std::string, Candidate> cells;
        std::shared_ptr<ce::DataSet> set;
        uint32_t got = 0;
        while (sets.next(1, &set, &got) == win::S_OK && got == 1) {
            const ce::DataSetRecord& r = set->record();
            // The cell's issue date is that of its latest update; its update application date is
            // that of the edition it was issued with.
            CellState state{r.info.edition, DateOf(r.info.updateDate), r.info.updateNumber, DateOf(r.info.issueDate)};
            if (!state.editionDate) state.editionDate = state.updateDate;
            doc.databaseImported = true;
            doc.databaseIssue += r.info.updateNumber;
            for (const auto& date : {state.editionDate, state.updateDate})
                if (date && (!doc.databaseDate || Later(*date, *doc.databaseDate))) doc.databaseDate = date;
            if (request_.officialOnly && !ce::isOfficialData(r.info)) continue;
            const int purpose = r.intendedUsage > 0 ? r.intendedUsage : PurposeOfName(r.cellName);
            cells[r.cellName] = {r.cellName, AreaFromCoverage(r.coverage, r.info.bounds), purpose, state, std::nullopt};
        }

        if (!request_.encRoot.empty()) {
            const std::string folder = ExchangeSetFolder(request_.encRoot);
            if (auto list = ReadProductList(win::ResolveNoCase(folder, "INFO/PRODUCTS.TXT"))) {
                doc.products = list->contentFull ? ProductsCoverage::Full : ProductsCoverage::Partial;
                doc.referenceDate = list->listDate;
                for (auto& [name, entry] : list->products) {
                    const CellState listed{entry.edition, entry.editionDate, entry.update, entry.updateDate};
                    if (auto it = cells.find(name); it != cells.end()) {
                        it->second.listed = listed;
                    } else if (!request_.hasRoute || entry.limits) {
                        // Without its limits a cell that is not installed cannot be placed on a route.
                        cells[name] = {name, AreaFromRect(entry.limits.value_or(ce::GeoRect{})), PurposeOfName(name), std::nullopt, listed};
                    }
                }
            }
        }

        std::vector<Candidate> listed;
        listed.reserve(cells.size());
        for (auto& [name, cell] : cells) listed.push_back(std::move(cell));
        if (request_.hasRoute) KeepAlongRoute(listed, request_);
        for (Candidate& cell : listed) doc.datasets.push_back({cell.name, cell.installed, cell.listed});
        report = doc.Xml();
        return win::S_OK;
    });
}

}  // namespace korvan::chartreport
