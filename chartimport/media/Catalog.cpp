// The exchange set catalogue CATALOG.031: its catalogue directory records (field CATD) become
// cells, signature file references and support files of the record.
#include <exception>
#include <optional>
#include <system_error>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/files/CellFileNames.h"
#include "chartimport/iso8211/Iso8211Reader.h"
#include "chartimport/media/MediaPaths.h"
#include "chartimport/media/S63CD.h"
#include "chartimport/text/ImportTexts.h"
#include "chartimport/text/MediaText.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

using iso8211::SubfieldType;

// The values of one CATD field. A subfield that the record lacks keeps its empty text or 0, so a
// missing coordinate cannot be told from a real 0.
struct CatalogEntry {
    std::string rcnm, file, lfil, volm, impl, crcs, comt;
    float southLat = 0, westLon = 0, northLat = 0, eastLon = 0;
};

// The CATD values of one record; false when the record has no CATD field. `result` is set to
// kCatalogInvalid for a field without its definition or without data.
bool ReadEntry(const iso8211::Record& record, CatalogEntry& entry, int32_t& result)
{
    // Stops at the first CATD field. A field without a definition that stands before it already
    // makes the record invalid, whatever its tag.
    for (const iso8211::Field& field : record.fields) {
        if (field.definition() == nullptr) {
            result = kCatalogInvalid;
            return false;
        }
        if (field.tag() != "CATD") continue;
        if (field.data().empty()) {
            result = kCatalogInvalid;
            return false;
        }
        const bool walked = iso8211::ForEachSubfield(field, [&](const iso8211::SubfieldDefinition& subfield,
                                                                const iso8211::SubfieldValue& value) {
            const std::string& name = subfield.name;
            // The type is tested before the name, so a coordinate stored as text or a file name
            // stored as a number is passed over and the entry keeps its default.
            if (value.type == SubfieldType::Float) {
                const auto degrees = static_cast<float>(value.real);
                if (name == "SLAT") entry.southLat = degrees;
                else if (name == "WLON") entry.westLon = degrees;
                else if (name == "NLAT") entry.northLat = degrees;
                else if (name == "ELON") entry.eastLon = degrees;
            } else if (value.type == SubfieldType::String) {
                const std::string text = FromMediaText(value.text);
                if (name == "FILE") entry.file = text;
                else if (name == "IMPL") entry.impl = text;
                else if (name == "CRCS") entry.crcs = text;
                else if (name == "COMT") entry.comt = text;
                else if (name == "RCNM") entry.rcnm = text;
                else if (name == "LFIL") entry.lfil = text;
                else if (name == "VOLM") entry.volm = text;
            }
        });
        if (!walked) result = kCatalogInvalid;
        return walked;
    }
    // `result` is left untouched here, which lets ReadCatalog tell a record to skip from an
    // invalid one, as both return false.
    return false;
}

// The numbers and dates of a cell's COMT ("VERSION=1.0,EDTN=5,UPDN=0,UADT=20240101,ISDT=...").
struct CellComment {
    // Without defaults: ReadCatalog fills them from the folder and the file extension, and a COMT
    // replaces just the numbers it names.
    int32_t edition, update;
    double issueDate = kDateNotSet, updateDate = kDateNotSet;
    bool noIssueDate = true, noUpdateDate = true;
};

int32_t CommentDate(std::string_view value, double& date, bool& noDate)
{
    if (value.size() < 8) return kCatalogInvalid;
    const auto [year, month, day] = DateParts(value, {0, 0, 0});
    // A value that DateParts cannot read falls back to zeros and fails here. Day 31 of a 30-day
    // month passes this test and is left to CalendarDate, whose refusal gives kExceptionOccurred
    // instead of kCatalogInvalid.
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > 31) return kCatalogInvalid;
    const std::optional<double> calendar = CalendarDate(year, month, day);
    if (!calendar) return kExceptionOccurred;
    date = *calendar;
    noDate = false;
    return kSuccess;
}

int32_t CommentNumber(std::string_view value, int32_t& number)
{
    // Zero has to be recognised by its exact text, because 0 is also the fallback of LeadingIntOr
    // and below means that no number was read.
    if (value == "0") {
        number = 0;
        return kSuccess;
    }
    number = LeadingIntOr(value, 0);
    return number == 0 ? kCatalogInvalid : kSuccess;
}

// Walks the comma-separated items and stops at the first bad one; values read before it stay in
// `out`. Unknown keys and empty items are passed over, so an item such as "ABCD=1" does no harm to
// the rest.
int32_t ReadComment(std::string_view comment, CellComment& out)
{
    for (size_t from = 0; from <= comment.size();) {
        const size_t end = comment.find(',', from);
        const std::string_view item = comment.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        // Past the last item `from` becomes size + 1, which ends the loop. In "EDTN=5,UPDN=0" (13
        // characters) the comma at 6 gives 7, and the missing second comma gives 14.
        from = end == std::string_view::npos ? comment.size() + 1 : end + 1;
        if (item.empty()) continue;
        const size_t equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
        int32_t result = kSuccess;
        if (key == "VERSION") result = value == "1.0" ? kSuccess : kUnsupportedS63Version;
        else if (key == "EDTN") result = CommentNumber(value, out.edition);
        else if (key == "UPDN") result = CommentNumber(value, out.update);
        else if (key == "UADT") result = CommentDate(value, out.updateDate, out.noUpdateDate);
        else if (key == "ISDT") result = CommentDate(value, out.issueDate, out.noIssueDate);
        if (result != kSuccess) return result;
    }
    return kSuccess;
}

// The parts of FILE: folder (with its trailing "\"), file name, extension (with its dot).
struct FileParts {
    std::string folder, name, extension, baseName;
};

// "ENC_ROOT\GB\GB500001.000" gives the folder "ENC_ROOT\GB\", the name "GB500001.000", the
// extension ".000" and the base name "GB500001". The folder keeps its trailing separator, which
// the comparisons with "ENC_ROOT\" rely on.
FileParts SplitFile(const std::string& file)
{
    FileParts parts;
    const size_t slash = file.find_last_of("\\/");
    parts.folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    parts.name = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = parts.name.rfind('.');
    parts.extension = dot == std::string::npos ? std::string() : parts.name.substr(dot);
    parts.baseName = parts.extension.empty() ? parts.name : ReplaceAll(parts.name, parts.extension, "");
    return parts;
}

// A separator at the end yields an empty last part, and an empty text yields one empty part, so
// the result is never empty and ReadFolderLayout may read parts[0] unchecked.
std::vector<std::string> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(separator, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

bool IsDecimal(std::string_view text) { return !text.empty() && IntOr(text, -1) >= 0; }

// The agency\cell\edition\update folder form; edition and update keep what the parts gave.
bool ReadFolderLayout(const std::string& folder, std::string& cellName, int32_t& edition, int32_t& update)
{
    // "ENC_ROOT\GB\GB500001\5\2\" passes with cell GB500001, edition 5 and update 2; the leading
    // "ENC_ROOT" may be absent. False can also come after edition or update has been assigned, so
    // a caller's starting values may be replaced even then.
    if (folder.empty() || folder == "ENC_ROOT\\" || folder.find('\\') == std::string::npos) return false;
    const std::vector<std::string> parts = SplitAt(folder, '\\');
    size_t at = parts[0] == "ENC_ROOT" || parts[0].empty() ? 1 : 0;
    if (at >= parts.size() || parts[at].size() != 2) return false;
    if (++at >= parts.size() || parts[at].size() != 8) return false;
    cellName = parts[at];
    if (++at >= parts.size()) return false;
    edition = IntOr(parts[at], -1);
    if (!IsDecimal(parts[at])) return false;
    if (++at >= parts.size()) return false;
    update = IntOr(parts[at], -1);
    return IsDecimal(parts[at]);
}

}  // namespace

// Reads the catalogue record by record and sorts each named file by its name, extension and folder
// into the readme, support files, signatures or cells. The order of the tests matters, since each
// kind leaves the loop before the next is tried. A failure ends the read with its code, while
// entries recorded from earlier records stay in the object.
int32_t S63_CD::ReadCatalog(const std::string& catalogFile)
{
    try {
        std::error_code ec;
        if (catalogFile.empty() || !std::filesystem::exists(catalogFile, ec)) return kInvalidArgument;
        if (manager == nullptr) return kUnspecifiedError;
        iso8211::Module module;
        if (!module.Open(catalogFile)) {
            win::LogError("S63_CD::ReadCatalog", Printable(catalogFile) + ": " + module.error());
            return kCatalogInvalid;
        }
        MediaPathResolver paths(catalogRoot);
        iso8211::Record record;
        while (module.ReadRecord(record)) {
            CatalogEntry entry;
            int32_t result = kSuccess;
            if (!ReadEntry(record, entry, result)) {
                if (result != kSuccess) return result;
                continue;
            }
            if (entry.file.empty()) continue;
            const FileParts file = SplitFile(entry.file);
            if (file.extension.size() < 4) continue;
            // ".001" gives 1 and ".TXT" gives -1; the -1 later marks the file as a support file
            // rather than a cell or a signature.
            const int32_t number = IntOr(std::string_view(file.extension).substr(1), -1);
            if (file.baseName == "CATALOG") continue;
            // One path that leaves the exchange set rejects the whole catalogue, not just its own
            // record.
            const std::optional<std::string> fullPath = paths.Resolve(entry.file);
            if (!fullPath) {
                win::LogError("S63_CD::ReadCatalog", Printable(catalogFile) + " names a file outside its exchange set: " +
                                                         Printable(entry.file));
                return kCatalogInvalid;
            }
            const std::string crc = PadWithZeros(entry.crcs, 8);

            // Tested ahead of the folder layout and the support files, so that the readme of the
            // root sets readmePath and is listed just once.
            if ((file.folder.empty() || file.folder == "ENC_ROOT\\") && file.name == "README.TXT") {
                readmePath = *fullPath;
                supportFiles.push_back({*fullPath, entry.impl, crc});
                continue;
            }

            std::string layoutCell;
            int32_t edition = -1;
            // The extension's number is the starting value; the folder layout may replace it, and
            // UPDN in the COMT has the last word.
            int32_t update = number;
            const bool layout = ReadFolderLayout(file.folder, layoutCell, edition, update);
            if (layout) catalogFolderLayout = true;

            if (number == -1) {
                const S63_SupportFile support{*fullPath, entry.impl, crc};
                std::string owner;
                if (layout) {
                    char extension[16];
                    // For cell GB500001 with update 2 the owner is "GB500001.002" when that cell
                    // has been read already, otherwise the base cell "GB500001.000". Just cells
                    // already in the map are looked up, and none is created for a support file.
                    std::snprintf(extension, sizeof extension, ".%03u", static_cast<unsigned>(update));
                    owner = layoutCell + extension;
                    if (!cells.contains(owner)) owner = layoutCell + ".000";
                }
                // Twelve characters are the eight of the cell name, the dot and three digits; a
                // support file outside the folder layout goes to the list of the whole set.
                if (layout && owner.size() == 12) {
                    if (const auto cell = cells.find(owner); cell != cells.end()) cell->second.supportFiles.push_back(support);
                } else {
                    supportFiles.push_back(support);
                }
                continue;
            }

            if (IsSignatureFileName(file.name)) {
                const std::string cellName = SignatureToCellName(file.baseName) + file.extension;
                if (cellName.size() == 12) {
                    // operator[] makes the cell when its own record has not come yet. The cell
                    // branch below assigns single members and leaves the signature alone, so the
                    // two records may come in either order.
                    S63_Cell& cell = cells[cellName];
                    cell.signaturePath = *fullPath;
                    cell.signatureCrc = crc;
                }
                continue;
            }

            CellComment comment{edition, update};
            // A COMT that cannot be read ends the whole catalogue, before this cell is added to
            // the map.
            if (!entry.comt.empty())
                if (const int32_t read = ReadComment(entry.comt, comment); read != kSuccess) return read;
            // A second record with the same file name overwrites the members assigned below, while
            // the signature and the support files collected so far remain.
            S63_Cell& cell = cells[file.name];
            cell.fileName = file.name;
            cell.edition = comment.edition;
            cell.update = comment.update;
            cell.filePath = *fullPath;
            cell.implementation = entry.impl;
            cell.southLat = entry.southLat;
            cell.westLon = entry.westLon;
            cell.northLat = entry.northLat;
            cell.eastLon = entry.eastLon;
            cell.crc = crc;
            cell.comment = entry.comt;
            cell.issueDate = comment.issueDate;
            cell.updateDate = comment.updateDate;
            cell.noIssueDate = comment.noIssueDate;
            cell.noUpdateDate = comment.noUpdateDate;
            cell.plainS57 = plainS57;
            if (number == 0) ++baseCellCount;
        }
        // ReadRecord returns false at the end of the file and on a read error alike; the error
        // text tells them apart.
        if (!module.error().empty()) {
            win::LogError("S63_CD::ReadCatalog", Printable(catalogFile) + ": " + module.error());
            return kCatalogInvalid;
        }
        // Reached when the whole catalogue was read, so an early return leaves the flag as it was.
        contentRead = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_CD::ReadCatalog", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
