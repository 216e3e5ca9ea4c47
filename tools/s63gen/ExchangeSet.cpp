// Exchange sets: serial file, catalogue with CRCs, cells and signature files, certificates.
#include "tools/s63gen/ExchangeSet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "chartimport/S57Records.h"
#include "chartimport/files/CellFileNames.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/media/S63CD.h"
#include "platform/win/Com.h"
#include "chartimport/iso8211/writer/Iso8211Writer.h"

namespace korvan::s63gen {

namespace fs = std::filesystem;
using chartimport::iso8211::writer::FieldBuilder;

namespace {

std::string Crc(const fs::path& file)
{
    uint32_t crc = 0;
    if (chartimport::CalcFileCrc32(crc, file) != 0) throw std::runtime_error("cannot compute the CRC of " + file.string());
    return chartimport::FormatCrc32(crc);
}

// Gives YYYYMMDD, such as 20240305 for 5 March 2024. A date that is not set or cannot be decoded
// gives an empty string, on which the caller leaves the item out of the comment.
std::string DateDigits(double date)
{
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(date);
    if (!parts || date == chartimport::kDateNotSet) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", parts->year, parts->month, parts->day);
    return text;
}

// Every byte changed, so that the file is no ISO 8211 file any more: what a reader without the
// cell permit sees of an encrypted cell.
void ScrambleFile(const fs::path& file)
{
    std::string bytes;
    {
        // The inner scope closes the input before the same file is opened again for truncation.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // XOR with a non-zero constant changes every byte and keeps the file's length.
    for (char& c : bytes) c = static_cast<char>(c ^ 0x5A);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot scramble " + file.string());
}

// One record of the catalogue, with the path relative to the folder that holds CATALOG.031.
struct CatalogEntry {
    std::string file;  // relative, backslash separated
    // Exactly three characters (BIN, ASC or TXT), because the field is written with a fixed width.
    std::string impl;
    std::string crc;
    std::string comment;
};

// Writes one record per entry, preceded by a record for the catalogue itself. Entries keep their
// given order.
void WriteCatalog(const fs::path& file, const std::vector<CatalogEntry>& entries)
{
    const chartimport::iso8211::writer::Iso8211Writer writer({
        {"0001", "0100;&   ", "ISO 8211 Record Identifier", "", "(I(5))"},
        {"CATD", "1600;&   ", "Catalog Directory field", "RCNM!RCID!FILE!LFIL!VOLM!IMPL!SLAT!WLON!NLAT!ELON!CRCS!COMT",
         "(A(2),I(10),3A,A(3),4R,2A)"},
    });
    std::vector<chartimport::iso8211::writer::Record> records;
    const auto add = [&](const CatalogEntry& e) {
        // Numbering starts at 1 and serves both the record identifier and RCID: the third record
        // gets 00003 and 0000000003.
        const size_t id = records.size() + 1;
        char number[16];
        std::snprintf(number, sizeof number, "%010zu", id);
        char sequence[8];
        std::snprintf(sequence, sizeof sequence, "%05zu", id);
        records.push_back({{"0001", FieldBuilder().fixed(sequence, 5).finish()},
                           {"CATD", FieldBuilder()
                                        .fixed("CD", 2)
                                        .fixed(number, 10)
                                        .text(e.file)
                                        .text("")
                                        .text("V01X01")
                                        .fixed(e.impl, 3)
                                        .text("")
                                        .text("")
                                        .text("")
                                        .text("")
                                        .text(e.crc)
                                        .text(e.comment)
                                        .finish()}});
    };
    // The catalogue's own CRC stays empty, since it cannot be known while the file is still to be
    // written.
    add({"CATALOG.031", "ASC", "", ""});
    for (const CatalogEntry& e : entries) add(e);
    writer.write(file, records);
}

}  // namespace

// Files go to disk before their CRCs are taken, and the catalogue is written last because it
// collects those CRCs. An exception midway leaves the files written so far in place.
std::vector<WrittenCell> WriteExchangeSet(const ExchangeSetPlan& plan)
{
    // Without encRoot both paths are the same folder. SERIAL.ENC and INFO belong to plan.folder in
    // either case.
    const fs::path root = plan.encRoot ? plan.folder / "ENC_ROOT" : plan.folder;
    fs::create_directories(root);
    WriteBytes(plan.folder / "SERIAL.ENC", SerialBytes(plan.serial));
    WriteBytes(root / "README.TXT", "S-63 test exchange set made by s63gen from unencrypted cells.\r\n");

    std::vector<CatalogEntry> catalog{{"README.TXT", "TXT", Crc(root / "README.TXT"), ""}};
    std::vector<WrittenCell> written;
    for (const fs::path& source : plan.cells) {
        chartimport::S63_CD reader;
        chartimport::S57_VerifyData header;
        // The header is read from the source, not from the copy, which may be scrambled below and
        // then has no readable header.
        if (reader.ReadCellHeader(source.string(), &header, nullptr) != 0)
            throw std::runtime_error("not an S-57 cell: " + source.string());
        const std::string name = source.filename().string();
        // The same path is built twice: with backslashes for the catalogue and as a file system
        // path for the copy. KV500001.000 of edition 1, update 0 goes to KV\KV500001\1\0. The cuts
        // at 2 and 8 expect an eight-character cell name before the extension.
        const std::string folder = name.substr(0, 2) + "\\" + name.substr(0, 8) + "\\" + std::to_string(header.edition) +
                                   "\\" + std::to_string(header.update);
        const fs::path cellFolder = root / name.substr(0, 2) / name.substr(0, 8) / std::to_string(header.edition) /
                                    std::to_string(header.update);
        fs::create_directories(cellFolder);
        WrittenCell cell{name, cellFolder / name, {}};
        fs::copy_file(source, cell.cellPath, fs::copy_options::overwrite_existing);
        // Scrambling comes before the CRC and the signature, so both are made over the bytes that
        // are on the medium.
        if (std::find(plan.encryptedCells.begin(), plan.encryptedCells.end(), name) != plan.encryptedCells.end())
            ScrambleFile(cell.cellPath);
        std::string comment = "VERSION=1.0,EDTN=" + std::to_string(header.edition) + ",UPDN=" + std::to_string(header.update);
        if (const std::string uadt = DateDigits(header.updateDate); !uadt.empty()) comment += ",UADT=" + uadt;
        if (const std::string isdt = DateDigits(header.issueDate); !isdt.empty()) comment += ",ISDT=" + isdt;
        catalog.push_back({folder + "\\" + name, "BIN", Crc(cell.cellPath), comment});

        if (plan.signatures != Signatures::None) {
            // The cell's extension is kept, so a base cell and its updates get different signature
            // names.
            const std::string signatureName = chartimport::CellToSignatureName(name.substr(0, 8)) + name.substr(8);
            cell.signaturePath = cellFolder / signatureName;
            if (plan.signatures == Signatures::Written) {
                // The keys are required just for this mode; plans with Missing or None may leave
                // both pointers null.
                if (plan.dataServer == nullptr || plan.keySigner == nullptr)
                    throw std::runtime_error("signature files need a data server and a key signer");
                WriteSignatureFile(cell.signaturePath, cell.cellPath, *plan.dataServer, *plan.keySigner);
                catalog.push_back({folder + "\\" + signatureName, "ASC", Crc(cell.signaturePath), ""});
            } else {
                // There is no file to compute a CRC from, so a fixed text takes its place. The
                // returned signaturePath still names where the file would be.
                catalog.push_back({folder + "\\" + signatureName, "ASC", "00000000", ""});
            }
        }
        // With Signatures::None the signaturePath of the returned cell stays empty.
        written.push_back(std::move(cell));
    }
    // The certificates and STATUS.LST are put on the medium without a catalogue entry.
    if (!plan.ihoCertificate.empty()) fs::copy_file(plan.ihoCertificate, root / "IHO.CRT", fs::copy_options::overwrite_existing);
    if (!plan.dataServerCertificate.empty())
        fs::copy_file(plan.dataServerCertificate, root / "PRIMAR.CRT", fs::copy_options::overwrite_existing);
    if (!plan.statusLines.empty()) {
        std::string text;
        for (const std::string& line : plan.statusLines) text += line + "\r\n";
        WriteBytes(plan.folder / "INFO" / "STATUS.LST", text);
    }
    WriteCatalog(root / "CATALOG.031", catalog);
    return written;
}

// The administrator's key signs both certificates, its own included. leadingZeroAdministratorY
// affects the administrator's key alone; the data server gets an ordinary one.
TestAuthority WriteTestAuthority(const fs::path& folder, bool leadingZeroAdministratorY)
{
    TestAuthority authority{GenerateDsaKeyPair(leadingZeroAdministratorY), GenerateDsaKeyPair(), folder / "sa" / "IHO.CRT",
                            folder / "ds" / "PRIMAR.CRT"};
    WriteCertificate(authority.administratorCertificate, authority.administrator, "IHO", authority.administrator, "IHO");
    WriteKeyTextFile(folder / "sa" / "IHO.PUB", authority.administrator);
    WriteCertificate(authority.dataServerCertificate, authority.dataServer, "PRIMAR", authority.administrator, "IHO");
    return authority;
}

// The plan holds pointers into `authority`, which must therefore outlive it. The serial record
// keeps its defaults and ihoCertificate stays empty, so no IHO.CRT is copied unless the caller
// sets it.
ExchangeSetPlan SignedSetPlan(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& cells,
                              const TestAuthority& authority)
{
    ExchangeSetPlan plan;
    plan.folder = folder;
    plan.cells = cells;
    plan.dataServer = &authority.dataServer;
    plan.keySigner = &authority.administrator;
    plan.dataServerCertificate = authority.dataServerCertificate;
    return plan;
}

}  // namespace korvan::s63gen
