// MEDIA.TXT and the analysis of a medium's exchange sets.
#include "chartimport/listings/S63MediaListing.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/listings/S63ProductListing.h"
#include "chartimport/media/MediaPaths.h"
#include "chartimport/text/MediaText.h"
#include "chartimport/text/TextFields.h"
#include "chartimport/text/TextLines.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

// The length is tested first, so id[0] exists when the letter is looked up. With "MU", "M1" and
// "U12" pass, while "M" and "M123" fail.
bool IsMediumId(std::string_view id, const char* firstLetters)
{
    return (id.size() == 2 || id.size() == 3) && std::string_view(firstLetters).find(id[0]) != std::string_view::npos;
}

std::string Trimmed(const std::string& field) { return FromMediaText(Trim(field)); }

// One entry line; false when a field is missing or breaks its rule. Throws for a date that is
// no day of the calendar (the whole read fails).
bool ParseEntry(std::string_view line, S63_MediaListingEntry& entry, bool& impossibleDate)
{
    LineFields fields(line);
    std::string field;
    if (!fields.Next(";", field)) return false;
    entry.mediumId = Trimmed(field);
    if (!IsMediumId(entry.mediumId, "MU")) return false;
    if (!fields.Next(";,", field)) return false;
    entry.exchangeSetId = Trimmed(field);
    if (!IsMediumId(entry.exchangeSetId, "BU")) return false;
    // Built in the form of a product's location, such as "M1;B1", because CountProducts finds the
    // entry by comparing the two strings.
    entry.key = entry.mediumId + ";" + entry.exchangeSetId;
    if (!fields.Next(",", field)) return false;
    const std::string_view date = Trim(field);
    if (date.size() < 8) return false;
    // The fallbacks 9999, 13 and 32 lie outside the ranges tested next, so a part that is no
    // number drops the line like a month of 13 does.
    const auto [year, month, day] = DateParts(date, {9999, 13, 32});
    if (year == 9999 || month > 12 || day > 31) return false;
    const std::optional<double> calendar = CalendarDate(year, month, day);
    // 20230230 passes the range test but is no calendar day. The flag lets ReadMediaFile tell this
    // case, which ends the whole read, from an ordinary bad line, which it skips.
    if (!calendar) {
        impossibleDate = true;
        return false;
    }
    entry.issueDate = *calendar;
    if (!fields.Next("'", field)) return false;
    entry.title = Trimmed(field);
    // An empty piece or a lone comma is only what stands between two fields, not the title, so the
    // text up to the next quote is taken instead.
    if (entry.title.empty() || entry.title == ",") {
        if (!fields.Next("'", field)) return false;
        entry.title = Trimmed(field);
    }
    if (!fields.Next(",'", field)) return false;
    entry.description = Trimmed(field);
    // Up to two more pieces are read here, as both a quote and a comma may stand between the title
    // and the description's text.
    if (entry.description.empty() || entry.description == "'") {
        if (!fields.Next("'", field)) return false;
        entry.description = Trimmed(field);
        if (entry.description.empty() || entry.description == ",") {
            if (!fields.Next("'", field)) return false;
            entry.description = Trimmed(field);
        }
    }
    if (!fields.Next(",", field)) return false;
    entry.extraText1 = Trimmed(field);
    if (!fields.Next(",", field)) return false;
    entry.extraText2 = Trimmed(field);
    return true;
}

}  // namespace

// Assigning a fresh listing resets all fields at once, including ones added later; the manager has
// to be saved around it because the fresh listing holds a null one.
void S63_MediaListing::Clear()
{
    S63Manager* owner = manager;
    *this = S63_MediaListing{};
    manager = owner;
}

// Adds to the listing without clearing it, and fields already filled stay when a later check
// fails. Read calls Clear first, so it starts from an empty listing.
int32_t S63_MediaListing::ReadMediaFile(const std::string& path)
{
    try {
        if (path.empty()) return kInvalidArgument;
        const std::optional<std::vector<std::string>> lines = ReadTextLines(path, LineEnds::Lf);
        if (!lines || lines->empty()) return kNoValidChartData;

        const std::string_view header = (*lines)[0];
        // The last header column used is 36. The untrimmed line is at least as long as the trimmed
        // one, so the column reads below stay inside it.
        if (Trim(header).size() < 36) return kNoValidChartData;
        const std::string_view code = Trim(Columns(header, 1, 2));
        if (code.size() != 2) return kNoValidChartData;
        dataServerCode = FromMediaText(code);
        mediaName = ReplaceAll(FromMediaText(Trim(Columns(header, 3, 10))), "_", "-");
        const auto [year, month, day] = DateParts(Columns(header, 13, 8), {9999, 13, 32});
        // A date outside the ranges is tolerated and leaves issueDate as it was. One inside them
        // that is no calendar day, such as 20230230, fails the read.
        if (year != 9999 && month <= 12 && day <= 31) {
            const std::optional<double> date = CalendarDate(year, month, day);
            if (!date) return kExceptionOccurred;
            issueDate = *date;
        }
        mediaType = FromMediaText(Trim(Columns(header, 21, 10)));
        if (!ContainsNoCase(mediaType, "BASE") && !ContainsNoCase(mediaType, "UPDATE")) return kNoValidChartData;
        if (Columns(header, 31, 1) != "M") return kNoValidChartData;
        // Two columns hold 99 at most, so the fallback 999 can only mean that no number was there;
        // the test below rejects it for both numbers.
        mediaNumber = IntOr(Columns(header, 32, 2), 999);
        if (Columns(header, 34, 1) != "X") return kNoValidChartData;
        mediaCount = IntOr(Columns(header, 35, 2), 999);
        if (mediaNumber >= 999 || mediaCount >= 999) return kNoValidChartData;

        if (lines->size() < 2) return kNoValidChartData;
        {
            LineFields fields((*lines)[1]);
            std::string field;
            if (!fields.Next(",", field)) return kNoValidChartData;
            mediumId = Trimmed(field);
            if (!IsMediumId(mediumId, "MU")) return kNoValidChartData;
            // Only the medium id is required on this line. A missing title or comment ends the
            // parsing of the line, not the read.
            if (fields.Next("'", field)) {
                mediumTitle = FromMediaText(field);
                bool more = true;
                if (field.empty() || field == ",") {
                    more = fields.Next("'", field);
                    if (more) mediumTitle = FromMediaText(field);
                }
                if (more && fields.Next(",'", field)) {
                    mediumComment = FromMediaText(field);
                    if ((field.empty() || field == "'") && fields.Next("'", field)) {
                        mediumComment = FromMediaText(field);
                        if ((field.empty() || field == ",") && fields.Next("'", field)) mediumComment = FromMediaText(field);
                    }
                }
            }
        }

        // Index 2 is the third line, the first after the header and the medium line. Lines that do
        // not parse are skipped, so blank lines do no harm.
        for (size_t i = 2; i < lines->size(); ++i) {
            S63_MediaListingEntry entry;
            bool impossibleDate = false;
            if (!ParseEntry((*lines)[i], entry, impossibleDate)) {
                if (impossibleDate) return kExceptionOccurred;
                continue;
            }
            entry.selected = true;
            entry.exchangeSet.manager = manager;
            // A BASE listing keeps every set, also those on other media. Otherwise only sets named
            // like the medium count: with medium id "U1", "U1;U1" goes to entries and "U1;U2" to
            // otherSetEntries.
            if (mediaType == "BASE" || entry.exchangeSetId == mediumId) entries.push_back(std::move(entry));
            else otherSetEntries.push_back(std::move(entry));
        }
        return entries.empty() ? kNoValidChartData : kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_MediaListing::ReadMediaFile", e.what());
        return kExceptionOccurred;
    }
}

// Works in a fixed order: remember the choice, clear, parse the listing, analyse the sets at hand,
// count products if only the layout was read, then settle the selection. A failure on the way
// leaves the listing partly filled with readOk false.
int32_t S63_MediaListing::Read(const std::string& path, bool layoutOnly, bool keepSelection)
{
    try {
        if (manager == nullptr) return kUnspecifiedError;
        std::error_code ec;
        if (path.empty() || !fs::is_directory(path, ec)) return kInvalidArgument;

        // The choice and the medium id must be copied before Clear empties the entries they come
        // from. An empty listing has no choice to keep.
        const bool remembered = keepSelection && !entries.empty();
        const std::string rememberedMedium = mediumId;
        std::set<std::string> rememberedTitles;
        if (remembered)
            for (const S63_MediaListingEntry& entry : entries)
                if (entry.selected) rememberedTitles.insert(entry.title);

        Clear();
        folder = path;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // The plain path stands in when no file is found, so listingPath is set in either case.
        // The missing file then shows as empty entries and kNoValidChartData.
        listingPath = MediaPath(folder, "MEDIA.TXT").value_or(folder + "/MEDIA.TXT");
        // symlink_status does not follow links, so a MEDIA.TXT that is a symbolic link is not
        // read.
        if (fs::is_regular_file(fs::symlink_status(listingPath, ec)))
            if (const int32_t result = ReadMediaFile(listingPath); result < 0) return result;
        if (entries.empty()) return kNoValidChartData;

        // Known only now, as the new medium id comes from the listing just parsed. On another
        // medium the remembered titles are ignored.
        const bool sameMedium = remembered && mediumId == rememberedMedium;
        bool anyUsable = false;
        int32_t last = kSuccess;
        for (S63_MediaListingEntry& entry : entries) {
            // Passes over sets that lie on other media: with BASE medium "M1", the entry "M2;B5"
            // stays in the list without being analysed. On other types a set named like the medium
            // is analysed whatever medium id its line gives.
            if (entry.mediumId != mediumId && (mediaType == "BASE" || entry.exchangeSetId != mediumId)) continue;
            const std::optional<std::string> setFolder = MediaPath(folder, entry.exchangeSetId);
            const bool deselectedBefore = sameMedium && !rememberedTitles.contains(entry.title);
            // A set the operator had deselected on this same medium gets the layout reading only,
            // even when a full one was asked for.
            last = setFolder ? entry.exchangeSet.Read(*setFolder, false, false, layoutOnly || deselectedBefore)
                             : kInvalidArgument;
            // A good code is not enough: the serial file must have been read and the analysis
            // completed too.
            const bool usable = last >= 0 && entry.exchangeSet.serialRead && entry.exchangeSet.analysed;
            if (usable) {
                anyUsable = true;
                if (mediaType == "UPDATE")
                    if (const std::optional<std::string> status = MediaPath(folder, "INFO\\STATUS.LST"))
                        requiredBases.ReadStatusList(*status);
            } else {
                entry.selected = false;
                entry.exchangeSet.analysed = false;
            }
        }
        // One usable set is enough to go on. Otherwise the code is that of the last set tried, not
        // of the first failure; if that code was no error, kNoValidChartData is returned.
        if (!anyUsable) return last < 0 ? last : kNoValidChartData;

        // Has to run before the selection below, which drops sets with a product count of 0.
        if (layoutOnly)
            if (const int32_t counted = CountProducts(); counted < 0) return counted;

        for (S63_MediaListingEntry& entry : entries) {
            // Titles decide here, so sets sharing a title share the choice, and a set whose title
            // was not selected before ends up deselected.
            if (sameMedium) entry.selected = rememberedTitles.contains(entry.title);
            else if (entry.exchangeSet.productCount == 0) entry.selected = false;
        }
        readOk = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_MediaListing::Read", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63_MediaListing::CountProducts()
{
    // Set to zero first, so that a repeated call does not add to the earlier counts; they also
    // stay 0 when the product list fails.
    for (S63_MediaListingEntry& entry : entries) entry.exchangeSet.productCount = 0;
    S63_ProductListing products;
    const std::string productsPath = MediaPath(folder, "INFO\\PRODUCTS.TXT").value_or("");
    if (const int32_t result = products.Read(productsPath, dataServerCode, false); result < 0) return result;
    for (const auto& [key, product] : products.products) {
        // A product without a location cannot be assigned to a set. One whose location matches no
        // entry is passed over as well, so the counts may sum to less than the list holds.
        if (!product.IsValid() || product.location.empty()) continue;
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const S63_MediaListingEntry& e) { return e.key == product.location; });
        if (entry != entries.end()) ++entry->exchangeSet.productCount;
    }
    return kSuccess;
}

S63_BaseEntry S63_MediaListing::MakeBaseEntry() const
{
    S63_BaseEntry entry;
    entry.dataServerCode = dataServerCode;
    entry.exchangeSetName = mediaName;
    entry.issueDate = issueDate;
    // The parentheses matter: with braces, std::string would take 1 and the letter as two
    // characters.
    entry.entryType = std::string(1, mediaType == "BASE" ? 'M' : 'U');
    entry.exchangeSetNumber = mediaNumber;
    return entry;
}

}  // namespace korvan::chartimport
