#pragma once
// Copying the mariner's stored objects out of and into the store: export to a zip archive
// holding "ostrelv.dat" (object, point and text records, with a checksum per route) and a
// summary text beside it, the "Delete" that moves objects into data/deleted.zip, the import of
// such an archive (also one uploaded by the partner station) and of an LST text file. The
// working files Temp/ostrelv.dat and Temp/ostrelv.zip below the program folder are removed
// at the start of every run.
//
// An archive from outside is unpacked through the one safe unzip (only "ostrelv.dat", bounded)
// and read object by object, each landing whole or not at all: a malformed file stops the
// import with its reason and result code, keeping the objects read before the fault and
// leaving the one it met as the store had it. A "Delete" removes the objects only after the backup
// archive was written and read back. Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "objects/userdata/LstTextImport.h"
#include "objects/userdata/UserDataStore.h"

namespace korvan::objects {

// Result codes left for the main window's 10-second timer, which shows them.
enum class CopyResultCode : int {
    kNone = 0,
    kUnzipFailed = 1,
    kBadObjectKind = 2,
    kPointTextTooLong = 3,
    kIndexLineExpected = 4,
    kObjectTextTooLong = 5,
    kTransferChecksum = 6,
    kPrimaryRouteImported = 7,
    kSecondaryRouteImported = 8,
};

// The limited area, 1/600000 degree.
struct LimitedArea {
    int32_t south = 0, north = 0, west = 0, east = 0;
    bool Contains(int32_t lat, int32_t lon) const { return lat >= south && lat <= north && lon >= west && lon <= east; }
};

// A displayed time window (seconds since 1970): a time qualifies at or after `after`, or from
// `from` to `to`.
struct ShownTimeWindow {
    uint32_t from = 0, to = 0, after = 0;
    bool Contains(uint32_t t) const { return t >= after || (t >= from && t <= to); }
};

// What one run copies, as the main window's Data tab (or the transfer) chooses it.
struct CopySelection {
    UserDataKinds kinds;
    bool shownOnly = false;     // "Display selection"; else everything at or after fromTime
    bool markedRoutes = false;  // transfer: routes marked 27 (or the active route, marked now)
    bool askOverwrite = false;
    std::optional<LimitedArea> area;
    uint32_t fromTime = 0;
    ShownTimeWindow tracksWindow, objectsWindow;  // with shownOnly
    uint8_t objectColourBits = 0x3F;              // displayed colours (bit 0 red .. bit 5 black)
    bool objectTimeFilterOn = true;
    int32_t activeRouteId = 0;
    std::string activeRouteName;  // the summary's "1 route <name>" with shownOnly
    bool oldFormat = false;  // the Data tab's "Old format" box
};

// The partner station's upload being imported.
struct TransferReception {
    bool inProgress = false;
    bool fromPartner = false;
};

enum class CopyMessageKind { Report, Failure };

// What the copy needs of the main program beyond the store operations.
class ProgramForUserDataCopy : public ProgramForUserDataStore {
public:
    virtual std::filesystem::path ProgramFolder() const = 0;
    // The overwrite question (Yes/No) for an existing target archive.
    virtual bool ConfirmOverwrite(const std::filesystem::path& archive) = 0;
    // A sentence (with CR LF) to the partner station over the station link, when connected.
    virtual void SendToPartner(std::string_view sentence) = 0;
    virtual void SetCopyResultCode(CopyResultCode code) = 0;
    // The closing message of a run the operator started: text and caption; a failure's box
    // carries the error icon.
    virtual void ShowCopyMessage(std::string_view text, std::string_view caption, CopyMessageKind kind) = 0;
    // A partner station is set up to replicate routes to.
    virtual bool PartnerStationSet() const = 0;
    // Starts the upload of Temp/TransferData.zip to the partner station; false when none starts.
    virtual bool OpenTransferFtpToPartner() = 0;
    // The route in hand, which has no id, becomes the stored route `routeId` (the first route
    // a text file brought in).
    virtual void TakeImportedRoute(int32_t routeId) = 0;
};

struct CopyCounts {
    int routes = 0, tracks = 0, symbols = 0, lines = 0, errors = 0;
};

struct CopyOutcome {
    bool ok = false;
    std::string error;  // why the run failed
    std::string errorCaption;  // the caption the failure is shown under; empty: "Save failed" or "Import failed"
    bool logOnly = false;      // the failure goes to the log, with no box for the operator
    CopyCounts counts;
    CopyResultCode code = CopyResultCode::kNone;
    int32_t firstRouteId = 0;  // LST route-file mode: the route stored
};

inline constexpr std::uintmax_t kUserDataArchiveMaxBytes = 512u << 20;
inline constexpr uint32_t kCurrentFormatTime = 1328800000;  // route times above it: current format
inline constexpr int16_t kShownRouteMark = kReplicatedRouteType;

class UserDataCopy {
public:
    UserDataCopy(UserDataStore& data, ProgramForUserDataCopy& program) : data_(data), program_(program) {}

    // Exports the selection to `target` (an archive), or with deleteMode to data/deleted.zip,
    // removing the exported objects from the store once the archive is safely written.
    // The transfer (markedRoutes) takes the routes marked for the partner station.
    CopyOutcome Export(const std::filesystem::path& target, const CopySelection& selection, bool deleteMode);
    // Imports an archive, or an LST text file when the path names one (".lst"); either is
    // stored whole or not at all.
    CopyOutcome Import(const std::filesystem::path& file, const CopySelection& selection, bool routeFile,
                       TransferReception reception);

    // The engine behind the Data tab, the transfer and the route undo: the flags in their order
    // (delete, export, shownOnly, markedRoutes, askOverwrite, area, tracks, routes, symbols,
    // lines, routeFile) on the selected file. False when nothing was selected, the target is not
    // an archive, the overwrite was declined or the run failed.
    bool BackupUserData(const std::filesystem::path& selectedFile, CopySelection selection, bool deleteMode,
                        bool exportMode, bool routeFile, TransferReception reception = {});

    // The route replication: the routes marked for the partner station (with currentOnly, the
    // route in hand `activeRouteId`, which is marked now) into Temp/TransferData.zip, then
    // uploaded to the partner. Nothing without a partner station; a failed export sends
    // nothing. True when the upload started.
    bool ExportTransferData(bool currentOnly, int32_t activeRouteId);

    // The summary text written beside an export archive.
    static std::string Summary(const std::filesystem::path& archive, const CopySelection& selection,
                               const CopyCounts& counts, uint32_t now);

private:
    std::filesystem::path Temp() const { return program_.ProgramFolder() / "Temp"; }
    void RemoveWorkingFiles() const;
    CopyOutcome ImportLst(const std::filesystem::path& file, const CopySelection& selection, bool routeFile);

    UserDataStore& data_;
    ProgramForUserDataCopy& program_;
};

// A path holding ".zip" is an archive, one holding ".lst" (either case) an LST text file;
// anything else is taken as an archive.
bool IsLstPath(const std::filesystem::path& file);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

}  // namespace korvan::objects
