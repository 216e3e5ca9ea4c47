#pragma once
// Multi-volume S-63 test media: MEDIA.TXT in the medium's root, the exchange sets in folders
// named by their ids, and INFO/PRODUCTS.TXT listing every cell with its place on the series.

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::s63gen {

struct MediaEntry {
    std::string mediumId = "M1";  // the medium that holds the set
    std::string setId = "B1";     // the set's folder on it
    std::string date = "20240301";
    std::string title;
    std::string description;
};

struct MediumPlan {
    std::filesystem::path folder;
    std::string dataServerCode = "PM";
    std::string seriesName = "AVCS_BASE";
    std::string date = "20240301";
    std::string type = "BASE";
    int number = 1;
    int count = 1;
    std::string mediumId = "M1";
    std::string title = "Test medium";
    std::string comment = "Made by s63gen";
    std::vector<MediaEntry> entries;
};

// The text of MEDIA.TXT (lines ending in CR LF).
std::string MediaListingText(const MediumPlan& medium);
void WriteMediaListing(const MediumPlan& medium);

struct Product {
    std::string cellFile;  // GB100001.000
    std::string issueDate = "20240301";
    int edition = 1;
    std::string updateDate;
    int update = 0;
    std::string location = "M1;B1";
    std::vector<std::string> replacements;
};

// One PRODUCTS.TXT product line: the five fields of the cell, 29 fields not read, the location
// and the replacing cells.
std::string ProductLine(const Product& product);
// INFO/PRODUCTS.TXT of the medium, listing `products` under :ENC.
void WriteProductList(const std::filesystem::path& mediumFolder, const std::vector<Product>& products,
                      const std::string& dateTime = "20240301 12:00");

}  // namespace korvan::s63gen
