#pragma once
// The one report of a layer's need that was not connected: logged once per user and need, so
// that a missing connection is seen without flooding the log. Any thread.

#include <string_view>

namespace korvan::core {

void LogMissingNeed(std::string_view user, std::string_view need, std::string_view layer);

// `need`, after reporting it when it is null.
template <class Need>
Need* Checked(Need* need, std::string_view user, std::string_view name, std::string_view layer)
{
    if (need == nullptr) LogMissingNeed(user, name, layer);
    return need;
}

}  // namespace korvan::core
