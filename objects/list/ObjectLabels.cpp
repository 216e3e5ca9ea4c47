/*
 * Composes chart labels for stored objects and for route waypoints. Names are converted from the
 * stored 8-bit text to UTF-8, while a waypoint's state arrives packed into its label number and is
 * unpacked here.
 */
#include "objects/list/ObjectLabels.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/win/TextCodec.h"

namespace korvan::objects {

namespace {

constexpr int kEtaLabel = 2000;
constexpr int kMarkedLabel = 1000;
constexpr const char* kHasText = " (!)";

std::string LocalDate(uint32_t seconds)
{
    const std::time_t t = seconds;
    std::tm local{};
    // A time of 0 means no date, not 1 January 1970.
    if (seconds == 0 || !localtime_r(&t, &local)) return "---";
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d-%02d", local.tm_mday, local.tm_mon + 1, local.tm_year % 100);
    return text;
}

}  // namespace

std::string ObjectLabelText(const IdRecord& header, bool hasOwnText, const ObjectLabelChoices& choices)
{
    const bool track = header.kind == kKindTrack;
    if (track && !choices.trackLabels) return {};
    // strnlen stops at the field's end, so a name that fills it without a terminating zero is
    // still read correctly.
    std::string label = win::Cp1252ToUtf8(std::string(header.text, strnlen(header.text, sizeof header.text)));
    if (label.empty() && (track || (header.kind == kKindSymbol && choices.symbolDateLabels)))
        label = LocalDate(header.time);
    if (hasOwnText) label += label.empty() ? "(!)" : kHasText;
    return label;
}

WaypointLabel WaypointLabelText(int labelNumber, bool showWpNumbers, bool hasRemarks)
{
    WaypointLabel label;
    // The larger offset is tested first, since 2001 would also pass as marked. The ETA label
    // returns early and so never shows the remarks sign.
    if (labelNumber >= kEtaLabel) {
        label.eta = true;
        label.text = "ETA";
        return label;
    }
    // 1005 becomes a marked waypoint labelled "W 5".
    if (labelNumber >= kMarkedLabel) {
        label.marked = true;
        labelNumber -= kMarkedLabel;
    }
    if (showWpNumbers) label.text = "W " + std::to_string(labelNumber);
    if (hasRemarks) label.text += kHasText;
    return label;
}

}  // namespace korvan::objects
