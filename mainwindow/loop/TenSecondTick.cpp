/*
 * Holds the decisions of the slow tick: which box to show, whether the network link stands, and
 * whether the hourly work or a new track day is due. The functions work independently on state the
 * caller owns. Three of them consume what they report by clearing a code, resetting a counter or
 * saving the day, so a result must be acted on when it is returned.
 */
#include "mainwindow/loop/TenSecondTick.h"

#include <array>

namespace korvan::mainwindow::loop {

namespace {

constexpr std::string_view kChartDataFile = "ostrelv.dat";

enum class BoxText { Fixed, Detail, RouteWarning };

struct DeferredRow {
    BoxText kind;
    std::string_view text;     // the fixed text
    std::string_view caption;
    bool warning;
};

// Codes 1..8.
constexpr std::array<DeferredRow, 8> kDeferredBoxes{{
    {BoxText::Fixed, "Error un-zip !", kChartDataFile, false},
    {BoxText::Detail, "", kChartDataFile, false},
    {BoxText::Fixed, "Error info-len !", kChartDataFile, false},
    {BoxText::Detail, "", "ostrelv.dat Indexlines", false},
    {BoxText::Fixed, "Error info-len !", kChartDataFile, false},
    {BoxText::Fixed, "CRC checksum error !", kChartDataFile, false},
    {BoxText::RouteWarning, "", "Warning Primary Route!", true},
    {BoxText::RouteWarning, "", "Warning Secondary Route!", true},
}};

}  // namespace

std::optional<DeferredBox> TakeDeferredMessage(DeferredMessage& message)
{
    const int code = message.code;
    if (code <= 0) return std::nullopt;
    // Cleared before the range check, so an unknown code also yields one box and is not shown
    // again.
    message.code = 0;
    if (code > static_cast<int>(kDeferredBoxes.size())) return DeferredBox{"", std::string(kChartDataFile), false};
    // Codes start at 1 and rows at 0, so the row order is part of the code's meaning.
    const DeferredRow& row = kDeferredBoxes[static_cast<size_t>(code - 1)];
    DeferredBox box{std::string(row.text), std::string(row.caption), row.warning};
    if (row.kind == BoxText::Detail) box.text = message.text;
    if (row.kind == BoxText::RouteWarning) box.text = message.routeWarning;
    return box;
}

std::optional<bool> NetworkLinkPresent(std::string_view peerAddress, const std::vector<std::string>& localAddresses)
{
    size_t cut = std::string_view::npos;
    size_t from = 0;
    for (int dot = 0; dot < 3; ++dot) {
        cut = peerAddress.find('.', from);
        if (cut == std::string_view::npos) return std::nullopt;
        from = cut + 1;
    }
    // The third dot itself is left out: a.b.c.d gives the prefix a.b.c.
    const std::string_view prefix = peerAddress.substr(0, cut);
    int total = 0;
    for (const std::string& address : localAddresses) {
        if (address.find(prefix) != std::string::npos) ++total;
        // Each loopback entry takes one off the total, so a list with one such entry needs two
        // matches to give true.
        if (address.find("127.0.0.1") != std::string::npos) --total;
    }
    return total >= 1;
}

bool HourlyRunDue(TenSecondState& state, bool chartDrawPending)
{
    ++state.hourlyRunCounter;
    // The counter is kept while a draw is pending, so the run is put off, not lost: it comes at
    // the first call without a draw. Otherwise the 361st call is the first to return true.
    if (state.hourlyRunCounter <= TenSecondState::kHourlyRuns || chartDrawPending) return false;
    state.hourlyRunCounter = 0;
    return true;
}

bool NewTrackDay(int16_t& savedDayOfYear, int dayOfYear, double latitudeDeg, double longitudeDeg)
{
    // Without a position the saved day stays as it is, so the change of day is noticed again once
    // a position arrives.
    if (dayOfYear == savedDayOfYear || latitudeDeg == 0.0 || longitudeDeg == 0.0) return false;
    savedDayOfYear = static_cast<int16_t>(dayOfYear);
    return true;
}

}  // namespace korvan::mainwindow::loop
