// The route transfer's route entries and log without the window: what a grid row shows for each
// state of an entry, the five-entry lists, which entry a report belongs to, and the log's lines
// and daily shortening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routeexchange/rtz450/RouteTransferLog.h"
#include "routeexchange/rtz450/RouteTransferRoute.h"
#include "tests/TestSupport.h"

namespace korvan::routeexchange {
namespace {

// Builds route entries by hand and passes them to the functions behind the transfer window: the
// one that turns an entry into grid cells, those that add to and clear the lists, and those that
// match a report to an entry. The lists run from newest to oldest, so index 0 is the latest
// transfer, and each entry owns a file on disk that goes when the entry does. The last test writes
// real log files in a temporary folder and shortens them.
RouteTransferRoute Entry(const std::string& name, char transfer, char acceptance) {
    RouteTransferRoute e;
    e.Name = name;
    e.Version = "26.01.02 10:00:00";
    e.TransferStatus = transfer;
    e.AcceptanceStatus = acceptance;
    return e;
}

TEST(RouteTransferEntries, GridRowsShowEachStateOfAnEntry) {
    // The entries are copied one from another, so a flag set on an earlier one carries into those
    // made after it. The name holds an escaped ampersand, which the grid shows as a plain one.
    RouteTransferRoute waiting = Entry("Fjord &amp; Sound", 'A', 'A');
    waiting.Received = true;
    RouteTransferRoute accepted = waiting;
    accepted.Reported = true;
    accepted.Monitored = true;
    accepted.WaypointIndex = 3;
    RouteTransferRoute notFound = accepted;
    notFound.WaypointIndex = -1;
    notFound.WaypointId = "WP9";
    RouteTransferRoute sent = Entry("Out", ' ', ' ');
    sent.Sent = true;
    RouteTransferRoute second = Entry("Out", 'E', 'N');
    // Attempts count from 0, so 1 is shown as "(attempt 2)".
    second.Attempt = 1;
    struct Row {
        const char* legend;
        RouteTransferRoute entry;
        std::array<std::string, 4> cells;
        int32_t rowObject;
    } rows[] = {
        {"received, no report yet", waiting, {" Fjord & Sound", "", "", "Waiting for transfer report"}, -1},
        {"received and accepted: importable", accepted,
         {" Fjord & Sound", " 26.01.02 10:00:00", " Yes (WP 3)", " Received and accepted"}, 2},
        {"monitored, waypoint not found", notFound, {" Fjord & Sound", " 26.01.02 10:00:00", " Yes (WP 'WP9')",
                                                     " Received and accepted"}, 2},
        {"sent, no response", sent, {" Out", " 26.01.02 10:00:00", " No", " No response"}, 2},
        {"transfer error, second attempt", second,
         {" Out", " 26.01.02 10:00:00", " No", " File transfer error, acceptance N/A (attempt 2)"}, -1},
        {"rejected", Entry("R", 'A', 'V'), {" R", " 26.01.02 10:00:00", " No", " Received but rejected"}, -1},
        {"pending", Entry("R", 'A', 'P'), {" R", " 26.01.02 10:00:00", " No", " Received, acceptance pending"}, -1},
        {"not applicable", Entry("R", 'A', 'N'), {" R", " 26.01.02 10:00:00", " No", " Received, acceptance unknown"}, -1},
        {"unknown transfer status", Entry("R", 'X', 'A'), {" R", " 26.01.02 10:00:00", " No", " Unknown"}, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.legend);
        // The 2 is the index handed in. It comes back as rowObject only for rows that can be acted
        // on, here the accepted and the unanswered ones; the others give -1.
        const RouteGridRow row = RouteGridRowOf(r.entry, 2);
        EXPECT_EQ(row.cells, r.cells);
        EXPECT_EQ(row.rowObject, r.rowObject);
    }
}

TEST(RouteTransferEntries, ListsKeepFiveAndDeleteTheFilesOfDroppedEntries) {
    test::TempProgramFolder home;
    RouteList list;
    // The sixth entry pushes out the first, R1, and its file f1 must go with it, while f2 of the
    // oldest entry kept stays.
    for (int i = 1; i <= 6; ++i) {
        RouteTransferRoute e = Entry("R" + std::to_string(i), ' ', ' ');
        e.FileName = home.write("f" + std::to_string(i), "x").string();
        AddNewest(list, e);
    }
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list.front().Name, "R6");
    EXPECT_EQ(list.back().Name, "R2");
    EXPECT_FALSE(std::filesystem::exists(home / "f1"));
    EXPECT_TRUE(std::filesystem::exists(home / "f2"));
    ClearList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(std::filesystem::exists(home / "f6"));
}

TEST(RouteTransferEntries, ReportsFindTheirEntryOrTheNewestUnreported) {
    RouteList sent;
    RouteTransferRoute monitored = Entry("Ålesund", ' ', ' ');
    monitored.Monitored = true;
    monitored.WaypointId = "2";
    sent.push_back(Entry("Alt", ' ', ' '));
    sent.push_back(monitored);
    sentences::RrtReport report;
    report.reportType = 'M';
    // Reports carry special letters as named entities, so the entry's name is put into that form
    // before the two are compared. A bare ampersand is left alone.
    report.routeName = "&Aring;lesund";
    report.routeVersion = "26.01.02 10:00:00";
    report.waypointId = "2";
    report.transferStatus = 'A';
    EXPECT_EQ(ReportRouteName("Ålesund & Ærø"), "&Aring;lesund & &AElig;r&oslash;");
    EXPECT_EQ(FindReportedEntry(sent, report), 1) << "the monitored one of that name";
    report.routeName = "Elsewhere";
    EXPECT_EQ(FindReportedEntry(sent, report), 0) << "no name matches: the newest without a report";
    // Once the newest entry has its report, the fallback does not move on to the second one and
    // gives -1.
    sent.front().Reported = true;
    EXPECT_EQ(FindReportedEntry(sent, report), -1);

    RouteList received;
    RouteTransferRoute fresh = Entry(std::string(40, 'N'), 'A', 'A');
    // This entry has no version, yet the report that carries one still finds it. It stands at
    // index 1, so the result can't come from simply taking the newest.
    fresh.Version.clear();
    received.push_back(Entry("Old", 'A', 'A'));
    received.push_back(fresh);
    report.routeName = std::string(30, 'N');
    EXPECT_EQ(FindAnnouncedEntry(received, report), 1) << "names compared cut to 30 characters";
}

TEST(RouteTransferLog, LinesAndTheDailyShortening) {
    test::TempProgramFolder home;
    std::tm t{};
    // Years count from 1900 and months from 0, so this is January 2026. The -1 for daylight saving
    // lets mktime decide, which keeps 09:05 as local time in any zone.
    t.tm_year = 126;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_isdst = -1;
    EXPECT_EQ(RouteTransferLogLine("Route receiver starting", std::mktime(&t)), "02.01.26 09:05 Route receiver starting");

    const auto log = home / "rtz_transfer.log";
    int kept = 0;
    std::string error;
    EXPECT_TRUE(TruncateRouteTransferLog(log, 1000, kept, error)) << "no log yet: nothing to do";
    EXPECT_EQ(kept, -1);
    // Shortening starts when the count reaches the maximum, not above it: 999 of 1000 is left
    // alone and reported as -1, 1000 keeps 500, and 21 keeps 10, the half rounded down.
    struct Row {
        int lines, maxLines, kept;
    } rows[] = {{999, 1000, -1}, {1000, 1000, 500}, {21, 21, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.lines) + " of " + std::to_string(r.maxLines));
        // Appending adds to an existing file, so without this the lines of the previous row would
        // be counted too.
        std::filesystem::remove(log);
        for (int i = 1; i <= r.lines; ++i) ASSERT_TRUE(AppendRouteTransferLog(log, "line " + std::to_string(i)));
        ASSERT_TRUE(TruncateRouteTransferLog(log, r.maxLines, kept, error)) << error;
        EXPECT_EQ(kept, r.kept);
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadRouteTransferLog(log, lines, error));
        ASSERT_EQ(static_cast<int>(lines.size()), r.kept < 0 ? r.lines : r.kept);
        EXPECT_EQ(lines.back(), "line " + std::to_string(r.lines)) << "the newest stay";
    }
    EXPECT_EQ(test::readFile(log).substr(0, 9), "line 12\r\n") << "lines end with CR LF";
}

}  // namespace
}  // namespace korvan::routeexchange
