/*
 * Reads moments from screenshot file names and words them for the list; ScreenshotMoment is also
 * the filter by which ListScreenshots picks the files of a folder.
 */
#include "reports/windows/ScreenshotList.h"

#include <QLocale>

#include <algorithm>
#include <cctype>

namespace korvan::reports {

namespace {

constexpr size_t kNameLength = 16;  // yymmddhhnnss.jpg
constexpr size_t kDigits = 12;

// Both characters must be digits, which ScreenshotMoment checks first; "07" gives 7.
int Number(const std::string& name, size_t at) { return (name[at] - '0') * 10 + (name[at + 1] - '0'); }

bool IsJpegName(const std::string& name)
{
    if (name.size() != kNameLength) return false;
    std::string extension = name.substr(kDigits);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".jpg";
}

}  // namespace

std::optional<QDateTime> ScreenshotMoment(const std::string& name)
{
    if (!IsJpegName(name)) return std::nullopt;
    if (!std::all_of(name.begin(), name.begin() + kDigits, [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    // 240229153005.jpg gives 29 February 2024, 15:30:05; 230229153005.jpg has twelve digits but no
    // valid date and is refused below.
    const QDate date(2000 + Number(name, 0), Number(name, 2), Number(name, 4));
    const QTime time(Number(name, 6), Number(name, 8), Number(name, 10));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

std::vector<std::string> ListScreenshots(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms report a missing folder through ec instead of throwing; the loop ends
    // and the names found so far stay.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (ScreenshotMoment(name)) names.push_back(std::move(name));
    }
    // Fixed-width fields from year down to second make text order time order, so the oldest stand
    // in front: of 130 names the first 30 go.
    std::sort(names.begin(), names.end());
    if (names.size() > size_t(kMostListedScreenshots)) names.erase(names.begin(), names.end() - kMostListedScreenshots);
    return names;
}

QString ScreenshotListLine(const QDateTime& moment)
{
    const QDate d = moment.date();
    return QString::asprintf("%02d.", d.day()) + QLocale().monthName(d.month(), QLocale::ShortFormat) +
           QString::asprintf(" %02d\t", d.year() % 100) + moment.time().toString("hh:mm:ss");
}

}  // namespace korvan::reports
