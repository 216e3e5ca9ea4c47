// Import of the user-data copy (an archive holding ostrelv.dat, or an LST text file), and the
// engine behind the Data tab, the station transfer and the route undo.

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "core/settings/Crc32.h"
#include "core/state/RouteRecord.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/exchange/StoreTransaction.h"
#include "objects/userdata/UserDataCopy.h"
#include "platform/win/Trace.h"
#include "platform/win/Zip.h"

namespace korvan::objects {

namespace fs = std::filesystem;
using rec::Bytes;
using rec::kNoError;

namespace {

// Reading ostrelv.dat: every read past the end fails the file.
class DatReader {
public:
    explicit DatReader(std::string bytes) : bytes_(std::move(bytes)) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    template <class T>
    bool Read(T& value) {
        if (bytes_.size() - at_ < sizeof value) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool Text(size_t n, std::string& out) {
        if (bytes_.size() - at_ < n) return false;
        out.assign(bytes_, at_, n);
        at_ += n;
        return true;
    }
    bool Skip(size_t n) {
        if (bytes_.size() - at_ < n) return false;
        at_ += n;
        return true;
    }
    size_t Position() const { return at_; }
    void Seek(size_t at) { at_ = at; }

private:
    std::string bytes_;
    size_t at_ = 0;
};

bool Selected(const UserDataKinds& k, int16_t kind) {
    switch (kind) {
    case kKindTrack: return k.tracks;
    case kKindRoute: return k.routes;
    case kKindSymbol: return k.symbols;
    default: return k.lines;
    }
}

uint32_t RunCrc(uint32_t crc, const void* bytes, size_t n) {
    return core::Crc32Run(std::span(static_cast<const std::byte*>(bytes), n), crc);
}

// Whether the current-format route whose header was just read matches its checksum, read
// ahead over its points, texts and index lines; the reader is left where it was. Nullopt when
// the entry is cut short (the import then finds and reports that itself).
std::optional<bool> RouteMatchesChecksum(DatReader& in, const IdRecord& h, bool oldFormat) {
    const size_t start = in.Position();
    const auto ahead = [&]() -> std::optional<bool> {
        uint32_t crc = RunCrc(core::kSettingsBlockCrcStart, &h, sizeof h);
        for (int i = 0; i < h.count; ++i) {
            PointRecord p;
            uint16_t length = 0;
            if (!in.Read(p) || !in.Read(length) || !in.Skip(length)) return std::nullopt;
            crc = RunCrc(crc, &p, sizeof p);
        }
        uint32_t stored = 0;
        uint16_t count1 = 0, count2 = 0;
        if (!oldFormat) {
            if (!in.Read(count1) || !in.Read(count2)) return std::nullopt;
            if (count1 != count2) return uint32_t(count1) * 65536u + count2 == crc;  // an older file's checksum
            if (!in.Skip(size_t(count1) * sizeof(IdRecord))) return std::nullopt;
        }
        if (!in.Read(stored)) return std::nullopt;
        return stored == crc;
    };
    const std::optional<bool> matches = ahead();
    in.Seek(start);
    return matches;
}

}  // namespace

CopyOutcome UserDataCopy::Import(const fs::path& file, const CopySelection& s, bool routeFile,
                                 TransferReception reception) {
    CopyOutcome result;
    if (IsLstPath(file)) return ImportLst(file, s, routeFile);
    auto fail = [&](CopyResultCode code, std::string why) {
        result.code = code;
        result.error = std::move(why);
        win::LogError("UserDataCopy::Import", file.string() + ": " + result.error);
        return result;
    };
    // The archive goes through Temp/ostrelv.zip; only its "ostrelv.dat" is unpacked.
    std::error_code ec;
    fs::create_directories(Temp(), ec);
    const fs::path zipPath = Temp() / "ostrelv.zip", datPath = Temp() / "ostrelv.dat";
    // An archive that cannot be copied there ends the import without a box (the log says why).
    if (!fs::copy_file(file, zipPath, fs::copy_options::overwrite_existing, ec)) {
        fail(CopyResultCode::kNone, "cannot copy the archive: " + ec.message());
        result.logOnly = true;
        return result;
    }
    // An archive that cannot be unpacked leaves no data file (a part unpacked is not read).
    const win::ZipResult unzipped = win::SafeUnzip(zipPath, Temp(), kUserDataArchiveMaxBytes, {".dat"});
    if (!unzipped) {
        win::LogError("UserDataCopy::Import", file.string() + ": " + unzipped.error);
        fs::remove(datPath, ec);
    }
    // The data file the archive gave cannot be opened: nothing to import.
    std::ifstream probe(datPath, std::ios::binary);
    if (!probe) {
        fail(CopyResultCode::kUnzipFailed, "No data available !");
        result.errorCaption = "Brisline backup";
        return result;
    }
    probe.close();

    DatReader in(ReadFileBytes(datPath));
    TDbObj& store = data_.Store();
    rec::RecordEngine& engine = store.Engine();
    data_.ForgetWriteFailure();
    const char* const truncated = "the data file ends inside an object";
    while (!in.AtEnd()) {
        // Each object lands whole or not at all: a stop keeps the objects before it and leaves
        // the one it met (and any stored twin it was to replace) as the store had them.
        StoreTransaction objectWrite(engine);
        IdRecord h;
        if (!in.Read(h)) return fail(CopyResultCode::kBadObjectKind, truncated);
        if (h.kind <= 0 || h.kind > kKindIndexLine)
            return fail(CopyResultCode::kBadObjectKind, "object kind " + std::to_string(h.kind) + " in the data file");
        bool skip = (s.area && !s.area->Contains(h.lat1, h.lon1)) || h.type == 0 || !Selected(s.kinds, h.kind) ||
                    h.kind == 4;
        if (h.kind == 4) ++result.counts.errors;
        const bool route = h.kind == kKindRoute;
        const bool current = route && (s.oldFormat ? (h.type == kReplicatedRouteType || h.type == kReceivedRouteType)
                                                   : h.time > kCurrentFormatTime);
        uint32_t crc = current ? RunCrc(core::kSettingsBlockCrcStart, &h, sizeof h) : 0;
        const int32_t fileId = h.id;
        // A route that does not match its checksum is refused before it takes the place of a
        // stored twin: from the partner station the whole transfer goes, from a file that route.
        if (current && !skip && RouteMatchesChecksum(in, h, s.oldFormat) == false) {
            if (reception.inProgress)
                return fail(CopyResultCode::kTransferChecksum,
                            "route " + std::to_string(fileId) + " does not match its checksum");
            win::LogError("UserDataCopy::Import", "route " + std::to_string(fileId) + " refused: checksum mismatch");
            ++result.counts.errors;
            skip = true;
        }
        bool stored = false;
        if (!skip) {
            if (current) {
                if ((h.type == kReplicatedRouteType || reception.fromPartner) && reception.inProgress) {
                    stored = data_.StoreTransferredRoute(h, reception.fromPartner);
                } else {
                    stored = data_.StoreImportedObject(h, 0, false);
                    if (!stored) stored = data_.StoreImportedObject(h, 2, false);
                }
            } else if (route) {
                const bool own = program_.ReplicationActive() && (h.id < 1000 || (h.id > 99000 && h.id < 110000));
                stored = data_.StoreImportedObject(h, own ? 2 : 9, false);
            } else {
                stored = data_.StoreImportedObject(h, 9, false);
            }
        }
        if (h.kind == kKindTrack || route || h.kind == kKindLine) {
            for (int i = 0; i < h.count; ++i) {
                PointRecord p;
                if (!in.Read(p)) return fail(CopyResultCode::kBadObjectKind, truncated);
                if (current) crc = RunCrc(crc, &p, sizeof p);
                if (stored) {
                    p.id = h.id;
                    store.PointBuffer = p;
                    data_.SavePoint();
                }
                if (!current) continue;
                uint16_t length = 0;
                std::string text;
                if (!in.Read(length)) return fail(CopyResultCode::kPointTextTooLong, truncated);
                if (length > kInfoRecordMax) return fail(CopyResultCode::kPointTextTooLong, "a point text over 4800 bytes");
                if (!in.Text(length, text)) return fail(CopyResultCode::kPointTextTooLong, truncated);
                if (stored && length > 0) data_.WriteText(h.id, p.number, text);
            }
        }
        if (!current) {
            uint16_t length = 0;
            std::string text;
            if (!in.Read(length)) return fail(CopyResultCode::kObjectTextTooLong, truncated);
            if (length > kInfoRecordMax) return fail(CopyResultCode::kObjectTextTooLong, "an object text over 4800 bytes");
            if (!in.Text(length, text)) return fail(CopyResultCode::kObjectTextTooLong, truncated);
            if (stored && length > 0) data_.WriteText(h.id, 0, text);
        }
        uint32_t storedCrc = 0;
        bool haveCrc = false;
        if (route && !s.oldFormat) {
            uint16_t count1 = 0, count2 = 0;
            if (!in.Read(count1) || !in.Read(count2)) return fail(CopyResultCode::kIndexLineExpected, truncated);
            if (count1 == count2) {
                if (stored) data_.DeleteRouteIndexLines(h.id);
                for (int i = 0; i < count1; ++i) {
                    IdRecord line;
                    if (!in.Read(line)) return fail(CopyResultCode::kIndexLineExpected, truncated);
                    if (line.kind != kKindIndexLine)
                        return fail(CopyResultCode::kIndexLineExpected, "a record of the index-line block is not an index line");
                    if (!stored) continue;
                    line.time = uint32_t(h.id);
                    line.id = store.NewObjectId(5);
                    store.AddHeaderNudged(line, false, 100);
                }
            } else {
                storedCrc = uint32_t(count1) * 65536u + count2;  // an older file's checksum
                haveCrc = true;
            }
        }
        if (current && !haveCrc) {
            if (!in.Read(storedCrc)) return fail(CopyResultCode::kTransferChecksum, truncated);
        }
        if (data_.WriteFailure() != kNoError || !objectWrite.Commit())
            return fail(CopyResultCode::kNone, "the store did not take the objects");
        if (current && stored && storedCrc == crc) {
            char sentence[40];
            std::snprintf(sentence, sizeof sentence, "$PZRVZ,8,%d\r\n", h.id);
            // Only a route the partner station sent is acknowledged to it: a copy in from a
            // file would otherwise tell the partner that a route of the same id arrived, and
            // the partner would stop sending its own.
            if (reception.inProgress) program_.SendToPartner(sentence);
            if (h.id == core::PrimaryRoute.routeId && h.id != 0) result.code = CopyResultCode::kPrimaryRouteImported;
            if (h.id == core::SecondaryRoute.routeId && h.id != 0) result.code = CopyResultCode::kSecondaryRouteImported;
        }
        if (stored) {
            ++(h.kind == kKindTrack ? result.counts.tracks
               : route              ? result.counts.routes
               : h.kind == kKindSymbol ? result.counts.symbols
                                       : result.counts.lines);
        }
    }
    result.ok = true;
    return result;
}

// The text file is read inside one transaction: a file refused part way (a route too long, a
// write the store did not take) leaves nothing of it stored. A file that cannot be read is a
// failed import with its reason, never a summary of zero objects with no error.
CopyOutcome UserDataCopy::ImportLst(const fs::path& file, const CopySelection& s, bool routeFile) {
    CopyOutcome result;
    StoreTransaction transaction(data_.Store().Engine());
    data_.ForgetWriteFailure();
    const LstImportResult lst = ImportLstText(data_, file, s.kinds, routeFile);
    result.error = lst.error;
    if (lst.read && lst.error.empty() && !transaction.Commit()) result.error = "the store did not take the objects";
    if (!lst.read || !result.error.empty()) {
        win::LogError("UserDataCopy::Import", file.string() + ": " + result.error);
        return result;
    }
    result.ok = true;
    result.counts = {lst.routes, lst.tracks, lst.symbols, lst.lines, 0};
    result.firstRouteId = lst.firstRouteId;
    // A route file's callers take its route themselves; a copy in hands the first route to the
    // route in hand when that has none.
    if (!routeFile && lst.firstRouteId != 0 && core::ActiveRoute->routeId == 0) program_.TakeImportedRoute(lst.firstRouteId);
    return result;
}

bool UserDataCopy::BackupUserData(const fs::path& selectedFile, CopySelection s, bool deleteMode, bool exportMode,
                                  bool routeFile, TransferReception reception) {
    RemoveWorkingFiles();
    if (!s.kinds.tracks && !s.kinds.routes && !s.kinds.symbols && !s.kinds.lines) return false;
    data_.BeginRun();
    exportMode = exportMode || deleteMode;
    if (exportMode && !deleteMode && IsLstPath(selectedFile)) return false;
    std::error_code ec;
    if (exportMode && !deleteMode && s.askOverwrite && fs::exists(selectedFile, ec) &&
        !program_.ConfirmOverwrite(selectedFile))
        return false;
    const CopyOutcome outcome =
        exportMode ? Export(selectedFile, s, deleteMode) : Import(selectedFile, s, routeFile, reception);
    if (outcome.code != CopyResultCode::kNone) program_.SetCopyResultCode(outcome.code);
    const bool quiet = deleteMode || s.markedRoutes || reception.inProgress;
    // An import stopped by a fault of its data file keeps what it read before the fault: the
    // operator is shown what came in, and the result code's own message follows.
    const bool stopped = !exportMode && !outcome.ok && outcome.code >= CopyResultCode::kBadObjectKind &&
                         outcome.code <= CopyResultCode::kTransferChecksum;
    if (!outcome.ok && !stopped) {
        if ((!quiet || deleteMode) && !outcome.logOnly)
            program_.ShowCopyMessage(outcome.error,
                                     !outcome.errorCaption.empty() ? outcome.errorCaption
                                     : exportMode                  ? "Save failed"
                                                                   : "Import failed",
                                     CopyMessageKind::Failure);
        return false;
    }
    if (!quiet && !routeFile) {
        char text[120];
        std::snprintf(text, sizeof text, "routes:%d tracks:%d symbols:%d lines:%d error:%d", outcome.counts.routes,
                      outcome.counts.tracks, outcome.counts.symbols, outcome.counts.lines, outcome.counts.errors);
        program_.ShowCopyMessage(text, "Transferred", CopyMessageKind::Report);
    }
    if (stopped) return false;
    if (routeFile && outcome.counts.routes == 0) return false;
    return true;
}

}  // namespace korvan::objects
