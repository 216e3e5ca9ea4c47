/*
 * Builds the medium titles that the start lines put after "Starting import of". ImportMedia and
 * GetImportStartTexts ask for the vendor title first and take an empty answer as the sign that no
 * vendor layout applies. The functions only read the set or listing and keep no state.
 */
#include "chartimport/preparation/ImportTitles.h"

#include "core/helpers/Formatting.h"

namespace korvan::chartimport {

using core::FormatText;

std::string PlainMediaTitle(const S63_CD& set, const std::string& database)
{
    // Without a serial file there is no type or issue to name, so the path stands in for them.
    if (set.serialRead)
        return FormatText("%s %s CD, Issue: %s to database %s", set.GetDataServerName().c_str(),
                          set.exchangeSetType.c_str(), set.exchangeSetName.c_str(), database.c_str());
    return FormatText("S57 cells from '%s' to database '%s'", set.path.c_str(), database.c_str());
}

std::string GenericMediaTitle(const S63_CD& set)
{
    return FormatText("%s %s CD, Issue: %s", set.GetDataServerName().c_str(), set.exchangeSetType.c_str(),
                      set.exchangeSetName.c_str());
}

std::string VendorMediaTitle(const S63_CD& set)
{
    // The first flag that is set wins, so the order matters for a set with more than one.
    const char* format = set.isNavtorMedium      ? "Navtor ENC NavStick (%s %s CD, Issue: %s)"
                         : set.isNautiskMedium   ? "Nautisk Exchange Set (%s %s CD, Issue: %s)"
                         : set.isChartCoMedium   ? "ChartCo Exchange Set (%s %s CD, Issue: %s)"
                         : set.isVDriveMedium    ? "GNS Exchange Set (%s %s CD, Issue: %s)"
                         : set.isChartWorldMedium ? "ChartWorld Exchange Set (%s %s CD, Issue: %s)"
                                                  : nullptr;
    if (format == nullptr) return {};
    // The c_str() pointers stay valid because temporaries live until the whole call has returned.
    return FormatText(format, set.GetDataServerName().c_str(), set.exchangeSetType.c_str(), set.exchangeSetName.c_str());
}

std::string ListingTitle(const S63_MediaListing& listing)
{
    // A medium without a title of its own goes by the listing's media name.
    return listing.mediumTitle.empty() ? listing.mediaName : listing.mediumTitle;
}

}  // namespace korvan::chartimport
