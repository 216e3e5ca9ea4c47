#pragma once
// The product list of an S-63 exchange set, INFO/PRODUCTS.TXT: what edition and update each cell
// of the data server should be at.
//
//   :DATE 20130515 03:05
//   :VERSION 2
//   :CONTENT FULL                  (or PARTIAL: the list names only some of the cells)
//   :ENC                           (or :ECS; section lines may come again among the products)
//   GB100001.000,20130101,3,20130301,5,<size>,<south>,<west>,<north>,<east>,...
//
// A product line gives the cell's file name, its edition's issue date (yyyymmdd), the edition,
// the issue date of its latest update (yyyymmdd or empty), the latest update number, the file
// size and the cell's limits in decimal degrees, then further fields that are not read here.
// A line that breaks these rules is skipped; the other lines are still read.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"
#include "platform/win/Com.h"

namespace korvan::chartreport {

struct ProductEntry {
    std::string cellName;  // the file name without ".000"
    int32_t edition = 0;   // 0: withdrawn
    int32_t update = 0;
    std::optional<win::DateTimeParts> editionDate;
    std::optional<win::DateTimeParts> updateDate;
    std::optional<ce::GeoRect> limits;
};

struct ProductList {
    bool contentFull = false;
    win::DateTimeParts listDate;
    std::map<std::string, ProductEntry> products;  // by cell name; the last line of a name holds
};

// None when the file cannot be read or its four header lines are not as above.
std::optional<ProductList> ReadProductList(const std::filesystem::path& file);

// The exchange set's folder of an ENC_ROOT folder: the path with every "/ENC_ROOT" (or, as a
// Windows path writes it, "\ENC_ROOT") taken out, letter case exact; a path without one is its
// own exchange set folder. SERIAL.ENC and INFO/PRODUCTS.TXT lie in it.
std::string ExchangeSetFolder(std::string_view encRoot);

// A date written yyyymmdd; none for any other text or a day that does not exist.
std::optional<win::DateTimeParts> ParseCompactDate(std::string_view text);

}  // namespace korvan::chartreport
