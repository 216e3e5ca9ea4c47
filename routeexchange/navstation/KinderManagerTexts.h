#pragma once
// The route planning link's texts and limits, shared by its export and import sides.

#include <ctime>
#include <string>

namespace korvan::routeexchange {

inline constexpr const char* kNotPresent = "NavStation is not present on the system";
inline constexpr const char* kNoLibrary = "Cannot find the NavStation route library";
inline constexpr const char* kNoRoute = "Could not find the specified route";
inline constexpr const char* kNoStore = "Database interface is uninitialized";
inline constexpr const char* kWriteException = "Exception occurred while writing route file";
inline constexpr std::time_t kNewerBySeconds = 5;

// "Failed to save one or more routes from NavStation.\nReason: " and the reason.
inline std::string SaveFailedText(const std::string& reason)
{
    return "Failed to save one or more routes from NavStation.\nReason: " + reason;
}

}  // namespace korvan::routeexchange
