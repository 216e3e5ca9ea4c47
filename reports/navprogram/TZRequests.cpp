/*
 * Plain text work without state: a request becomes the URL handed to the HTTP client, and the page
 * that comes back becomes a yes or no.
 */
#include "reports/navprogram/TZRequests.h"

#include <array>

namespace korvan::reports::navprogram {

namespace {

// Indexed by the value of TZRequest, so the order must follow the enumerators; entry 0 stands for
// None.
constexpr std::array<std::string_view, 8> kPaths{
    "",
    "/CycleCommand;;Day/Dusk/Night;DayDuskNightDay;DayDuskNightDusk;DayDuskNightNight",
    "/Get;;DayDuskNightDay",
    "/Get;;DayDuskNightDusk",
    "/Get;;DayDuskNightNight",
    "/SimpleCommand;SELECT_CENTER_ON;CenterOn",
    "/SimpleCommand;RadarRangeIn;RadarRangeIn",
    "/SimpleCommand;RadarRangeOut;RadarRangeOut",
};

// The part must not be empty, or the loop would never end.
void RemoveAll(std::string& text, std::string_view part)
{
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

std::string_view RequestPath(TZRequest request)
{
    const auto index = std::size_t(request);
    return index < kPaths.size() ? kPaths[index] : std::string_view{};
}

std::string RequestUrl(std::string_view serviceAddress, TZRequest request)
{
    std::string url = serviceAddress.find("://") == std::string_view::npos ? "http://" : "";
    url.append(serviceAddress).append("/RemoteCommandService").append(RequestPath(request));
    return url;
}

// True followed by a line break, or true in small letters, counts as no.
bool ReplyIsTrue(std::string_view reply)
{
    std::string text(reply);
    RemoveAll(text, "<HTML><BODY>");
    RemoveAll(text, "</BODY></HTML>");
    return text == "True";
}

}  // namespace korvan::reports::navprogram
