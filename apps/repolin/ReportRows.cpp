// The component's answer into the data set, and the report's rows and summary from it.

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "apps/repolin/ReportChartsData.h"
#include "apps/repolin/binding/ChartReportXml.h"
#include "outside/chartengine/geo/CoordText.h"
#include "platform/win/Com.h"

namespace korvan::repolin {
namespace {

namespace xml = ChartReportXml;

// The comparison is "greater than", so a reference date exactly 28 days old is still current.
constexpr double kStaleAfterDays = 28;
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A decimal number of digits only; -1 otherwise.
int Field(std::string_view text)
{
    // Text that is only partly a number ("1x") fails the end test, and a signed one ("-5") parses
    // but fails the test for zero or more.
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0 ? value : -1;
}

bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }

// The braces fill the struct by position, so their order must follow its member order. A missing
// date element becomes 0 through ParseReportDate.
TReportChartsCell CellOf(const std::string& dataServer, const std::string& name, int32_t edition, const xml::ChartReportDate* editionDate,
                         int32_t update, const xml::ChartReportDate* updateDate)
{
    return {dataServer, name, edition, ParseReportDate(editionDate), update, ParseReportDate(updateDate)};
}

// Status and Action keep their defaults here; PrepareReportData sets them, since they depend on
// the other map and the kind of database.
TReportChartsCellDisplay RowOf(const TReportChartsCell& cell)
{
    TReportChartsCellDisplay row;
    row.CellName = cell.CellName;
    row.Edition = cell.Edition;
    row.Update = cell.Update;
    // The date belongs to what is shown: update 0 takes the edition's date, update 3 the date of
    // that update.
    row.IssueDate = FormatReportDate(cell.Update <= 0 ? cell.EditionDate : cell.UpdateDate);
    return row;
}

std::string PointText(const std::string& name, const ce::GeoPoint& point)
{
    return (name.empty() ? std::string("Unnamed") : name) + " [" + ce::geo::crd2str(point.lat, ce::geo::kLatHemispheres, ce::geo::kLatRange) +
           ", " + ce::geo::crd2str(point.lon, ce::geo::kLonHemispheres, ce::geo::kLonRange) + "]";
}

}  // namespace

// Both cell maps must be keyed by this one function, because PrepareReportData looks up a key of
// one map in the other. Without a data server the key is the bare cell name.
std::string MakeCellKey(const TReportChartsCell& cell) { return cell.DataServer + cell.CellName; }

ReportDay ParseReportDate(const xml::ChartReportDate* date)
{
    // The length test keeps the fixed offsets below in range: "2013-03-05" is cut into 2013, 3 and
    // 5.
    if (!date || !date->content || date->content->size() != 10) return 0;
    const std::string_view text = *date->content;
    win::DateTimeParts parts;
    parts.year = Field(text.substr(0, 4));
    parts.month = Field(text.substr(5, 2));
    parts.day = Field(text.substr(8, 2));
    // Field's -1 for a part that is no number is caught by these lower bounds as well. The test
    // knows nothing of month lengths; a day the encoder then refuses, such as 30 February, also
    // ends as 0.
    if (parts.year < 1990 || parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31) return 0;
    return win::EncodeOleDate(parts).value_or(0);
}

std::string FormatReportDate(ReportDay date)
{
    // Has to come first, as 0 would otherwise be decoded as a real day, 30 December 1899.
    if (date == 0) return {};
    const auto parts = win::DecodeOleDate(date);
    // The month test keeps the index into kMonths within its twelve entries.
    if (!parts || parts->month < 1 || parts->month > 12) return "Error";
    char text[32];
    std::snprintf(text, sizeof text, "%02d %s %04d", parts->day, kMonths[parts->month - 1], parts->year);
    return text;
}

bool CompareRows(const TReportChartsCellDisplay& a, const TReportChartsCellDisplay& b)
{
    // The codes are the print order: install, update, remove, no action, then the rows with an
    // empty action.
    if (a.Action != b.Action) return a.Action < b.Action;
    return a.CellName < b.CellName;  // char_traits<char> compares bytes as unsigned
}

// DatabaseKind and DataServerCode must be set before the call, as they choose the reference date
// and go into the cell keys. Members are filled while the document is walked, so after a false
// return they may hold part of an answer.
bool TReportChartsData::ParseReportXml(const std::string& text, std::string& reason)
{
    // EditionText is not cleared with the rest: it may hold the text from the configuration, which
    // takes precedence further down.
    ReportDateText.clear();
    ReferenceDateText.clear();
    ReferenceDate = 0;
    ProductsCoverage = kProductsNone;
    SencCells.clear();
    ProductsCells.clear();

    std::unique_ptr<xml::ChartReport> report;
    try {
        xmlb::xmlBStringContext context;
        context.Append(text);
        report = xml::ChartReportXmlAcceptor().ParseDocument(context);
        if (!report) {
            reason = "Chart report xml error: '" + context.ErrorText() + "'";
            return false;
        }
    } catch (const std::exception&) {
        reason = "Exception in chart report xml parsing";
        return false;
    }

    try {
        if (!report->reportDate || !HasText(report->reportDate->formatted)) {
            reason = "Expected report date in xml data, did not find it.";
            return false;
        }
        ReportDateText = *report->reportDate->formatted;
        if (report->referenceDate && HasText(report->referenceDate->formatted)) ReferenceDateText = *report->referenceDate->formatted;
        // The reference date depends on the kind: S-63 takes it from the referenceDate element,
        // other databases from the database date below, and S-57 keeps the 0 set above, which
        // PrepareReportData treats as stale.
        if (DatabaseKind == kDatabaseS63) ReferenceDate = ParseReportDate(report->referenceDate.get());
        const xml::Database* database = report->database.get();
        if (!database) {
            reason = "Expected database information in xml data, did not find it.";
            return false;
        }
        if (DatabaseKind == kDatabaseOther) ReferenceDate = ParseReportDate(database->databaseDate.get());
        // Without a configured edition text the database describes itself: name "Base" and issue 7
        // give "Base Issue 7", and the database date, if it has a text, replaces the reference
        // date's text so that the two belong together.
        if (EditionText.empty()) {
            if (database->databaseDate && HasText(database->databaseDate->formatted)) ReferenceDateText = *database->databaseDate->formatted;
            EditionText = database->databaseName.value_or("") + " Issue " + std::to_string(database->databaseIssue);
        }
        switch (database->productsTxtSpecified) {
        case xml::kProductsNo: ProductsCoverage = kProductsNone; break;
        case xml::kProductsPartial: ProductsCoverage = kProductsPartial; break;
        case xml::kProductsFull: ProductsCoverage = kProductsFull; break;
        default: reason = "Expected product.txt type in xml data, did not find it."; return false;
        }
        const std::string dataServer = DatabaseKind == kDatabaseS63 ? DataServerCode : std::string();
        for (const auto& set : database->datasets) {
            if (!HasText(set->name)) {
                reason = "Expected cell name in xml data, did not find it.";
                return false;
            }
            // The two parts are independent: a data set may be installed, listed, both or neither,
            // and goes into the matching maps.
            if (const xml::SENC* s = set->senc.get()) {
                TReportChartsCell cell = CellOf(dataServer, *set->name, s->edition, s->editionDate.get(), s->update, s->updateDate.get());
                // Using the cell in both arguments is sound because std::move is only a cast; the
                // key is complete before emplace takes the cell's contents.
                SencCells.emplace(MakeCellKey(cell), std::move(cell));  // the first of a key stays
            }
            if (const xml::PRODUCTSTXT* p = set->productsTxt.get()) {
                TReportChartsCell cell = CellOf(dataServer, *set->name, p->edition, p->editionDate.get(), p->update, p->updateDate.get());
                ProductsCells.emplace(MakeCellKey(cell), std::move(cell));
            }
        }
        return true;
    } catch (const std::exception&) {
        reason = "Exception while processing chart report xml data.";
        return false;
    }
}

bool TReportChartsData::PrepareReportData(std::string& reason)
{
    // The clock is read only here, so the other overload gives the same rows for the same data and
    // day.
    return PrepareReportData(reason, win::EncodeOleDate(win::LocalToday()).value_or(0));
}

// Needs the maps and dates from ParseReportXml. Rows are gathered first from the installed cells
// and then, with a route, from the missing ones; they are sorted and counted only when complete.
bool TReportChartsData::PrepareReportData(std::string& reason, ReportDay today)
{
    try {
        // Counts and rows start afresh, so a repeated call does not add to the earlier result.
        TotalCount = UpToDateCount = NotUpToDateCount = WithdrawnCount = UnknownCount = 0;
        Rows.clear();

        DataServerText = DatabaseKind == kDatabaseS63 ? "Data Server: " + DataServerCode : "Database: " + DatabaseName;
        if (!RouteLoaded)
            ContentText = "Full";
        else if (!DepartureName.empty() && !DestinationName.empty())
            ContentText = "Filtered for Route Plan \"" + DepartureName + " - " + DestinationName + "\"";
        else if (!RouteName.empty())
            ContentText = "Filtered for Route Plan \"" + RouteName + "\"";
        else
            ContentText = "Filtered for Route Plan \"Unnamed - Unnamed\"";
        // A route of a single point gives both texts the same position. Without a route both texts
        // are left as they are.
        if (RouteLoaded && !RoutePoints.empty()) {
            StartWaypointText = PointText(DepartureName, RoutePoints.front());
            EndWaypointText = PointText(DestinationName, RoutePoints.back());
        }
        UpdateReferenceText = DatabaseKind == kDatabaseS57 || (DatabaseKind == kDatabaseS63 && ProductsCoverage == kProductsNone)
                                  ? "None"
                                  : ReferenceDateText + " : " + EditionText;

        // With the reference date 41338 (5 March 2013), day 41366 is 28 days later and not stale,
        // while 41367 is. A date of 0 means none is known and counts as stale.
        const bool stale = ReferenceDate == 0 || today - ReferenceDate > kStaleAfterDays;
        for (const auto& [key, installed] : SencCells) {
            TReportChartsCellDisplay row = RowOf(installed);
            if (!ProductsCells.empty()) {
                // The order of the tests matters. A listed edition of 0 means withdrawn and must
                // be seen before the comparison, where 0 would be lower than the installed edition
                // and pass as up to date. With a current reference date, installed edition 3
                // update 5 is up to date against listed 3/5 or 3/4, but not against 3/6 or 4/0.
                const auto listed = ProductsCells.find(key);
                if (listed == ProductsCells.end())
                    row.Status = kStatusUnknown;
                else if (listed->second.Edition == 0)
                    row.Status = kStatusWithdrawn;
                else if (stale)
                    row.Status = kStatusNotUpToDate;
                else if (listed->second.Edition < installed.Edition ||
                         (listed->second.Edition == installed.Edition && listed->second.Update <= installed.Update))
                    row.Status = kStatusUpToDate;
                else
                    row.Status = kStatusNotUpToDate;

                // A cell missing from the list is marked for removal only when the list is full;
                // with a partial list it falls through to no action.
                if (DatabaseKind == kDatabaseS57)
                    row.Action = kActionNone;
                else if (row.Status == kStatusWithdrawn || (row.Status == kStatusUnknown && ProductsCoverage == kProductsFull))
                    row.Action = kActionRemove;
                else if (row.Status == kStatusNotUpToDate)
                    row.Action = kActionUpdate;
                else
                    row.Action = kActionNoAction;
            } else if (DatabaseKind == kDatabaseS63 || DatabaseKind == kDatabaseS57) {
                // These kinds are judged by the product list alone, so without one nothing can be
                // said about the cell.
                row.Status = kStatusUnknown;
                row.Action = kActionNone;
            } else {
                // Other databases without a list are judged as a whole: the age of the database
                // date decides alike for each installed cell.
                row.Status = stale ? kStatusNotUpToDate : kStatusUpToDate;
                row.Action = stale ? kActionUpdate : kActionNoAction;
            }
            Rows.push_back(std::move(row));
        }
        if (RouteLoaded) {
            // The cells the route needs that are not installed.
            for (const auto& [key, listed] : ProductsCells) {
                // Installed cells already have their row from the loop above; a second one would
                // count them twice.
                if (SencCells.count(key)) continue;
                // Edition, update and date are those of the product list here, as there is no
                // installed cell to show.
                TReportChartsCellDisplay row = RowOf(listed);
                row.Status = kStatusNotUpToDate;
                row.Action = kActionInstall;
                Rows.push_back(std::move(row));
            }
        }
        // The maps deliver their cells in key order, and the cells to install were appended last;
        // sorting brings those to the front.
        std::sort(Rows.begin(), Rows.end(), CompareRows);

        // Each row has one of the four statuses, so the four counts add up to TotalCount; cells to
        // install count as not up to date.
        for (const TReportChartsCellDisplay& row : Rows) {
            ++TotalCount;
            switch (row.Status) {
            case kStatusUpToDate: ++UpToDateCount; break;
            case kStatusNotUpToDate: ++NotUpToDateCount; break;
            case kStatusWithdrawn: ++WithdrawnCount; break;
            case kStatusUnknown: ++UnknownCount; break;
            }
        }
        return true;
    } catch (const std::exception&) {
        reason = "Exception while preparing chart report data.";
        return false;
    }
}

}  // namespace korvan::repolin
