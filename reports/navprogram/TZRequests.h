#pragma once
// The outside navigation program's (TimeZero's) HTTP command service as the link uses it: the
// seven requests, the URL of each on the service address, and how a reply is read.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::reports::navprogram {

enum class TZRequest : std::int32_t {
    None = 0,
    CyclePalette = 1,  // TimeZero steps on to its next palette; the reply is not used
    DayQuery = 2,      // is the Day palette on?
    DuskQuery = 3,
    NightQuery = 4,
    CenterOn = 5,  // keypad commands
    RangeIn = 6,
    RangeOut = 7,
};

// "host:port" of the service when [Options] timezero_url does not say.
inline constexpr const char* kDefaultServiceAddress = "localhost:32000";

// The request's path below "/RemoteCommandService"; empty for None.
std::string_view RequestPath(TZRequest request);
// "http://" + address + "/RemoteCommandService" + path; an address that names its scheme keeps it.
std::string RequestUrl(std::string_view serviceAddress, TZRequest request);
// The reply with every "<HTML><BODY>" and "</BODY></HTML>" removed is exactly "True".
bool ReplyIsTrue(std::string_view reply);

}  // namespace korvan::reports::navprogram
