/*
 * Keeps short lists of transferred routes, matches incoming reports to their entries and turns
 * entries into grid texts. The list functions own the temporary files: AddNewest and ClearList
 * delete a dropped entry's file with it, while SendAgain returns a copy that still names the same
 * file. Both Find functions compare names in the form ReportRouteName gives, cut to the report's
 * length, and fall back on NewestUnreported, which relies on index 0 being the newest entry.
 */
#include "routeexchange/rtz450/RouteTransferRoute.h"

#include <filesystem>
#include <string_view>
#include <utility>
#include <system_error>

#include "routefiles/RtzManager.h"

namespace korvan::routeexchange {
namespace {

constexpr size_t kReportNameLength = 30;
constexpr size_t kReportVersionLength = 20;

std::string Cut(const std::string& text, size_t length) { return text.substr(0, length); }

int NewestUnreported(const RouteList& list) { return !list.empty() && !list.front().Reported ? 0 : -1; }

// The order of the tests matters: a transfer error is answered before the acceptance letter is
// looked at, and a blank transfer status with an acceptance letter, such as ' ' with 'A', comes
// out as Unknown.
std::string StatusColumn(const RouteTransferRoute& e) {
    if (e.TransferStatus == ' ' && e.AcceptanceStatus == ' ') return " No response";
    if (e.TransferStatus == 'E') return " File transfer error, acceptance N/A";
    if (e.TransferStatus != 'A') return " Unknown";
    switch (e.AcceptanceStatus) {
    case 'A': return " Received and accepted";
    case 'V': return " Received but rejected";
    case 'P': return " Received, acceptance pending";
    default: return " Received, acceptance unknown";
    }
}

}  // namespace

void RouteTransferRoute::Clear() {
    // A fresh object takes the current time as its Time, so the old value is saved here and put
    // back after the reset.
    const std::time_t time = Time;
    *this = RouteTransferRoute{};
    Time = time;
}

void RouteTransferRoute::DeleteFile() const {
    if (FileName.empty()) return;
    // With an error_code, a file that is already gone or cannot be removed throws nothing; the
    // failure is dropped.
    std::error_code ec;
    std::filesystem::remove(FileName, ec);
}

void AddNewest(RouteList& list, RouteTransferRoute entry) {
    list.push_front(std::move(entry));
    while (list.size() > kRouteListLength) {
        list.back().DeleteFile();
        list.pop_back();
    }
}

void ClearList(RouteList& list) {
    for (const RouteTransferRoute& e : list) e.DeleteFile();
    list.clear();
}

RouteTransferRoute SendAgain(const RouteTransferRoute& entry, int32_t attempt) {
    RouteTransferRoute again = entry;
    again.Attempt = attempt;
    again.Sent = again.Reported = again.Accepted = false;
    again.TransferStatus = again.AcceptanceStatus = ' ';
    return again;
}

std::string RouteVersionText(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    // The text has 17 characters, as in "24.03.09 07:05:00", so it fits the buffer and the 20
    // character cut in FindReportedEntry leaves it whole.
    char text[32];
    std::strftime(text, sizeof text, "%y.%m.%d %H:%M:%S", &local);
    return text;
}

std::string ReportRouteName(const std::string& name) {
    static constexpr std::pair<std::string_view, std::string_view> kLetters[] = {
        {"\xC3\x86", "&AElig;"}, {"\xC3\x98", "&Oslash;"}, {"\xC3\x85", "&Aring;"},
        {"\xC3\xA6", "&aelig;"}, {"\xC3\xB8", "&oslash;"}, {"\xC3\xA5", "&aring;"},
    };
    std::string out = name;
    // Two UTF-8 bytes become 7 or 8 characters, and the search resumes behind them. The cut to 30
    // comes later, so a name of 28 plain letters and one Ø is compared as the 28 letters and "&O".
    for (const auto& [letter, entity] : kLetters)
        for (size_t at = out.find(letter); at != std::string::npos; at = out.find(letter, at + entity.size()))
            out.replace(at, letter.size(), entity);
    return out;
}

int FindAnnouncedEntry(const RouteList& received, const sentences::RrtReport& report) {
    for (size_t i = 0; i < received.size(); ++i) {
        const RouteTransferRoute& e = received[i];
        if (Cut(ReportRouteName(e.Name), kReportNameLength) == report.routeName && e.Version.empty() &&
            e.WaypointId.empty())
            return static_cast<int>(i);
    }
    return NewestUnreported(received);
}

int FindReportedEntry(const RouteList& sent, const sentences::RrtReport& report) {
    for (size_t i = 0; i < sent.size(); ++i) {
        const RouteTransferRoute& e = sent[i];
        if (e.Monitored != (report.reportType == 'M')) continue;
        if (Cut(ReportRouteName(e.Name), kReportNameLength) == report.routeName &&
            Cut(e.Version, kReportVersionLength) == report.routeVersion && e.WaypointId == report.waypointId)
            return static_cast<int>(i);
    }
    // This fallback compares neither name nor kind: the front entry is taken if no report was
    // matched to it yet.
    return NewestUnreported(sent);
}

RouteGridRow RouteGridRowOf(const RouteTransferRoute& e, int index) {
    RouteGridRow row;
    row.rowObject = e.Sent ? index : -1;
    row.cells[0] = std::string(" ").append(routefiles::RTZManager::DecodeRTZText(e.Name));
    // The version, activity and status cells are meaningful once a report was matched, so a
    // received entry still waiting for one leaves early.
    if (e.Received && !e.Reported) {
        row.cells[3] = "Waiting for transfer report";
        return row;
    }
    row.cells[1] = " " + e.Version;
    if (!e.Monitored)
        row.cells[2] = " No";
    else if (e.WaypointIndex < 0)
        row.cells[2] = " Yes (WP '" + e.WaypointId + "')";
    else
        row.cells[2] = " Yes (WP " + std::to_string(e.WaypointIndex) + ")";
    row.cells[3] = StatusColumn(e);
    if (e.Received && e.TransferStatus == 'A' && e.AcceptanceStatus == 'A') row.rowObject = index;
    // Attempt counts the earlier tries, so a value of 1 reads "(attempt 2)" and a first try gets
    // no suffix.
    if (!e.Received && e.Attempt > 0) row.cells[3] += " (attempt " + std::to_string(e.Attempt + 1) + ")";
    return row;
}

std::string TransferStatusText(char status) {
    switch (status) {
    case ' ': return "No response";
    case 'A': return "Received";
    case 'E': return "Error";
    default: return std::string(1, status);
    }
}

std::string AcceptanceStatusText(char status) {
    switch (status) {
    case ' ': return "No response";
    case 'A': return "Accepted";
    case 'N': return "N/A";
    case 'P': return "Pending";
    case 'V': return "Rejected";
    default: return std::string(1, status);
    }
}

}  // namespace korvan::routeexchange
