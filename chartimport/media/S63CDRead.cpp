// The analysis of a folder chosen as chart source: layout, serial file, status list, vendor
// layout, catalogue or cell files, and the authenticity rating.
#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/CellFileNames.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/iso8211/Iso8211Reader.h"
#include "chartimport/media/MediaPaths.h"
#include "chartimport/media/S63CD.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

// The regular files of a folder by name, in the order the Windows file system lists them (by
// name, without regard to case). Links are not files of a medium and are left out.
std::vector<fs::path> FolderFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // The error code keeps a missing or unreadable folder from throwing: the list is then empty,
    // or ends where the listing failed.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (fs::is_regular_file(it->symlink_status(ec))) files.push_back(it->path());
    // The directory iterator promises no order, and ScanLayout depends on one, since a later match
    // there replaces an earlier one.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return UpperAscii(a.filename().string()) < UpperAscii(b.filename().string());
    });
    return files;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::symlink_status(path, ec));
}

// One folder level of the layout scan: the paths of the files that name the set's parts.
void ScanLayout(S63_CD& set, const fs::path& folder, bool aioMedium)
{
    // Each match overwrites the path found before. Read scans the chosen folder first and ENC_ROOT
    // second, so a file in ENC_ROOT wins over one of the same kind above it.
    for (const fs::path& file : FolderFiles(folder)) {
        const std::string name = file.filename().string();
        // An overlay cell file only proves the kind of medium, while SERIAL.AIO also becomes the
        // serial file. SERIAL.ENC sorts after it, so where one folder holds both, SERIAL.ENC is
        // the one kept.
        if (aioMedium) {
            if (IsAioFileName(name)) {
                set.hasAio = true;
            } else if (ContainsNoCase(name, "SERIAL.AIO")) {
                set.serialPath = file.string();
                set.hasAio = true;
            }
        }
        if (ContainsNoCase(name, "SERIAL.ENC")) set.serialPath = file.string();
        if (ContainsNoCase(name, "PRIMAR.CRT")) set.dataServerCertPath = file.string();
        if (ContainsNoCase(name, "IHO.CRT")) set.ihoCertPath = file.string();
        if (ContainsNoCase(name, "CATALOG.031")) {
            set.catalogPath = file.string();
            // Set together with catalogPath, so both name the same folder. Read cuts the last
            // character off again and relies on the separator being there.
            set.catalogRoot = WithSeparator(folder.string());
        }
    }
}

// The vendor's layout of the medium, the first one that fits.
void ReadVendorLayout(S63_CD& set)
{
    const auto readme = [&](std::string_view name) { set.readmePath = MediaFile(set.path, name).value_or(""); };
    const auto aio = [&] {
        // The code comes from the serial file, so this layout step has to run after
        // ReadSerialFile.
        if (set.dataServerCode != "GB") return;
        if (const std::optional<std::string> folder = MediaFolder(set.path, "INFO\\AIO");
            folder && S63Manager::IsAIOExchangeSet(*folder))
            set.aioFolder = *folder;
    };
    if (MediaFile(set.path, "INFO\\NAVTOR\\OpArea.GML") &&
        (MediaFile(set.path, "INFO\\NAVTOR\\InternalDB\\ENCSync.db3") ||
         MediaFile(set.path, "INFO\\NAVTOR\\InternalDB\\NavSync.db3"))) {
        set.isNavtorMedium = true;
        aio();
        set.opAreaPicture = MediaFile(set.path, "INFO\\NAVTOR\\OpArea.JPG").value_or("");
        readme("ENC_ROOT\\README.TXT");
    } else if (MediaFolder(set.path, "INFO\\NAUTISK")) {
        set.isNautiskMedium = true;
        readme("ENC_ROOT\\README.TXT");
    } else if (ContainsNoCase(set.path, "chartco")) {
        // Recognised by the text of the chosen path alone, such as "/media/ChartCo/week12", not by
        // a file on the medium.
        set.isChartCoMedium = true;
        readme("ENC_ROOT\\readme.txt");
    } else if (const std::optional<std::string> vdrive = MediaFolder(set.path, "INFO\\VDriveData");
               vdrive && MediaFile(*vdrive, "info.vdrive")) {
        set.isVDriveMedium = true;
        aio();
        readme("ENC_ROOT\\README.TXT");
    } else if (MediaFolder(set.path, "INFO\\ChartWorld")) {
        set.isChartWorldMedium = true;
        readme("ENC_ROOT\\README.TXT");
    }
}

// Unencrypted S-57 data without a catalogue: the cell files of the folder itself.
void ScanCellFiles(S63_CD& set)
{
    // Only this one level is listed; cells in subfolders are not found.
    const std::string folder = WithSeparator(MediaFolder(set.path, "ENC_ROOT").value_or(set.path));
    for (const fs::path& file : FolderFiles(folder)) {
        const std::string name = file.filename().string();
        if (!IsCellOrSignatureFileName(name) || IsSignatureFileName(name)) continue;
        S63_Cell cell;
        cell.fileName = name;
        cell.filePath = file.string();
        cell.implementation = "BIN";
        cell.plainS57 = set.plainS57;
        uint32_t crc = 0;
        // The checksum reads the whole file, so a file that cannot be read ends up among the
        // damaged ones before its header is tried.
        if (CalcFileCrc32(crc, file) != kSuccess) {
            set.damagedCells.push_back(name);
            continue;
        }
        cell.crc = FormatCrc32(crc);
        S57_VerifyData header;
        std::vector<std::string> supportNames;
        if (set.ReadCellHeader(cell.filePath, &header, &supportNames) != kSuccess) {
            // Tells the two failures apart: a file the ISO 8211 reader cannot open counts as
            // encrypted, one that opens but gave no header is damaged.
            iso8211::Module probe;
            if (!probe.Open(file)) ++set.encryptedCellCount;
            else set.damagedCells.push_back(name);
            continue;
        }
        cell.edition = header.edition;
        cell.update = header.update;
        // The date and its flag change together; a header without the date leaves the cell's
        // defaults, not set and flagged so.
        if (header.issueDate != kDateNotSet) {
            cell.issueDate = header.issueDate;
            cell.noIssueDate = false;
        }
        if (header.updateDate != kDateNotSet) {
            cell.updateDate = header.updateDate;
            cell.noUpdateDate = false;
        }
        for (const std::string& supportName : supportNames) {
            // The name comes from the cell's own features, so it goes through MediaPath, which
            // refuses a way out of the folder. A refused or unreadable file is left out and the
            // cell is still kept.
            const std::optional<std::string> supportPath = MediaPath(folder, supportName);
            uint32_t supportCrc = 0;
            if (supportPath && CalcFileCrc32(supportCrc, *supportPath) == kSuccess)
                cell.supportFiles.push_back({*supportPath, "BIN", FormatCrc32(supportCrc), 0});
        }
        // Position 9 follows eight characters and the dot: GB100001.000 gives "000", thus 0, a
        // base cell; GB100001.003 gives 3, an update.
        if (IntOr(std::string_view(name).substr(9), -1) == 0) ++set.baseCellCount;
        set.cells[name] = std::move(cell);
    }
}

// The trust points of the certificates on the medium and of the cells' signatures.
void RateAuthenticity(S63_CD& set)
{
    // The first entry is taken as the IHO certificate and those from index 1 on as data servers;
    // the order of the manager's list therefore decides the points.
    const std::vector<S63_PublicKey>& trusted = set.manager->certificates;
    if (FileExists(set.ihoCertPath)) {
        S63_PublicKey iho;
        if (iho.LoadCertificate(set.ihoCertPath) == kSuccess && !trusted.empty() &&
            IsUsableCertificate(trusted.front()) && SameKey(trusted.front(), iho)) {
            set.ihoCertTrusted = true;
            ++set.trustScore;
        }
    }
    if (FileExists(set.dataServerCertPath) && set.dataServerCert.LoadCertificate(set.dataServerCertPath) == kSuccess &&
        set.dataServerCert.HasRightShape()) {
        set.dataServerCertProvided = true;
        // KeyState refuses a key with either flag unset, so both are set to let this certificate
        // check the cells below. They earn nothing themselves; the point needs a match in the
        // trusted list.
        set.dataServerCert.Valid = true;
        set.dataServerCert.Trusted = true;
        for (const S63_PublicKey& certificate : trusted) {
            if (IsUsableCertificate(certificate) && SameKey(certificate, set.dataServerCert)) {
                set.dataServerCertTrusted = true;
                ++set.trustScore;
            }
        }
    }
    // Stays kSuccess when there are no cells, as after a layout-only analysis, so no point is
    // taken off then.
    int32_t last = kSuccess;
    for (auto& [name, cell] : set.cells) {
        if (!trusted.empty()) {
            // The strongest signer is tried first for each cell, and the first signature that
            // verifies settles the rating for the whole set. Later cells are not checked. With a
            // matching IHO certificate the score is 1 + 7 = 8.
            if ((last = cell.VerifySignature(&trusted.front())) == kSuccess) {
                set.signedByIho = true;
                set.trustScore += 7;
                return;
            }
            for (size_t i = 1; i < trusted.size(); ++i) {
                if ((last = cell.VerifySignature(&trusted[i])) == kSuccess) {
                    set.signingCertIndex = static_cast<int32_t>(i);
                    set.signedByTrustedCert = true;
                    set.trustScore += 4;
                    return;
                }
            }
        }
        // Also reached with an empty trusted list. The shape test skips a certificate that was
        // never loaded.
        if (set.dataServerCert.HasRightShape() && (last = cell.VerifySignature(&set.dataServerCert)) == kSuccess) {
            set.signedByIncludedCert = true;
            set.trustScore += 2;
            return;
        }
    }
    // Reached only when no signature verified; the code of the final check decides. Cells from
    // ScanCellFiles have no signature path, so with a usable key and valid numbers they end here.
    if (last == kSignatureFileNotFound) {
        set.signatureFilesMissing = true;
        --set.trustScore;
    } else if (last == kSignatureCrcIncorrect) {
        set.signatureChecksumsInvalid = true;
        --set.trustScore;
    }
}

}  // namespace

int32_t S63_CD::Read(const std::string& folder, bool acceptPlainS57, bool aioMedium, bool layoutOnly)
{
    try {
        if (manager == nullptr) return kUnspecifiedError;
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec)) return kInvalidArgument;
        // Has to come before the path is stored, since it empties that too.
        Clear();
        path = folder;

        ScanLayout(*this, path, aioMedium);
        if (const std::optional<std::string> root = MediaFolder(path, "ENC_ROOT")) ScanLayout(*this, *root, aioMedium);

        if (FileExists(serialPath)) {
            if (const int32_t result = ReadSerialFile(serialPath); result < 0) return result;
            // Asked only once a serial file was read, so the flag stays false for a set without
            // one.
            signedS63Medium = S63Manager::IsS63ExchangeSet(path);
        }

        if (exchangeSetType == "UPDATE") {
            statusListPath = MediaPath(path, "INFO\\STATUS.LST").value_or("");
            // The list is optional: a failure does not end the analysis, and a path that remains
            // means the list was read.
            if (statusListPath.empty() || statusEntries.ReadStatusList(statusListPath) < 0) statusListPath.clear();
        }

        ReadVendorLayout(*this);

        // Covers the choice of ENC_ROOT itself, where the serial file lies one level up:
        // catalogRoot "/media/ENC_ROOT/" gives the parent "/media". A signed S-63 set found there
        // is refused as plain data. An unsigned one goes on, with its serial data now in the
        // record.
        if (acceptPlainS57 && !serialRead && !catalogRoot.empty()) {
            std::string catalogFolder = catalogRoot.substr(0, catalogRoot.size() - 1);
            const size_t cut = catalogFolder.find_last_of("\\/");
            const std::string parent = cut == std::string::npos ? catalogFolder : catalogFolder.substr(0, cut);
            if (const std::optional<std::string> serial = MediaFile(parent, "SERIAL.ENC");
                serial && ReadSerialFile(*serial) == kSuccess) {
                signedS63Medium = S63Manager::IsS63ExchangeSet(parent);
                if (signedS63Medium) return kNoValidChartData;
            }
            if (const std::optional<std::string> serial = MediaFile(parent, "SERIAL.AIO");
                serial && ReadSerialFile(*serial) == kSuccess)
                return kNoValidChartData;
        }

        // Needed before the next step, as ReadCatalog and ScanCellFiles both use it.
        plainS57 = acceptPlainS57 && !(serialRead && signedS63Medium);

        if (!layoutOnly) {
            if (FileExists(catalogPath)) {
                if (const int32_t result = ReadCatalog(catalogPath); result < 0) return result;
            } else if (!plainS57) {
                return kNoValidChartData;
            } else {
                ScanCellFiles(*this);
            }
            // With plain data accepted, one cell is enough. Otherwise content must have been read,
            // and a serial file too unless an overlay medium is expected.
            if (cells.empty() || (!acceptPlainS57 && !aioMedium && !serialRead) || (!acceptPlainS57 && !contentRead))
                return kNoValidChartData;
        }

        // The early returns above leave this false with the record partly filled, so
        // GetDataServerName stays empty for them.
        analysed = true;
        RateAuthenticity(*this);
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_CD::Read", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
