#pragma once
// The stored screenshots: Screens\yymmddhhnnss.jpg below the program folder. Only names of
// exactly 16 characters whose first twelve are digits of a real date and time are taken.

#include <QDateTime>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvan::reports {

inline constexpr int kMostListedScreenshots = 100;

// The moment a screenshot's file name tells; none for a name that is not a screenshot's.
std::optional<QDateTime> ScreenshotMoment(const std::string& fileName);

// The screenshot names of the folder in name order (the order of their moments), the last 100
// when there are more; empty when the folder is missing.
std::vector<std::string> ListScreenshots(const std::filesystem::path& folder);

// "dd.mmm yy<TAB>hh:nn:ss" of the moment, the month's short name from the locale.
QString ScreenshotListLine(const QDateTime& moment);

}  // namespace korvan::reports
