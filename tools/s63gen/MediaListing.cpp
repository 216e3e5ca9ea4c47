// MEDIA.TXT and PRODUCTS.TXT.
#include "tools/s63gen/MediaListing.h"

#include <cstdio>

#include "tools/s63gen/S63Files.h"

namespace korvan::s63gen {

namespace {

// Cuts longer text and fills shorter text with spaces, so the columns after it keep their place.
std::string Padded(const std::string& text, size_t width)
{
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Two digits is the minimum width: 3 gives 03, while 100 stays 100 and lengthens the line.
std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::string MediaListingText(const MediumPlan& medium)
{
    // Fixed columns of 2, 10, 8 and 10 characters without separators, then for example M01X02 for
    // the first of two media. The lines after it are separated by punctuation instead.
    std::string text = Padded(medium.dataServerCode, 2) + Padded(medium.seriesName, 10) + Padded(medium.date, 8) +
                       Padded(medium.type, 10) + "M" + TwoDigits(medium.number) + "X" + TwoDigits(medium.count) + "\r\n";
    text += medium.mediumId + ",'" + medium.title + "','" + medium.comment + "'\r\n";
    for (const MediaEntry& e : medium.entries)
        text += e.mediumId + ";" + e.setId + "," + e.date + ",'" + e.title + "','" + e.description + "',,\r\n";
    return text;
}

void WriteMediaListing(const MediumPlan& medium) { WriteBytes(medium.folder / "MEDIA.TXT", MediaListingText(medium)); }

std::string ProductLine(const Product& product)
{
    std::string line = product.cellFile + "," + product.issueDate + "," + std::to_string(product.edition) + "," +
                       product.updateDate + "," + std::to_string(product.update);
    // Five fields precede these 29 zeros, which puts the location in field 35 and any replacements
    // from field 36 on.
    for (int i = 0; i < 29; ++i) line += ",0";
    line += "," + product.location;
    for (const std::string& replacement : product.replacements) line += "," + replacement;
    return line;
}

void WriteProductList(const std::filesystem::path& mediumFolder, const std::vector<Product>& products,
                      const std::string& dateTime)
{
    // An empty product list still produces these four header lines.
    std::string text = ":DATE " + dateTime + "\r\n:VERSION 2\r\n:CONTENT FULL\r\n:ENC\r\n";
    for (const Product& product : products) text += ProductLine(product) + "\r\n";
    WriteBytes(mediumFolder / "INFO" / "PRODUCTS.TXT", text);
}

}  // namespace korvan::s63gen
