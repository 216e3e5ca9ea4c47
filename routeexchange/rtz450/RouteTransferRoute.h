#pragma once
// One route of the route transfer window's send queue, Sent list or Received list, the lists'
// rules (newest first, at most five, the file of a dropped entry deleted), how a route
// transfer report finds its entry, and the texts of a route grid row.

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>

#include "sentences/ins/InsSentences.h"

namespace korvan::routeexchange {

struct RouteTransferRoute {
    std::string Name;       // as the RTZ file gives it; a received route without one takes its report's
    std::string Version;    // sent: "yy.mm.dd hh:nn:ss" of Time; received: the report's version
    std::string FileName;   // the temporary RTZ or RTZP file in the transfer folder
    bool Sent = false;      // the file's transfer completed
    bool Received = false;  // made from a received file
    bool Reported = false;  // a route transfer report was matched to it
    bool Accepted = false;  // received: the file converted into a route
    char TransferStatus = ' ';    // ' ' none, 'A' received, 'E' error
    char AcceptanceStatus = ' ';  // ' ' none, 'A' accepted, 'V' rejected, 'P' pending, 'N' not applicable
    bool Monitored = false;       // the monitored route (report type M), else an alternate route
    int32_t WaypointIndex = 0;    // sent monitored: the waypoint number; received monitored: index found, -1 none
    std::string WaypointId;       // sent monitored: WaypointIndex as text; received: the report's
    std::string ErrorText;        // received: why the file was not accepted
    std::time_t Time = std::time(nullptr);
    int32_t Attempt = 0;          // transfer attempts before this one

    // Every field to its new value but Time.
    void Clear();
    // Deletes FileName when it names an existing file.
    void DeleteFile() const;
};

using RouteList = std::deque<RouteTransferRoute>;  // newest first

inline constexpr size_t kRouteListLength = 5;

// Puts the entry at the top; beyond five entries the oldest are dropped and their files deleted.
void AddNewest(RouteList& list, RouteTransferRoute entry);
// Deletes every entry's file and empties the list.
void ClearList(RouteList& list);

// A sent entry made ready to be sent again as attempt `attempt` (0 for Resend): not sent, not
// reported, no statuses; file, name, version and waypoint stay, so the other station receives
// the same version again.
RouteTransferRoute SendAgain(const RouteTransferRoute& entry, int32_t attempt);

// "yy.mm.dd hh:nn:ss" of a local time.
std::string RouteVersionText(std::time_t time);

// A route name as a route transfer report carries it: the name as the route file holds it
// (its XML characters already written as entities), with the letters Æ Ø Å æ ø å written as
// "&AElig;" and so on, so that the sentence stays in its character set.
std::string ReportRouteName(const std::string& name);

// The received entry an announcement (both statuses blank) belongs to: the newest whose report
// name cut to 30 characters is the report's and which has no version and no waypoint id yet;
// failing that the newest entry when it is not reported yet; -1 when none.
int FindAnnouncedEntry(const RouteList& received, const sentences::RrtReport& report);
// The sent entry a receiver's report belongs to: the newest of the report's kind (monitored for
// 'M') whose report name cut to 30, version cut to 20 and waypoint id are the report's; failing that
// the newest entry when it is not reported yet; -1 when none.
int FindReportedEntry(const RouteList& sent, const sentences::RrtReport& report);

// The four cells of a grid row and its row object (the list index when the entry can be
// selected for Resend or Import, else -1).
struct RouteGridRow {
    std::array<std::string, 4> cells;
    int32_t rowObject = -1;
};
inline constexpr std::array<const char*, 4> kRouteGridHeader{" Route name", " Version", " Active", " Transfer status"};
RouteGridRow RouteGridRowOf(const RouteTransferRoute& entry, int index);

// "No response", "Received", "Error" / "No response", "Accepted", "N/A", "Pending", "Rejected"
// for the send status line's report text.
std::string TransferStatusText(char status);
std::string AcceptanceStatusText(char status);

}  // namespace korvan::routeexchange
