// Export and "Delete" of the user-data copy: the records into Temp/ostrelv.dat, zipped, copied
// over the target, and the summary beside it.

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <vector>

#include "core/helpers/Formatting.h"
#include "core/settings/Crc32.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/userdata/UserDataCopy.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"
#include "platform/win/Zip.h"

namespace korvan::objects {

namespace fs = std::filesystem;
using rec::Bytes;
using rec::kNoError;

namespace {

// Longer texts are cut to this many bytes, so the length always fits the uint16_t written before
// the text.
constexpr size_t kExportTextMax = 4792;

// Appends the value's bytes as they lie in memory, so the record layouts are the file format. The
// argument's type decides how many bytes go out, which is why lengths and counts are cast to
// uint16_t at the calls.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Continues a checksum: the result of one call is the start value of the next, so pieces must be
// fed in the order the importer reads them.
uint32_t RunCrc(uint32_t crc, const void* bytes, size_t n) {
    return core::Crc32Run(std::span(static_cast<const std::byte*>(bytes), n), crc);
}

// Relies on the kind numbers from kKindCircle to kKindIndexLine being consecutive line kinds.
bool IsLineKind(int16_t kind) { return kind == kKindLine || (kind >= kKindCircle && kind <= kKindIndexLine); }

bool HasPoints(rec::RecordEngine& engine, int32_t id) {
    PointRecord p;
    // The read may land on the next object's first point when this one has none, hence the id
    // comparison.
    return engine.ReadAtLeast(PointIndex, StoreKey::Point(engine, id, 0), Bytes(p)) == kNoError && p.id == id;
}

// The local day of a C time in the system's long date format.
std::string LongDate(uint32_t t) {
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(t).date(), QLocale::LongFormat).toStdString();
}

}  // namespace

std::string ReadFileBytes(const fs::path& file) {
    std::string out;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
        std::fclose(f);
    }
    return out;
}

bool IsLstPath(const fs::path& file) {
    const std::string s = file.string();
    // ".zip" is tested first, so "routes.lst.zip" counts as an archive. The search covers the
    // whole path, folder names included.
    if (s.find(".zip") != std::string::npos || s.find(".ZIP") != std::string::npos) return false;
    return s.find(".lst") != std::string::npos || s.find(".LST") != std::string::npos;
}

void UserDataCopy::RemoveWorkingFiles() const {
    std::error_code ec;
    fs::remove(Temp() / "ostrelv.dat", ec);
    fs::remove(Temp() / "ostrelv.zip", ec);
}

std::string UserDataCopy::Summary(const fs::path& archive, const CopySelection& s, const CopyCounts& c, uint32_t now) {
    std::string out = "KORVAN backup " + LongDate(now) + ": \n--> " + archive.string() + "\n";
    if (s.area) {
        out += core::FormatLatLon(s.area->south, false) + " - " + core::FormatLatLon(s.area->north, false) + "\n";
        out += core::FormatLatLon(s.area->west, true) + " - " + core::FormatLatLon(s.area->east, true) + "\n";
    }
    if (!s.shownOnly) out += "\nAll after " + LongDate(s.fromTime) + "\n\n";
    // Gives the window's days and the colour names only for a display selection, otherwise just
    // the line end. Bits 0x21, for example, add ",red,black".
    auto PrintTrackSelection = [&](const ShownTimeWindow& w, uint8_t bits) {
        std::string t;
        if (s.shownOnly) {
            auto day = [](uint32_t v, const char* format) {
                const std::time_t time = v;
                std::tm d{};
                localtime_r(&time, &d);
                char b[32];
                std::snprintf(b, sizeof b, format, d.tm_mday, d.tm_mon + 1, d.tm_year + 1900);
                return std::string(b);
            };
            t += day(w.from, "%02d/%02d-%d->") + day(w.to, "%02d/%02d-%d") + day(w.after, "+%02d/%02d-%d");
            static const char* const kColours[] = {",red", ",blue", ",green", ",yellow", ",violet", ",black"};
            for (int i = 0; i < 6; ++i)
                if (bits & (1 << i)) t += kColours[i];
        }
        return t + "\n";
    };
    if (s.kinds.routes)
        out += s.shownOnly && c.routes == 1 ? "1 route " + s.activeRouteName + "\n" : std::to_string(c.routes) + " routes\n";
    if (s.kinds.tracks) out += std::to_string(c.tracks) + " tracks, " + PrintTrackSelection(s.tracksWindow, 0x3F);
    if (s.kinds.symbols) out += std::to_string(c.symbols) + " symbols, " + PrintTrackSelection(s.objectsWindow, s.objectColourBits);
    if (s.kinds.lines) out += std::to_string(c.lines) + " lines, " + PrintTrackSelection(s.objectsWindow, s.objectColourBits);
    // The zero byte becomes part of the returned string and counts in its length.
    out += '\0';
    return out;
}

// Works in stages: choose the headers, build the whole data file in memory, write and copy the
// archive, then delete and summarise. The chosen headers are copies, so changes made to them while
// writing do not reach the store.
CopyOutcome UserDataCopy::Export(const fs::path& target, const CopySelection& s, bool deleteMode) {
    CopyOutcome result;
    TDbObj& store = data_.Store();
    rec::RecordEngine& engine = store.Engine();
    std::string dat;
    std::vector<IdRecord> exported;
    std::vector<std::pair<int16_t, int32_t>> notUserObjects;

    IdRecord h;
    for (rec::Status st = engine.FirstRecord(KindIdIndex, Bytes(h)); st == kNoError;
         st = engine.ReadNext(KindIdIndex, Bytes(h))) {
        // Only the header's first position is tested, so an object that merely reaches into the
        // area is left out. Standing first, the test also passes over unknown kinds outside the
        // area.
        if (s.area && !s.area->Contains(h.lat1, h.lon1)) continue;
        bool keep = false;
        if (h.kind == kKindTrack) {
            if (!s.kinds.tracks || h.count < 2) continue;
            keep = !s.shownOnly ? h.time >= s.fromTime : s.tracksWindow.Contains(h.time) || store.IsShown(h.id);
        } else if (h.kind == kKindRoute) {
            if (!s.kinds.routes) continue;
            if (!s.shownOnly) {
                // For a transfer the mark alone decides and the route's age is ignored.
                keep = s.markedRoutes ? h.type == kShownRouteMark : h.time >= s.fromTime;
            } else {
                keep = h.id == s.activeRouteId;
                if (keep && s.markedRoutes && h.type != kShownRouteMark) {
                    // The mark is set in the copy before the store is updated, so the archive
                    // carries it even if the update fails. The importer looks at this type to
                    // treat the route as a transferred one.
                    h.type = kShownRouteMark;
                    if (engine.UpdateRecord(kIdFile, Bytes(h)) != kNoError)
                        win::LogError("UserDataCopy", "route " + std::to_string(h.id) + " not marked for transfer");
                }
            }
        } else if (h.kind == kKindSymbol || IsLineKind(h.kind)) {
            if (!(h.kind == kKindSymbol ? s.kinds.symbols : s.kinds.lines)) continue;
            // The last decimal digit of the type is the colour: type 24 gives 4, which tests bit
            // 3, yellow. Digits 0 and 7 to 9 match no displayed colour. With the time filter off,
            // neither colour nor time is tested.
            const int colour = h.type % 10;
            const bool shownColour = colour >= 1 && colour <= 6 && (s.objectColourBits & (1 << (colour - 1)));
            keep = !s.shownOnly           ? h.time >= s.fromTime
                   : !s.objectTimeFilterOn ? true
                                           : shownColour && s.objectsWindow.Contains(h.time);
        } else {
            // Kinds that are none of the user's objects are counted as errors and removed from the
            // store after the archive is written, in a plain export as well as in a "Delete".
            notUserObjects.emplace_back(h.kind, h.id);
            ++result.counts.errors;
            continue;
        }
        // A track or line whose points are all gone has nothing to give its entry: its header
        // would ask the reader for points the archive does not hold, and nothing after it could
        // be read.
        if (keep && (h.kind == kKindLine || h.kind == kKindTrack) && !HasPoints(engine, h.id)) {
            win::LogError("UserDataCopy::Export", std::string(h.kind == kKindLine ? "line " : "track ") +
                                                      std::to_string(h.id) + " has no points: not copied");
            keep = false;
        }
        if (keep) exported.push_back(h);
    }

    for (IdRecord& object : exported) {
        const bool route = object.kind == kKindRoute;
        if (route) {
            // The importer reads exactly as many points as the header says, so a route's count is
            // taken afresh from its stored points.
            object.count = int16_t(data_.CountObjectPoints(object.id));
            // The importer tells the current route format, with point texts and a checksum, by a
            // time above this limit. Since each route is written that way here, an older one gets
            // 1328800001.
            if (object.time <= kCurrentFormatTime) object.time = kCurrentFormatTime + 1;
        }
        Put(dat, object);
        // Runs over the header as adjusted above, then over each point of a route. Texts and index
        // lines are not part of it.
        uint32_t crc = RunCrc(core::kSettingsBlockCrcStart, &object, sizeof object);
        if (object.kind == kKindTrack || route || object.kind == kKindLine) {
            PointRecord point, last;
            int written = 0;
            // Stops at the header's count even if more points are stored, as the importer would
            // take a surplus point for the text length.
            for (rec::Status st = engine.ReadAtLeast(PointIndex, StoreKey::Point(engine, object.id, 0), Bytes(point));
                 st == kNoError && point.id == object.id && written < object.count;
                 st = engine.ReadNext(PointIndex, Bytes(point)), ++written) {
                last = point;
                Put(dat, point);
                if (route) {
                    crc = RunCrc(crc, &point, sizeof point);
                    std::string text;
                    store.ReadText(object.id, point.number, text);
                    if (text.size() > kExportTextMax) text.resize(kExportTextMax);
                    Put(dat, uint16_t(text.size()));
                    dat += text;
                }
            }
            // Fills up a shortfall by repeating the last point: a count of 5 with 3 stored points
            // writes the third one twice more. With no point read there is nothing to repeat, so
            // the loop does not start.
            for (; written < object.count && written > 0; ++written) {
                Put(dat, last);
                if (route) {
                    crc = RunCrc(crc, &last, sizeof last);
                    Put(dat, uint16_t(0));
                }
            }
        }
        // Objects other than routes have a single text, kept under number 0. Its length is written
        // even when it is 0, because the importer always reads one.
        if (!route) {
            std::string text;
            store.ReadText(object.id, 0, text);
            if (text.size() > kExportTextMax) text.resize(kExportTextMax);
            Put(dat, uint16_t(text.size()));
            dat += text;
        } else {
            std::vector<IdRecord> indexLines;
            IdRecord line;
            // The index is ordered by kind and then id, so starting at the lowest id and stopping
            // at the first other kind visits each index line. A line names its route in the time
            // field.
            for (rec::Status st = engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kKindIndexLine, INT32_MIN),
                                                     Bytes(line));
                 st == kNoError && line.kind == kKindIndexLine; st = engine.ReadNext(KindIdIndex, Bytes(line)))
                if (int32_t(line.time) == object.id) indexLines.push_back(line);
            // The count goes out twice on purpose: two equal numbers tell the importer that index
            // lines follow, while two different ones are read as the halves of an older file's
            // checksum.
            Put(dat, uint16_t(indexLines.size()));
            Put(dat, uint16_t(indexLines.size()));
            for (const IdRecord& l : indexLines) Put(dat, l);
            Put(dat, crc);
        }
        ++(object.kind == kKindTrack ? result.counts.tracks
           : route                   ? result.counts.routes
           : object.kind == kKindSymbol ? result.counts.symbols
                                        : result.counts.lines);
    }

    // The archive: Temp/ostrelv.dat zipped into Temp/ostrelv.zip, copied over the target.
    const fs::path datPath = Temp() / "ostrelv.dat", zipPath = Temp() / "ostrelv.zip";
    std::error_code ec;
    fs::create_directories(Temp(), ec);
    const fs::path archive = deleteMode ? program_.ProgramFolder() / "data" / "deleted.zip" : target;
    // Leaves ok false and returns at once, so a failure in any step below comes before the first
    // deletion.
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        win::LogError("UserDataCopy::Export", result.error);
        return result;
    };
    if (const auto w = win::AtomicWriteFile(datPath, dat); !w) return fail(w.error);
    if (const auto z = win::ZipFiles(zipPath, {datPath}); !z) return fail(z.error);
    if (deleteMode) fs::create_directories(archive.parent_path(), ec);
    if (const auto w = win::AtomicWriteFile(archive, ReadFileBytes(zipPath)); !w) return fail(w.error);
    if (deleteMode) {
        // The objects leave the store only once their backup reads back whole.
        const fs::path check = Temp() / "deleted-check";
        // Emptied first, so that a file left from an earlier check cannot pass for this backup.
        fs::remove_all(check, ec);
        const auto back = win::SafeUnzip(archive, check, kUserDataArchiveMaxBytes, {".dat"});
        // Compares with the bytes still in memory, so one differing byte is enough to stop the
        // deletion.
        const bool same = back && ReadFileBytes(check / "ostrelv.dat") == dat;
        fs::remove_all(check, ec);
        if (!same) return fail("the backup " + archive.string() + " does not read back; nothing was deleted");
        // A past track younger than 93 days stays in the store; the delete takes it off the count.
        store.links.copyTrackCount = result.counts.tracks;
        for (const IdRecord& object : exported) store.DeleteObject(object.kind, object.id);
        result.counts.tracks = store.links.copyTrackCount;
    }
    for (const auto& [kind, id] : notUserObjects) store.DeleteObject(kind, id);
    std::string summaryName = archive.string();
    // Swaps the last three characters: "deleted.zip" becomes "deleted.txt". The min keeps the
    // start position from going below zero for a shorter name.
    summaryName.replace(summaryName.size() - std::min<size_t>(3, summaryName.size()), 3, "txt");
    // Comes after the deletion so that it reports the corrected track count. A summary that cannot
    // be written is only logged, since the archive already stands.
    if (const auto w = win::AtomicWriteFile(summaryName, Summary(archive, s, result.counts, program_.Now())); !w)
        win::LogError("UserDataCopy::Export", w.error);
    result.ok = true;
    return result;
}

// With currentOnly the display selection picks the active route and marks it; otherwise the routes
// already marked are taken. An existing transfer archive is replaced without a question, and
// markedRoutes keeps the run free of message boxes.
bool UserDataCopy::ExportTransferData(bool currentOnly, int32_t activeRouteId) {
    if (!program_.PartnerStationSet()) return false;
    CopySelection s;
    s.kinds.routes = true;
    s.markedRoutes = true;
    s.shownOnly = currentOnly;
    s.activeRouteId = activeRouteId;
    if (!BackupUserData(Temp() / "TransferData.zip", s, false, true, false)) {
        win::LogError("UserDataCopy::ExportTransferData", "the transfer file was not written: nothing is sent");
        return false;
    }
    return program_.OpenTransferFtpToPartner();
}

}  // namespace korvan::objects
