// The work catalogue: "CATALOG.031" beside the cell and support files in the import's work
// folder, so that the folder is a small S-57 exchange set of its own for the chart engine.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/iso8211/writer/Iso8211Writer.h"
#include "chartimport/text/MediaText.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

using iso8211::writer::FieldBuilder;
using iso8211::writer::Iso8211Writer;
using iso8211::writer::Record;
using iso8211::writer::WriterLayout;

constexpr const char* kVolume = "V01X01";

const Iso8211Writer& CatalogueWriter()
{
    static const Iso8211Writer writer(
        {
            {"0000", "0000;&   ", "", "", ""},
            {"0001", "0500;&   ", "ISO 8211 Record Identifier", "", "(b12)"},
            {"CATD", "1600;&   ", "Catalog Directory field", "RCNM!RCID!FILE!LFIL!VOLM!IMPL!SLAT!WLON!NLAT!ELON!CRCS!COMT",
             "(A(2),I(10),3A,A(3),4R,2A)"},
        },
        WriterLayout{{"CATD"}, 3, 4});
    return writer;
}

// A coordinate as the variable-length real the catalogue holds; empty when not given.
std::string Real(std::optional<double> value)
{
    if (!value) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", *value);  // the double exactly
    return text;
}

struct Entry {
    int id;
    std::string file, implementation;
    std::optional<double> south, west, north, east;
    std::string crc, comment;
};

Record CatalogueRecord(const Entry& e)
{
    char number[16];
    std::snprintf(number, sizeof number, "%010d", e.id);
    return {{"0001", FieldBuilder().u16(e.id == 1 ? 0 : 1).finish()},
            {"CATD", FieldBuilder()
                         .fixed("CD", 2)
                         .fixed(number, 10)
                         .text(ToMediaText(e.file))
                         .text("")
                         .text(kVolume)
                         .fixed(e.implementation, 3)
                         .text(Real(e.south))
                         .text(Real(e.west))
                         .text(Real(e.north))
                         .text(Real(e.east))
                         .text(ToMediaText(e.crc))
                         .text(ToMediaText(e.comment))
                         .finish()}};
}

// The name a support file has in the exchange set (an HTML file keeps its ending although its
// copy in the work folder is a text file).
std::string SetName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

}  // namespace

int32_t S63Manager::WriteWorkCatalogue(const std::vector<S63_Cell>& cells,
                                       const std::vector<S63_SupportFile>& supportFiles) const
{
    try {
        std::vector<Record> records;
        records.push_back(CatalogueRecord({1, "CATALOG.031", "ASC", {}, {}, {}, {}, "", "Exchange Set Catalog file"}));
        int id = 2;
        for (const S63_Cell& cell : cells)
            records.push_back(CatalogueRecord({id++, cell.fileName, cell.implementation, double(cell.southLat),
                                               double(cell.westLon), double(cell.northLat), double(cell.eastLon),
                                               cell.crc, cell.comment}));
        for (const S63_SupportFile& file : supportFiles)
            records.push_back(CatalogueRecord({id++, SetName(file.path), file.implementation, {}, {}, {}, {}, file.crc, ""}));
        // A file of the private work folder, made anew for each import and emptied with the
        // folder: written plainly, without waiting for the disk. What stood under its name is
        // unlinked, never truncated: it may be a link to a medium's file.
        const std::vector<uint8_t> bytes = CatalogueWriter().encode(records);
        const std::filesystem::path file = std::filesystem::path(workFolder) / "CATALOG.031";
        std::error_code ec;
        std::filesystem::remove(file, ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            win::LogError("S63Manager::WriteWorkCatalogue", "cannot write CATALOG.031 in " + workFolder);
            return kUnspecifiedError;
        }
        return kSuccess;
    } catch (const std::runtime_error& e) {
        win::LogError("S63Manager::WriteWorkCatalogue", e.what());
        return kUnspecifiedError;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::WriteWorkCatalogue", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
