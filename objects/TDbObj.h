#pragma once
// The mariner-object store: four file sets of the record engine (Data_A\id, point, info and
// Replay\aisinfo below the program folder), opened once at start-up, with the shared record
// buffers, new ids, the shown-objects list, deletion and the own-ship past-track recording.
// Other parts of the program read and write the files directly through Engine() with the
// layouts of StoreRecords.h. Main thread only.
//
// The object list window that owns these operations is built on top of this class; what the
// store needs of the main window and the sensors comes in through Links.

#include "objects/StoreKeys.h"
#include "objects/StoredRouteLoad.h"
#include "objects/StoreRecords.h"
#include "objects/tracks/TrackTotals.h"
#include "outside/recordengine/RecordEngine.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::objects {

// The own ship's state as the sensors last gave it.
struct OwnShipSample {
    double lonDeg = 0;        // east positive; 0 and 0 = no position
    double latDeg = 0;
    double sogKn = 0;
    double cogDeg = 0;
    double depthM = 0;
    double waterTempC = 0;
    double windSpeedMs = 0;
    double windDirDeg = 0;
};

// One entry of a target's history (index 0 = history entry 1, the newest).
struct TargetHistoryEntry {
    double lonDeg = 0;
    double latDeg = 0;
    double sogKn = 0;
    double cogDeg = 0;
    uint32_t time = 0;
};

// The track-recording values kept in the settings block, so they survive a restart.
struct TrackCounters {
    int32_t currentTrackId = 0;  // 0 = none
    int32_t previousTrackId = 0;
    int16_t pointCounter = 0;    // number of the last point recorded
    float distanceNm = 0;
};

class TDbObj {
public:
    // Error box flags of the program's error box.
    static constexpr unsigned kStopBox = 16;     // stops the timers and ends the program
    static constexpr unsigned kWarningBox = 48;  // only shows the box

    // What the store uses of the rest of the program. Every hook may be left empty in tests.
    struct Links {
        // The program's error box: caption, entry number of the language section named like the
        // caption (the engine status), flags.
        std::function<void(std::string_view caption, int number, unsigned flags)> showErrorBox;
        // A message box: text, caption, MB_* flags.
        std::function<void(std::string_view text, std::string_view caption, unsigned flags)> messageBox;
        // Puts the mouse pointer at the main window's message anchor (shifted 25 pixels left and
        // 60 down), where the next message box is to be answered.
        std::function<void()> pointAtMessageAnchor;
        std::function<std::string(std::string_view section, std::string_view key)> languageText;
        std::function<uint32_t()> stationTimeUtc;  // seconds since 1970
        std::function<OwnShipSample()> ownShip;
        // The base new route ids start above: this station's id base (its installation number,
        // raised by 50000 when below 50000, times 10000) while routes are replicated or the
        // option "unit_3" is set, else 0. Left empty: 0.
        std::function<int32_t()> routeIdBase;
        bool TrackDeleteNotice = false;   // armed by the past tracks window, shown once
        int copyTrackCount = 0;           // the user-data copy's track count
        std::function<bool()> markRequested;  // the operator's mark (F9) is pending; cleared by the overlay pass
        // Called after the track counters changed (the program keeps them in its settings block).
        std::function<void(const TrackCounters&)> trackCountersChanged;
    };

    explicit TDbObj(TrackCounters counters = {});
    TDbObj(const TDbObj&) = delete;
    TDbObj& operator=(const TDbObj&) = delete;

    Links links;
    rec::RecordEngine& Engine() { return engine_; }

    // ---- files
    // Builds the four file names below the program folder (Data_A and Replay must exist).
    void SetFileNames(const std::filesystem::path& programFolder);
    const rec::FileDef& Definition(int16_t dataFileNumber) const;
    // Starts the engine and opens the four files. A missing file is created; a file that
    // does not open has its indexes rebuilt; a data file that cannot be opened even then is
    // reported and left as it is for the repair program, never replaced by an empty one.
    // False after an error box.
    bool OpenDatabase();
    // Rebuilds the indexes of the Id, Point and Info files. False after an error box.
    bool RebuildDatabase();
    void CloseDatabase();  // CloseISAM, at shutdown

    // ---- ids and lists
    int32_t NewObjectId(int range);
    int NewExtraPointNumber(int32_t id);  // 501..549, -1 when all are taken
    int32_t RouteIdBase() const;
    void AddToShownList(int32_t id);
    bool IsShown(int32_t id) const;

    // ---- headers
    // Adds `header`; while its (kind, lat1, lon1) is taken, moves the position one unit (the
    // longitude east, or with nudgeLatitude the latitude north) and tries again, at most
    // `tries` times. Returns the last engine status.
    rec::Status AddHeaderNudged(IdRecord& header, bool nudgeLatitude, int tries);
    // Reads the header (kind, id) into `out`; the engine status.
    rec::Status ReadHeader(int16_t kind, int32_t id, IdRecord& out);

    // ---- texts and routes
    // The text of the text record (id, number), as stored (Windows-1252); false when none.
    bool ReadText(int32_t id, uint16_t number, std::string& text);
    // Sets the text record (id, number) to `text` (Windows-1252), cut to the 4791 characters a
    // record holds; added when there is none. False when the engine refused the write.
    bool WriteText(int32_t id, uint16_t number, std::string_view text);
    // Removes the text record (id, number); true when there is none afterwards.
    bool DeleteText(int32_t id, uint16_t number);
    // Loads the stored route `id` into `route` from its current count on (see
    // StoredRouteLoad.h). False when there is no such route.
    bool LoadStoredRoute(int32_t id, core::R_typ& route, const RouteLoadOptions& options, RouteLoadOutcome& outcome);

    // ---- deletion
    // Removes an object with its points and texts (and a route's index lines); keeps the
    // track being recorded and past tracks younger than 93 days.
    void DeleteObject(int16_t kind, int32_t id);

    // ---- past-track recording
    // At start-up: takes the counters the settings kept. While the header of their track
    // stands, recording goes on under it, after the highest point stored (points a run recorded
    // after the settings were last saved are not written over); true. Otherwise what is left
    // under that id goes, no track is being recorded and the next new-day check starts one;
    // false.
    bool ResumeTrack(const TrackCounters& saved);
    void StartTrack();
    void UpdateTrackHeader();
    bool RecordTrackPoint();  // false only without a position
    // Adds the point buffer, or rewrites the stored point of its (id, number); true when a
    // record was added. A failed add shows a warning and rebuilds the indexes.
    bool SavePoint();
    // The same write without the warning and the rebuild, for writes inside a transaction that
    // the caller undoes when one fails: the engine status; `added` tells an add from a rewrite.
    rec::Status WritePointBuffer(bool& added);
    // Stores a target's history as a track (more than 4 entries), then cuts the history to
    // its oldest entry.
    void SaveTargetTrack(std::vector<TargetHistoryEntry>& history, int16_t typeCode, std::string_view name);
    double LastRecordedLonDeg() const { return lastLonDeg_; }
    double LastRecordedLatDeg() const { return lastLatDeg_; }

    // ---- shared buffers and state
    IdRecord HeaderBuffer;
    IdRecord PickedHeader;
    PointRecord PointBuffer;
    std::vector<uint8_t> InfoBuffer = std::vector<uint8_t>(kInfoRecordMax);
    std::array<int32_t, 100> ShownObjectList{};
    int32_t SelectedObjectId = 0;
    // The past tracks the last drawing with the time window showed (the past tracks window's total).
    TrackTotals DrawnTracks;
    rec::Status LastStoreStatus = 0;
    TrackCounters track;

private:
    void ErrorBox(std::string_view caption, int number, unsigned flags);
    uint32_t Now() const;
    OwnShipSample OwnShip() const;
    rec::Status OpenOne(const rec::FileDef& def, std::string_view what, bool& firstAttempt);
    void RemoveAllOf(int16_t index, int16_t file, int32_t id);

    rec::RecordEngine engine_;
    rec::FileDef id_, point_, info_, ais_;
    std::minstd_rand random_;
    double lastLonDeg_ = 0, lastLatDeg_ = 0;
};

// 1/600000 degree from degrees, truncated toward zero; a value within floating-point error of
// a whole unit (a stored unit read back as degrees) gives that unit.
int32_t StoreUnits(double degrees);

// The track-recording values of the program's settings block, and back.
TrackCounters LoadTrackCounters();
void StoreTrackCounters(const TrackCounters& counters);

}  // namespace korvan::objects
