// New, updated and cancelled cells of a medium against the contents of a chart database.
#include <exception>
#include <optional>

#include "chartimport/ImportResults.h"
#include "chartimport/listings/S63MediaListing.h"
#include "chartimport/listings/S63ProductListing.h"
#include "chartimport/media/MediaPaths.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

// A product's date text as a date value: yyyymmdd, or 0 for a text of another length; nullopt
// for eight characters that are no day of the calendar.
std::optional<double> ProductDate(std::string_view text)
{
    // A text of another length gives 0, which lies before an installed date of 1 or later, so that
    // date alone does not make the cell count as updated.
    if (text.size() != 8) return 0.0;
    const YearMonthDay parts = DateParts(text, {0, 0, 0});
    return CalendarDate(parts.year, parts.month, parts.day);
}

}  // namespace

bool S63_MediaListing::CountUpdates(int32_t& newCount, int32_t& updatedCount, int32_t& cancelledCount,
                                    const std::map<std::string, S57_VerifyData>& contents) const
{
    try {
        if (manager == nullptr) return false;
        // Cleared only after the manager check: without a manager the caller's numbers stay as
        // they were.
        newCount = updatedCount = cancelledCount = 0;
        S63_ProductListing products;
        // A negative code also comes from a list with a single bad product line, so one such line
        // ends the comparison with all counts 0.
        if (products.Read(MediaPath(folder, "INFO\\PRODUCTS.TXT").value_or(""), dataServerCode, false) < 0) return false;
        for (const auto& [key, product] : products.products) {
            if (!product.IsValid()) continue;
            const auto installed = contents.find(product.cellName);
            // Tested before the installed record is looked at, so a cancelled cell counts even
            // when the database does not hold it.
            if (product.IsCancelled()) {
                ++cancelledCount;
                continue;
            }
            // A new cell leaves here, before its dates are parsed; an impossible date matters only
            // for an installed cell.
            if (installed == contents.end()) {
                ++newCount;
                continue;
            }
            const std::optional<double> issued = ProductDate(product.issueDateText);
            const std::optional<double> updated = ProductDate(product.updateDateText);
            if (!issued || !updated) {
                win::LogError("S63_MediaListing::CountUpdates", "a product date is no day of the calendar: " + key);
                return false;
            }
            const S57_VerifyData& cell = installed->second;
            // One older value is enough. With equal dates, installed edition 3 update 5 is
            // outdated by edition 4 update 0 and by edition 3 update 6, but not by edition 2
            // update 9, because updates are compared within one edition only.
            if (cell.issueDate < *issued || cell.updateDate < *updated || cell.edition < product.edition ||
                (cell.edition == product.edition && cell.update < product.update))
                ++updatedCount;
        }
        return newCount > 0 || updatedCount > 0 || cancelledCount > 0;
    } catch (const std::exception& e) {
        win::LogError("S63_MediaListing::CountUpdates", e.what());
        return false;
    }
}

}  // namespace korvan::chartimport
