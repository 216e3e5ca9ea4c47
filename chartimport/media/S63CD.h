#pragma once
// The record of one analysed exchange set or chart medium: where its files are, the vendor's
// layout, what its serial file says, its cells and support files from the catalogue (or, for
// unencrypted S-57 data without one, from the folder), and how far its authenticity can be
// confirmed from the certificates on the medium and the cells' ENC signatures.
//
// Paths are native paths (found without regard to case); `catalogRoot` ends in a separator and
// catalogue FILE paths are relative to it. Dates are date values (days since 30 December 1899),
// kDateNotSet when not set.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chartimport/S57Records.h"
#include "chartimport/bases/S63BaseListing.h"
#include "chartimport/keys/S63PublicKey.h"
#include "chartimport/media/S63Cell.h"

namespace korvan::chartimport {

class S63Manager;

// A cell header read before, kept with the file it was read from: a hard link to that file or
// the file unchanged is not read again.
struct KeptCellHeader {
    uint64_t size = 0;
    int64_t modifiedNs = 0;  // the file's modification time
    // What the file's identification gave (a value it lacks stays unset).
    std::optional<int32_t> edition, update;
    std::optional<double> issueDate, updateDate;
    bool singleRecord = false;
    std::vector<std::string> supportNames;
    bool supportNamesRead = false;  // the features were read for them
};

struct S63_CD {
    S63Manager* manager = nullptr;  // the owning import manager (not owned); gives the trusted certificates
    std::string path;               // the analysed folder
    std::string ihoCertPath;        // IHO.CRT found, else empty
    std::string dataServerCertPath; // PRIMAR.CRT found (the data server certificate on the medium)
    std::string serialPath;         // SERIAL.ENC or SERIAL.AIO
    std::string catalogPath;        // CATALOG.031
    std::string readmePath;         // the set's README.TXT
    std::string statusListPath;     // INFO/STATUS.LST of an update set when read
    std::string catalogRoot;        // folder of CATALOG.031, ending in a separator
    bool isNavtorMedium = false;
    bool hasAio = false;            // SERIAL.AIO or an AIO cell file seen (when an AIO medium is asked for)
    std::string opAreaPicture;      // INFO/NAVTOR/OpArea.JPG of a Navtor medium
    bool isNautiskMedium = false;
    bool isChartCoMedium = false;
    bool isVDriveMedium = false;
    bool isChartWorldMedium = false;
    std::string aioFolder;          // INFO/AIO of a Navtor or VDrive medium of data server GB holding an AIO set
    std::string dataServerCode;     // from the serial file, 2 characters
    std::string exchangeSetName;    // from the serial file, trimmed, "_" as "-"
    double issueDate = kDateNotSet;
    std::string exchangeSetType;    // "BASE", "UPDATE" ...
    std::string formatVersion;      // "01.00" or "02.00"
    std::string serialRemainder;    // rest of the serial record after the version
    int32_t exchangeSetNumber = 0;  // 1 unless a 02.00 serial file gives it
    int32_t exchangeSetCount = 0;
    bool plainS57 = false;          // taken as unencrypted S-57 data
    bool serialRead = false;
    bool signedS63Medium = false;   // the folder holds a signed S-63 exchange set
    bool contentRead = false;       // a catalogue or at least one cell header was read
    bool analysed = false;          // the analysis reached the authenticity step
    int32_t trustScore = 0;
    bool dataServerCertProvided = false;
    bool dataServerCertTrusted = false;
    bool ihoCertTrusted = false;
    bool knownDataServer = false;   // +1
    bool signedByIho = false;       // +7
    bool signedByTrustedCert = false;   // +4
    bool signedByIncludedCert = false;  // +2
    bool signatureFilesMissing = false;     // -1
    bool signatureChecksumsInvalid = false; // -1
    int32_t signingCertIndex = 0;   // in the trusted list, with signedByTrustedCert
    bool catalogFolderLayout = false;
    int32_t baseCellCount = 0;
    int32_t encryptedCellCount = 0;  // cell files of the folder scan that are no ISO 8211 files (encrypted), not read
    // Cell files of the folder scan that are ISO 8211 files whose header cannot be read (or that
    // cannot be read at all): damaged, not read, by file name in folder order.
    std::vector<std::string> damagedCells;
    int32_t productCount = 0;       // the import's counters: products of the medium's list in this set
    S63_PublicKey dataServerCert;   // the key of PRIMAR.CRT when loaded
    std::map<std::string, S63_Cell> cells;  // by file name, byte-wise ascending
    std::vector<S63_SupportFile> supportFiles;  // files of the set not attached to a cell
    S63_BaseListing statusEntries;  // STATUS.LST of an update set

    // Every text empty, every number, counter and flag 0, the dates kDateNotSet; the data
    // server key, the cells, the support files and the status entries emptied. The owning
    // manager stays.
    void Clear();

    // Analyses the folder `path` and fills the record (cleared first, unless the manager or the
    // folder is missing). `acceptPlainS57`: unencrypted S-57 data without S-63 protection is
    // accepted; `aioMedium`: an Admiralty Information Overlay medium is expected; `layoutOnly`:
    // the catalogue and the cells are left out. 0; kUnspecifiedError without a manager;
    // kInvalidArgument when `path` is empty or no folder; kNoValidChartData when no chart data
    // was found; the serial file's or the catalogue's code when they cannot be read;
    // kExceptionOccurred.
    int32_t Read(const std::string& path, bool acceptPlainS57, bool aioMedium, bool layoutOnly);

    // The serial file (SERIAL.ENC or SERIAL.AIO) into the record. 0 (sets serialRead);
    // kInvalidArgument for an empty path or a missing file; kSerialFileInvalid;
    // kUnsupportedS63Version; kExceptionOccurred (also for a date the calendar does not have).
    int32_t ReadSerialFile(const std::string& path);

    // The catalogue into cells, support files, readmePath, catalogFolderLayout and
    // baseCellCount (sets contentRead). Needs catalogRoot and plainS57. 0; kUnspecifiedError
    // without a manager; kInvalidArgument for an empty path or a missing file; kCatalogInvalid;
    // kUnsupportedS63Version; kExceptionOccurred.
    int32_t ReadCatalog(const std::string& path);

    // The data set identification of one cell file into `result` (and, when `supportFiles` is
    // given, the text, picture and HTML files its features name). 0 (sets contentRead);
    // kInvalidArgument; kCatalogInvalid; kExceptionOccurred. The header of a file not changed in
    // the last two seconds is kept by its device and inode: the same file, unchanged in size and
    // modification time, is not read again (the work folder's link to an analysed cell).
    int32_t ReadCellHeader(const std::string& path, S57_VerifyData* result, std::vector<std::string>* supportFiles);
    std::map<std::pair<uint64_t, uint64_t>, KeptCellHeader> keptHeaders;  // by device and inode

    // The data server's name: empty until analysed; the table's name for a known code, else
    // the trusted certificate that signed the cells, else the code.
    std::string GetDataServerName() const;

    // "High (9)", "Medium (4)", "Low (3)": High above 5, Medium above 3.
    std::string GetConfidenceText() const;

    // Appends the lines that explain the score (what signed the cells, missing or damaged
    // signature files, the certificates on the medium, the data server).
    void GetTrustDetails(std::vector<std::string>* lines) const;

    // The installed-media record of the set: type "B" for a BASE set, "U" otherwise.
    S63_BaseEntry MakeBaseEntry() const;
};

}  // namespace korvan::chartimport
