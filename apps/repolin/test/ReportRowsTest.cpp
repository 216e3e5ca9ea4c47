/*
 * Checks how an XML chart answer and the settings of a report become table rows, counts and header
 * texts. Answer builds the XML from installed and listed cells, Data sets up the database and
 * route, and Prepared runs ParseReportXml and then PrepareReportData, in that order because the
 * second works on what the first has read. The test of unusable answers calls ParseReportXml
 * itself. Today's date is passed in and not taken from the clock, so the 28-day limits give the
 * same result whenever the tests run.
 */
#include <gtest/gtest.h>

#include "apps/repolin/ReportChartsData.h"
#include "apps/repolin/binding/ChartReportXml.h"
#include "platform/win/Com.h"

namespace korvan::repolin {
namespace {

// The result is dereferenced unchecked, so only real calendar dates may be passed.
ReportDay Day(int year, int month, int day) { return *win::EncodeOleDate({year, month, day}); }
const ReportDay kToday = Day(2013, 5, 20);

// In a product list, edition 0 stands for a withdrawn cell.
struct Cell {
    std::string name;
    int edition, update;
};

// Each part carries the same two dates, 2 Jan 2013 for the edition and 4 Mar 2013 for the update,
// so a row's issue date shows which of them was taken.
std::string Part(const char* tag, const Cell& c, const std::string& extra = "")
{
    return std::string("<") + tag + "><Edition>" + std::to_string(c.edition) + "</Edition><EditionDate formatted=\"\">2013-01-02</EditionDate>"
           "<Update>" + std::to_string(c.update) + "</Update><UpdateDate formatted=\"\">2013-03-04</UpdateDate>" + extra + "</" + tag + ">";
}

// An answer with installed cells and product list cells (matched by name) of a database.
std::string Answer(const std::vector<Cell>& installed, const std::vector<Cell>& listed, const char* products = "FULL",
                   const char* reference = "2013-05-01", const char* databaseDate = "2013-05-10")
{
    std::string sets;
    // An installed cell and its listed twin share one dataset; listed cells without a twin follow
    // in datasets of their own. With A installed and A and B listed, this gives A with SENC and
    // PRODUCTSTXT, then B with PRODUCTSTXT alone.
    for (const Cell& c : installed) {
        sets += "<Dataset><Name>" + c.name + "</Name>" + Part("SENC", c);
        for (const Cell& p : listed)
            if (p.name == c.name) sets += Part("PRODUCTSTXT", p);
        sets += "</Dataset>";
    }
    for (const Cell& p : listed) {
        bool alone = true;
        for (const Cell& c : installed) alone = alone && c.name != p.name;
        if (alone) sets += "<Dataset><Name>" + p.name + "</Name>" + Part("PRODUCTSTXT", p) + "</Dataset>";
    }
    // The formatted attributes are fixed texts, so passing another reference or databaseDate
    // changes the element content only.
    return std::string("<ChartReport><ReportDate formatted=\"20 May 2013\">2013-05-20</ReportDate>") +
           "<ReferenceDate formatted=\"01 May 2013\">" + reference + "</ReferenceDate><Database><DatabaseName>Sample</DatabaseName>"
           "<DatabaseIssue>7</DatabaseIssue><DatabaseDate formatted=\"10 May 2013\">" + databaseDate + "</DatabaseDate>"
           "<DatabaseImported>1</DatabaseImported><ProductsTxtSpecified>" + products + "</ProductsTxtSpecified>" + sets +
           "</Database></ChartReport>";
}

// The name chooses the kind: exactly "(S63-GB)" is S63 with data server GB, a name that starts
// with "(S57" is S57, and others such as "NOAA" keep the default kind.
TReportChartsData Data(const std::string& database, bool route = false)
{
    TReportChartsData data;
    data.DatabaseName = database;
    if (database == "(S63-GB)") {
        data.DatabaseKind = kDatabaseS63;
        data.DataServerCode = "GB";
    } else if (database.rfind("(S57", 0) == 0) {
        data.DatabaseKind = kDatabaseS57;
    }
    data.RouteLoaded = route;
    return data;
}

// The data is taken by value, so the caller's copy stays unprepared and can be used again. A
// failure is recorded with its reason and the data is still returned.
TReportChartsData Prepared(TReportChartsData data, const std::string& xml, ReportDay today = kToday)
{
    std::string reason;
    EXPECT_TRUE(data.ParseReportXml(xml, reason)) << reason;
    EXPECT_TRUE(data.PrepareReportData(reason, today)) << reason;
    return data;
}

// A missing row is recorded as a failure and an empty row returned, so that the remaining checks
// still run.
TReportChartsCellDisplay RowNamed(const TReportChartsData& data, const std::string& name)
{
    for (const auto& row : data.Rows)
        if (row.CellName == name) return row;
    ADD_FAILURE() << "no row " << name;
    return {};
}

// The installed cell is 3.2 throughout. Editions are compared before updates: listed 4.0 is newer
// although its update is lower, and listed 2.7 is older although its update is higher.
TEST(ReportRowsTest, StatusAndActionOfAnInstalledCell)
{
    const struct {
        Cell listed;
        int32_t status, action;
    } cases[] = {
        {{"GB100001", 3, 2}, kStatusUpToDate, kActionNoAction},
        {{"GB100001", 3, 5}, kStatusNotUpToDate, kActionUpdate},
        {{"GB100001", 4, 0}, kStatusNotUpToDate, kActionUpdate},
        {{"GB100001", 2, 7}, kStatusUpToDate, kActionNoAction},
        {{"GB100001", 0, 0}, kStatusWithdrawn, kActionRemove},
    };
    for (const auto& c : cases) {
        const TReportChartsData data = Prepared(Data("(S63-GB)"), Answer({{"GB100001", 3, 2}}, {c.listed}));
        ASSERT_EQ(data.Rows.size(), 1u);
        EXPECT_EQ(data.Rows[0].Status, c.status) << c.listed.edition << "." << c.listed.update;
        EXPECT_EQ(data.Rows[0].Action, c.action) << c.listed.edition << "." << c.listed.update;
        EXPECT_EQ(data.SencCells.begin()->first, "GBGB100001") << "the data server before the cell name";
    }
}

// Only a full list shows by its silence that a cell has to go. With a partial list or none the
// status is unknown just the same, but the cell is left alone.
TEST(ReportRowsTest, ACellTheProductListDoesNotNameIsUnknown)
{
    for (const auto& [products, action] : {std::pair{"FULL", kActionRemove}, {"PARTIAL", kActionNoAction}, {"NO", kActionNoAction}}) {
        const TReportChartsData data = Prepared(Data("(S63-GB)"), Answer({{"GB100001", 3, 2}}, {{"GB999999", 1, 0}}, products));
        ASSERT_EQ(data.Rows.size(), 1u) << "without a route the cells that are not installed are left out";
        EXPECT_EQ(data.Rows[0].Status, kStatusUnknown) << products;
        EXPECT_EQ(data.Rows[0].Action, action) << products;
    }
}

// The limit includes day 28: 29 May is still fresh and 30 May is stale. Staleness then overrides
// the matching 3.2 of GB100001.
TEST(ReportRowsTest, AStaleReferenceDateMakesTheListedCellsNotUpToDate)
{
    const std::string xml = Answer({{"GB100001", 3, 2}, {"GB100002", 1, 0}}, {{"GB100001", 3, 2}, {"GB100002", 0, 0}});
    const TReportChartsData fresh = Prepared(Data("(S63-GB)"), xml, Day(2013, 5, 29));  // 28 days after 1 May
    EXPECT_EQ(RowNamed(fresh, "GB100001").Status, kStatusUpToDate);
    const TReportChartsData stale = Prepared(Data("(S63-GB)"), xml, Day(2013, 5, 30));
    EXPECT_EQ(RowNamed(stale, "GB100002").Status, kStatusWithdrawn) << "withdrawn before stale";
    EXPECT_EQ(RowNamed(stale, "GB100001").Status, kStatusNotUpToDate);
    EXPECT_EQ(RowNamed(stale, "GB100001").Action, kActionUpdate);
}

// This answer has no PRODUCTSTXT part at all and gives kActionNone for S63 and S57. The NO case of
// the test for unnamed cells has such a part for another cell and gives kActionNoAction.
TEST(ReportRowsTest, WithoutAProductList)
{
    const std::string xml = Answer({{"US4MD81M", 31, 3}}, {}, "NO");
    for (const char* database : {"(S63-GB)", "(S57-noaa)"}) {
        const TReportChartsData data = Prepared(Data(database), xml);
        EXPECT_EQ(data.Rows[0].Status, kStatusUnknown) << database;
        EXPECT_EQ(data.Rows[0].Action, kActionNone) << database;
        EXPECT_EQ(data.UpdateReferenceText, "None") << database;
    }
    // A database of another kind is stale 28 days after its own date.
    const TReportChartsData fresh = Prepared(Data("NOAA"), xml, Day(2013, 6, 7));
    EXPECT_EQ(fresh.Rows[0].Status, kStatusUpToDate);
    EXPECT_EQ(fresh.Rows[0].Action, kActionNoAction);
    // The database's own date takes the place of the answer's reference date, 1 May. 10 May plus
    // 28 days is 7 June, the last fresh day.
    EXPECT_EQ(fresh.ReferenceDate, Day(2013, 5, 10));
    const TReportChartsData stale = Prepared(Data("NOAA"), xml, Day(2013, 6, 8));
    EXPECT_EQ(stale.Rows[0].Status, kStatusNotUpToDate);
    EXPECT_EQ(stale.Rows[0].Action, kActionUpdate);
}

// The answer does hold a reference date, 1 May, but for this kind it ends up as 0. US4MD81M
// therefore counts as stale although installed and listed both say 31.3, and US5XX gets no removal
// although the list is full.
TEST(ReportRowsTest, AnS57DatabaseHasNoActionsAndNoReferenceDate)
{
    const TReportChartsData data = Prepared(Data("(S57-noaa)"), Answer({{"US4MD81M", 31, 3}, {"US5XX", 1, 0}}, {{"US4MD81M", 31, 3}}));
    EXPECT_EQ(data.Rows[0].Status, kStatusNotUpToDate) << "no reference date is a stale one";
    EXPECT_EQ(data.Rows[1].Status, kStatusUnknown);
    for (const auto& row : data.Rows) EXPECT_EQ(row.Action, kActionNone);
    EXPECT_EQ(data.ReferenceDate, 0);
    EXPECT_EQ(data.UpdateReferenceText, "None");
    EXPECT_EQ(data.SencCells.begin()->first, "US4MD81M") << "no data server";
}

TEST(ReportRowsTest, WithARouteTheCellsToInstallAreListed)
{
    const std::string xml = Answer({{"GB100001", 3, 2}}, {{"GB100001", 3, 2}, {"GB100009", 2, 1}});
    const TReportChartsData routed = Prepared(Data("(S63-GB)", true), xml);
    ASSERT_EQ(routed.Rows.size(), 2u);
    // A cell that is not installed takes its edition, update and date from the product list. Its
    // update is 1 and not 0, so the update's date is shown. The install action puts it above
    // GB100001.
    EXPECT_EQ(routed.Rows[0], (TReportChartsCellDisplay{"GB100009", 2, 1, "04 Mar 2013", kStatusNotUpToDate, kActionInstall}));
    EXPECT_EQ(routed.Rows[1].CellName, "GB100001");
    EXPECT_EQ(Prepared(Data("(S63-GB)"), xml).Rows.size(), 1u);
}

TEST(ReportRowsTest, RowsAreGroupedByActionThenOrderedByName)
{
    // b1 matches its listing (3, no action). A2 and B4 are one update behind (1, update). a3 is
    // withdrawn, and C5 and Z6 are missing from a full list (2, remove). N7 and M8 are listed but
    // not installed (0, install).
    const TReportChartsData data = Prepared(
        Data("(S63-GB)", true),
        Answer({{"b1", 1, 0}, {"A2", 1, 0}, {"a3", 1, 0}, {"B4", 1, 0}, {"C5", 1, 0}, {"Z6", 1, 0}},
               {{"b1", 1, 0}, {"A2", 1, 1}, {"a3", 0, 0}, {"B4", 1, 1}, {"N7", 1, 0}, {"M8", 1, 0}}, "FULL"));
    std::vector<std::string> order;
    for (const auto& row : data.Rows) order.push_back(row.CellName + ":" + std::to_string(row.Action));
    // Capitals sort before small letters, so Z6 stands ahead of a3 within the same action.
    EXPECT_EQ(order, (std::vector<std::string>{"M8:0", "N7:0", "A2:1", "B4:1", "C5:2", "Z6:2", "a3:2", "b1:3"}));
    // A row counts under one status, so 1 + 4 + 1 + 2 makes 8. The four not up to date are A2, B4
    // and the two cells still to be installed.
    EXPECT_EQ(data.TotalCount, 8);
    EXPECT_EQ(data.UpToDateCount, 1);
    EXPECT_EQ(data.NotUpToDateCount, 4);
    EXPECT_EQ(data.WithdrawnCount, 1);
    EXPECT_EQ(data.UnknownCount, 2);
}

TEST(ReportRowsTest, HeaderTexts)
{
    TReportChartsData data = Data("(S63-GB)", true);
    // Longitude comes first, in units of a full circle divided by 2^32. 0x10000000 is a sixteenth
    // of the circle, 360 / 16 = 22.5 degrees; negative values lie west or south.
    data.RoutePoints = {{-0x20000000, 0x10000000}, {0, -0x08000000}};  // 45 W 22.5 N, 0 E 11.25 S
    data.EditionText = "20-2013";
    data = Prepared(data, Answer({}, {{"GB1", 1, 0}}, "PARTIAL"));
    EXPECT_EQ(data.DataServerText, "Data Server: GB");
    EXPECT_EQ(data.ReportDateText, "20 May 2013");
    EXPECT_EQ(data.ReferenceDateText, "01 May 2013");
    EXPECT_EQ(data.UpdateReferenceText, "01 May 2013 : 20-2013");
    // The literals are split after the degree sign because a hex escape swallows all hex digits
    // that follow it, here those of the minutes.
    EXPECT_EQ(data.StartWaypointText, "Unnamed [22\xC2\xB0" "30.00'N, 045\xC2\xB0" "00.00'W]");
    EXPECT_EQ(data.EndWaypointText, "Unnamed [11\xC2\xB0" "15.00'S, 000\xC2\xB0" "00.00'E]");

    // Departure and destination count only as a pair, and then win over the route name. If one is
    // missing the route name is used, and without that both ends read Unnamed, even when the
    // departure is known.
    const struct {
        std::string route, from, to, content;
    } contents[] = {
        {"Main", "Dover", "Calais", "Filtered for Route Plan \"Dover - Calais\""},
        {"Main", "Dover", "", "Filtered for Route Plan \"Main\""},
        {"", "Dover", "", "Filtered for Route Plan \"Unnamed - Unnamed\""},
        {"", "", "", "Filtered for Route Plan \"Unnamed - Unnamed\""},
    };
    for (const auto& c : contents) {
        TReportChartsData d = Data("NOAA", true);
        d.RouteName = c.route;
        d.DepartureName = c.from;
        d.DestinationName = c.to;
        // A route of a single point must still give a start waypoint.
        d.RoutePoints = {{0, 0}};
        d = Prepared(d, Answer({}, {}, "NO"));
        EXPECT_EQ(d.ContentText, c.content);
        EXPECT_EQ(d.DataServerText, "Database: NOAA");
        if (!c.from.empty()) {
            // Searching backwards from position 0 can only match at the very start, so this checks
            // the name before the bracket and leaves the position open.
            EXPECT_EQ(d.StartWaypointText.rfind(c.from + " [", 0), 0u);
        }
    }
    EXPECT_EQ(Prepared(Data("NOAA"), Answer({}, {}, "NO")).ContentText, "Full");
}

// "Sample Issue 7" is put together from the database's name and issue. The date before the colon
// is then the database's, 10 May, and not the reference date. An edition text that was already set
// is kept, together with the reference date of 1 May.
TEST(ReportRowsTest, AnEmptyEditionTextComesFromTheDatabase)
{
    for (const char* database : {"NOAA", "(S63-GB)"}) {
        const TReportChartsData data = Prepared(Data(database), Answer({}, {{"GB1", 1, 0}}, "FULL"));
        EXPECT_EQ(data.EditionText, "Sample Issue 7");
        EXPECT_EQ(data.UpdateReferenceText, "10 May 2013 : Sample Issue 7") << database;
    }
    TReportChartsData kept = Data("NOAA");
    kept.EditionText = "Week 20";
    EXPECT_EQ(Prepared(kept, Answer({}, {}, "NO")).UpdateReferenceText, "01 May 2013 : Week 20");
}

TEST(ReportRowsTest, ReportDatesAndTheirPrintedForm)
{
    // Year, month and day have fixed widths with - or / between them, and the day must exist in
    // its month. 1990-01-01 is taken while the day before it is not. A refused date gives 0, the
    // same value as no date.
    const struct {
        const char* content;
        ReportDay day;
    } cases[] = {
        {"2013-03-05", Day(2013, 3, 5)}, {"2013/03/05", Day(2013, 3, 5)}, {"2013-3-05", 0}, {"1989-12-31", 0},
        {"1990-01-01", Day(1990, 1, 1)}, {"2013-02-30", 0},                {"2013-04-31", 0}, {"2013-13-01", 0},
        {"2013-xx-01", 0},              {"", 0},
    };
    for (const auto& c : cases) {
        ChartReportXml::ChartReportDate date;
        // For the empty text the content is left unset, as in an element without text.
        if (*c.content) date.content = c.content;
        EXPECT_EQ(ParseReportDate(&date), c.day) << c.content;
    }
    EXPECT_EQ(ParseReportDate(nullptr), 0);
    EXPECT_EQ(FormatReportDate(Day(2013, 3, 5)), "05 Mar 2013");
    EXPECT_EQ(FormatReportDate(Day(1999, 12, 31)), "31 Dec 1999");
    EXPECT_EQ(FormatReportDate(0), "");
    // A number of days far beyond the calendar has to give a text and not throw.
    EXPECT_EQ(FormatReportDate(1e12), "Error");

    // The issue date is the edition's for update 0, else the update's.
    const TReportChartsData data = Prepared(Data("NOAA"), Answer({{"E", 1, 0}, {"U", 1, 1}}, {}, "NO"));
    EXPECT_EQ(data.Rows[0].IssueDate, "02 Jan 2013");
    EXPECT_EQ(data.Rows[1].IssueDate, "04 Mar 2013");
}

TEST(ReportRowsTest, AnswersThatTheReportCannotUse)
{
    // The cases after the first damage a copy of this answer in one place. The length given to
    // replace must match the text searched for, for example 21 for the name element around
    // GB100001, or the XML breaks elsewhere and another reason comes out.
    const std::string good = Answer({{"GB100001", 3, 2}}, {}, "FULL");
    const struct {
        std::string xml;
        std::string reason;
    } cases[] = {
        {"<ChartReport> <Database>", "Chart report xml error: 'String expected: <ReportDate\n"},
        {std::string(good).replace(good.find("formatted=\"20 May 2013\""), 23, "formatted=\"\""),
         "Expected report date in xml data, did not find it."},
        {std::string(good).replace(good.find(">FULL<"), 6, "><"), "Expected product.txt type in xml data, did not find it."},
        {std::string(good).replace(good.find("<Name>GB100001</Name>"), 21, "<Name></Name>"), "Expected cell name in xml data, did not find it."},
    };
    for (const auto& c : cases) {
        TReportChartsData data = Data("(S63-GB)");
        std::string reason;
        EXPECT_FALSE(data.ParseReportXml(c.xml, reason));
        // Only the start is compared, which leaves the rest of the XML parser's message open.
        EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason);
    }
}

TEST(ReportRowsTest, TheFirstDatasetOfANameHolds)
{
    const std::string xml = Answer({{"GB100001", 3, 2}}, {}, "NO");
    // The copy goes in just before the end of the database, so 9.9 is the second dataset of that
    // name. If later ones won, the edition would be 9; if both counted, there would be two rows.
    const std::string twice = std::string(xml).insert(xml.find("</Database>"), "<Dataset><Name>GB100001</Name>" + Part("SENC", {"GB100001", 9, 9}) + "</Dataset>");
    const TReportChartsData data = Prepared(Data("NOAA"), twice);
    ASSERT_EQ(data.Rows.size(), 1u);
    EXPECT_EQ(data.Rows[0].Edition, 3);
}

}  // namespace
}  // namespace korvan::repolin
