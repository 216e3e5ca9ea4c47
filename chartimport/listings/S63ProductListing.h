#pragma once
// The product list INFO/PRODUCTS.TXT of an S-63 medium: for every cell its edition, update,
// dates, where on the media series it lies and, for a cancelled cell, the cells replacing it.
//
//   :DATE yyyymmdd hh:nn
//   :VERSION 1 (or 2)
//   :CONTENT FULL (or PARTIAL)
//   :ENC (or :ECS; such section lines may come again among the products)
//   then one product per line: 35 comma-separated fields (cell file, issue date, edition,
//   update date, update, 29 fields not kept, location "M1;B1") and the replacing cells.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::chartimport {

struct S63_ProductEntry {
    std::string dataServerCode;  // given by the reader's caller, not read from the line
    std::string cellName;        // the cell file with every ".000" removed
    int32_t edition = 0;         // -1 when no number; -2 is taken and never valid
    int32_t update = 0;
    std::string issueDateText;   // yyyymmdd
    std::string updateDateText;  // as it stands
    std::string location;        // "M1;B1": medium and exchange set, as a media listing entry's key
    std::vector<std::string> replacements;

    std::string GetKey() const { return dataServerCode + cellName; }
    // A code of 2 characters once trimmed, a cell name, edition and update not negative.
    bool IsValid() const;
    // Edition 0 and at least one replacing cell.
    bool IsCancelled() const;

    // One product line as stored (Windows-1252). `foldSecondMedium` turns every "M2;" of the
    // location into "M1;". 0; kProductListInvalid for a line of 64 characters or fewer or a
    // field that breaks its rule (the fields read so far stay); kExceptionOccurred.
    int32_t Parse(std::string_view line, const std::string& code, bool foldSecondMedium);
};

class S63_ProductListing {
public:
    std::map<std::string, S63_ProductEntry> products;  // by key, byte-wise ascending
    bool contentFull = false;
    double listDate = 0.0;  // date and time of the :DATE line

    // Adds the products of the file (CR LF, LF or CR ends a line; the listing is not emptied
    // first; a product replaces one of its key). 0; kInvalidArgument for an empty path;
    // kProductListInvalid for a missing file or a bad header; the code of the last product line
    // that failed (the others are stored); kExceptionOccurred, also for a :DATE that is no day
    // of the calendar.
    int32_t Read(const std::filesystem::path& path, const std::string& code, bool foldSecondMedium);

    // A copy of the product under `key`, or an empty product.
    S63_ProductEntry Get(const std::string& key) const;
};

}  // namespace korvan::chartimport
