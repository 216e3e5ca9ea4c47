#pragma once
// The chart report document the component answers:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <ChartReport>
//     <ReportDate formatted="16 May 2013">2013-05-16</ReportDate>
//     <ReferenceDate formatted="...">...</ReferenceDate>          the product list's date
//     <Database>
//       <DatabaseName>...</DatabaseName>
//       <DatabaseIssue>n</DatabaseIssue>
//       <DatabaseDate formatted="...">...</DatabaseDate>
//       <DatabaseImported>TRUE</DatabaseImported>
//       <ProductsTxtSpecified>NO | PARTIAL | FULL</ProductsTxtSpecified>
//       <Dataset>
//         <Name>US4MD81M</Name>
//         <SENC>  Edition, EditionDate, Update, UpdateDate        what is installed
//         <PRODUCTSTXT>  Edition, EditionDate, Update[, UpdateDate]   what the product list says
//       </Dataset> ...
//     </Database>
//   </ChartReport>
//
// Dates are "yyyy-mm-dd" with the day written out in their formatted attribute; a date that is
// not known is an empty element with an empty formatted text.

#include <optional>
#include <string>
#include <vector>

#include "platform/win/Com.h"

namespace korvan::chartreport {

struct CellState {
    int32_t edition = 0;
    std::optional<win::DateTimeParts> editionDate;
    int32_t update = 0;
    std::optional<win::DateTimeParts> updateDate;
};

struct DatasetEntry {
    std::string name;
    std::optional<CellState> installed;  // SENC
    std::optional<CellState> listed;     // PRODUCTSTXT (an unknown update date is left out)
};

enum class ProductsCoverage { No, Partial, Full };

struct ReportDocument {
    win::DateTimeParts reportDate;
    std::optional<win::DateTimeParts> referenceDate;
    std::string databaseName;
    int32_t databaseIssue = 0;
    std::optional<win::DateTimeParts> databaseDate;
    bool databaseImported = false;
    ProductsCoverage products = ProductsCoverage::No;
    std::vector<DatasetEntry> datasets;

    std::string Xml() const;
};

}  // namespace korvan::chartreport
