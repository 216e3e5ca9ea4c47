#include "platform/win/LogStamp.h"

namespace korvan::win {

std::string LogStamp(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d.%m.%y %H:%M", &local);
    return stamp;
}

}  // namespace korvan::win
