#pragma once
// What the start lines of an import call the medium being imported.

#include <string>

#include "chartimport/listings/S63MediaListing.h"
#include "chartimport/media/S63CD.h"

namespace korvan::chartimport {

// "%s %s CD, Issue: %s to database %s" for a set with a serial file, else "S57 cells from '%s'
// to database '%s'".
std::string PlainMediaTitle(const S63_CD& set, const std::string& database);
// "%s %s CD, Issue: %s": data server name, exchange-set type, issue.
std::string GenericMediaTitle(const S63_CD& set);
// The title of the first vendor layout the set has (NavStick, Nautisk, ChartCo, GNS,
// ChartWorld), or empty.
std::string VendorMediaTitle(const S63_CD& set);
// The medium's title of a media listing.
std::string ListingTitle(const S63_MediaListing& listing);

}  // namespace korvan::chartimport
