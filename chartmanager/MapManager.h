#pragma once
// The chart engine manager: the program's one owner of its link to the chart engine. It checks
// the engine installation, opens the chart databases, attaches the chart views and gives them
// its databases, presentation and colours, and answers the views' requests for presentation,
// colour scheme and calibrated colours.
//
// Diagnostic lines ("<MapManager::Operation> text") go to the owner callback (kind 0) when one
// is set and always to the trace output.

#include <QFont>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chartmanager/CalibratedPalettes.h"
#include "chartmanager/PaletteFile.h"
#include "chartmanager/SupplementaryLayers.h"
#include "chartmanager/WeatherLayerForMapManager.h"
#include "chartview/ChartViewNeeds.h"
#include "chartview/MapViewTypes.h"
#include "outside/chartengine/store/GeoId.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "platform/win/Com.h"
#include "routeexchange/CRoutesManager.h"

namespace ce {
class ChartObject;
class Database;
class Draw;
class PresentationCatalogue;
class PresentationLibrary;
}
namespace ce::tide {
class StreamCalculator;
class TidalCalculator;
}

namespace korvan::chartmanager {

using chartview::MapView;

// One open chart database.
class DatabaseLayers;
class TMapUpdateListCache;

struct TMapGeoDatabase {
    std::string name;
    std::shared_ptr<ce::Database> database;
    std::shared_ptr<DatabaseLayers> layers;  // its supplementary layers
    std::shared_ptr<TMapUpdateListCache> updateCache;  // its cached update list
    // Its manual-update layer (kept alive here; the database answers manualUpdate() with it);
    // null when the layer could not be put on it.
    std::shared_ptr<ce::IManualUpdate> manualUpdate;
    // The database's first chart data set is official data (HasDatasets), asked at opening; the
    // views take it as their entry's second flag (the one that marks mixed data).
    bool hasOfficialData = false;
};

// A chart engine product database ("Professional+", "World", "JeppesenPRIMAR", "ENC+", "CAES"):
// opened before the others in the manager's list.
bool IsProductDatabase(const std::string& name);

// One piracy incident.
struct TMapPiracy {
    ce::GeoPoint position{};     // (0, 0) without a point geometry
    double time = 1.0;           // OLE date; 1.0 when unknown
    uint32_t kind = 0;           // 1 hijack .. 8 suspicious approach; 0 other
    std::string vesselName, vesselType, flagState, reference, description;
    ce::GeoId key{};
};

// One object class of the chart engine's dictionary.
struct TMapAcronym {
    int32_t code = -1;
    std::string acronym;      // at most 9 characters
    std::string description;  // at most 99 characters
};

// One tide port of a chart database: a point object of the engine's tide port class.
struct TMapTidePort {
    ce::GeoPoint position{};  // (0, 0) when its point geometry cannot be read
    ce::GeoId key{};          // the engine's key of the port object
    bool flag = false;
};

// The port nearest to `position` by geodesic distance; of equally near ports the later one in
// the list. Null for an empty list.
const TMapTidePort* NearestTidePort(const std::vector<TMapTidePort>& ports, const ce::GeoPoint& position);

// Owner callback: (kind, value, data, value2, text); kind 0 diagnostics, kind 1 progress.
using MapManagerCallback = std::function<int32_t(uint32_t kind, int32_t value, void* data, int32_t value2, const std::string& text)>;

class MapManager : public chartview::MapManagerForView, public DatabasesForSupplementaryLayers {
public:
    MapManager();
    ~MapManager() override;
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    // 0 ready; 1 the engine's registry keys or its database list missing; 2 no database
    // installed; 3 no default database.
    int32_t ReadEngineRegistry();
    bool Init(const std::string& database);
    void UnInit();
    bool initialised() const { return initialised_; }
    void SetOwnerCallback(MapManagerCallback cb) { ownerCallback = std::move(cb); }

    // ---- Databases ----
    // Opens an installed database (empty: the default) and hands it to every attached view.
    bool AddBase(const std::string& name);
    // Closes an open database in every attached view; false when none of that name is open.
    bool RemoveBase(const std::string& name);
    // The installed databases in the engine's order (0 when its list cannot be read).
    int32_t GetDatabaseCount() const;
    // The name of an installed database and its display name: the name, or "name [n]" when the
    // engine numbers it 2 or more. Index -1: the default database. False for an index outside
    // the list; the name is then left as it was.
    bool GetDatabaseName(int32_t index, std::string& name, std::string& displayName) const;
    // Whether the installed database of that name holds the marker file of a running update
    // ("sorna-updating.dat" whose first line names it).
    bool IsDatabaseUpdating(const std::string& name) const;
    // Reopens an open database after an update and gives it to every view again; E_INVALIDARG
    // when no open database has that name.
    korvan::win::HRESULT RefreshDatabase(const std::string& name);
    void ClearUpdateNotice(bool flag, bool& notice, bool& secondNotice) const;
    // Whether a database was opened, closed or reopened after an update since the last call
    // (the database-change flag, cleared by taking it).
    bool TakeDatabasesChanged() { return std::exchange(databasesChanged_, false); }
    // The cached update list of the first open database of that name, filled again when an
    // update notice emptied it; null when none is open. Also called from a view's drawing thread.
    std::shared_ptr<TMapUpdateListCache> GetUpdateListCache(const std::string& name);
    // The open databases' names in the manager's order.
    std::vector<std::string> openDatabaseNames() const;
    // The chart database of an open database by name (empty: the first open one); null when
    // none of that name is open.
    std::shared_ptr<ce::Database> GetBaseInterfaces(const std::string& name) const;
    // The chart database of the open database at that place in the manager's order; null past
    // the last one.
    std::shared_ptr<ce::Database> GetBaseInterfaceAt(uint32_t index) const;
    // Whether some open database is not one built from an S-63 exchange set.
    bool HasNonS63Database() const;

    // ---- Supplementary layers ----
    // Connects the layers the program draws itself; the stored choices are read from
    // Supplementary.ini in the program folder. Until then the operations below do nothing.
    void ConnectSupplementaryLayers(OverlaysForSupplementaryLayers& overlays, const std::filesystem::path& programFolder);
    bool SupplementaryLayersConnected() const { return supplementary_ != nullptr; }
    void GetSupplementaryData(const std::string& database, std::vector<TMapSupplementaryData>* list);
    bool SetSupplementaryLayer(const std::string& database, int32_t id, bool on, bool store);
    bool ApplySupplementaryLayerSetting(const std::string& database, int32_t id);
    // Every layer the open database lists gets its stored choice back (layer 190 is switched
    // off by the listing); nothing for a database that is not open.
    void LoadSupplementaryDisplayGroups(const std::string& database);
    bool SwitchOffSupplementaryLayers(const std::string& database, bool store);
    std::vector<std::string> piracyLayerDatabases() const;
    EngineSupplementaryLayers* LayersOf(const std::string& database) override;
    // Whether a database of that name is open.
    bool HasDatabase(const std::string& database) const override;

    // ---- Piracy reports and chart data queries ----
    // Keeps the piracy note and the incidents (at most 1000) of the kind-229 data sets.
    korvan::win::HRESULT ScanPiracyData(const std::shared_ptr<ce::Database>& database);
    // Appends the incidents of the keys; S_OK when the list is not empty afterwards.
    korvan::win::HRESULT GetPiracyInfo(const std::vector<ce::GeoId>* keys, std::vector<TMapPiracy>* out) const;
    const std::string& piracyInfoText() const { return piracyInfoText_; }
    const std::string& piracyDatabase() const { return piracyDatabase_; }
    const std::vector<TMapPiracy>& piracyAreas() const { return piracyAreas_; }
    bool GetObjectClassAcronyms(std::vector<TMapAcronym>* out) const;
    // The open databases' names, sorted, each followed by ";".
    std::string GetDatabaseNames() const;
    // The object of the key in the first chart engine product database that has it: 1, else 0.
    int32_t GetChartObject(const ce::GeoId* key, std::shared_ptr<ce::ChartObject>* out) const;

    // ---- Tide ports ----
    // Appends the tide ports of the database's tide port data sets to tidePorts(), in the order
    // found. E_INVALIDARG without a database; a failing engine call ends the collection with its
    // result (the ports found so far stay); otherwise the last result of the walk.
    korvan::win::HRESULT LoadTidePorts(const std::shared_ptr<ce::Database>& database);
    // The tide port nearest to `position` (of equally near ports the later one), its name and
    // the tidal calculator's height there at the main view's display date (now without one):
    // 1; 0 without ports, outputs, calculator or databases, and when the first chart engine
    // chart database does not hold the port, it has no name, or the calculator has no answer.
    int32_t FindTidePort(const ce::GeoPoint& position, ce::GeoId* key, std::string* name, double* heightMetres);
    // The port object of the key from the first chart engine chart database that holds it: 1
    // with the object, else 0 (also for an object that is not a tide port).
    int32_t GetTidePortData(const ce::GeoId* key, std::shared_ptr<ce::ChartObject>* out) const;
    const std::vector<TMapTidePort>& tidePorts() const { return tidePorts_; }
    bool tidePortsLoaded() const { return tidePortsLoaded_; }
    // The database whose ports tidePorts() holds, as AddBase was given it (empty: the default).
    const std::string& tidePortDatabase() const { return tidePortDatabase_; }

    // ---- Views ----
    bool AddView(MapView* view, const chartview::TMapViewInitialValues* values);
    int32_t InitializeView(MapView& view, const chartview::TMapViewInitialValues* values);
    int32_t AddDatabasesToView(MapView* view);
    bool RemoveView(int32_t kind);
    void RedrawAllViews();
    // Highlights the object of the key text (null or empty: removes the highlight) in every
    // initialised view of that kind (27 main, 28 overview, 29 third; 0 every view), without
    // telling the manual chart updates; the last view's result, false when no view matched.
    bool HighlightObjectInViews(int32_t viewKind, const char* keyText, bool redraw);
    // Every initialised view of that kind (0 every view) centred on the data set of the named
    // database at its compilation scale: the last view's result (0 when shown), 1 when no view
    // matched.
    korvan::win::HRESULT ShowDatasetInViews(int32_t viewKind, const std::string& databaseName, const ce::GeoId& dataSetKey);
    const std::vector<MapView*>& views() const { return views_; }
    // The draw object the manager gave an attached view (null for others).
    std::shared_ptr<ce::Draw> drawOf(const MapView* view) const;

    // ---- Colours ----
    int32_t colourScheme() const { return colourScheme_; }
    // false: the colours of "Color/Standard.pal"; true: of the program's own "Color/KORVAN.pal".
    void SetPaletteMode(bool own);
    bool ownPaletteMode() const { return ownPaletteMode_; }
    // Brightness adaptation of the own palette; with applyNow a change of `enabled` reloads the
    // presentations (and writes the palettes); a new level alone waits for the next reload.
    void SetBrightness(bool enabled, bool applyNow, float level);
    // The 20 window colours of the chart loading window; false (list empty) without a
    // calibrated table of the scheme. Their one reader, the S-63 engine's directory control of
    // that window, is not on this machine: the window takes the scheme alone and nothing in the
    // program asks for the list.
    bool GetWindowColours(int32_t scheme, std::vector<uint32_t>& colours, bool s52) const;
    // Writes Standard.pal and KORVAN.pal from the presentation libraries and the colour folder.
    void WritePaletteFiles();
    // The colour folder of the calibration files (the program folder's "Color").
    void SetColourFolder(std::filesystem::path folder) { colourFolder_ = std::move(folder); }
    void SetCalibration(bool on) { calibrationOn_ = on; }

    // ---- What the views ask of their manager ----
    bool SwitchPresentation(MapView& view, bool s52) override;
    void SetPresentationSize(int32_t first, int32_t second) override;
    // Makes the palette of the scheme from the colours of every open presentation library (each
    // library learns the palette entry of each of its colours), gives every library a copy and
    // every attached view the palette of its presentation library. False with no library open
    // or a scheme outside 0..4 (nothing changed then).
    bool SetColourScheme(int32_t scheme, int32_t flag) override;
    // The outcome of SetColourScheme as the engine's code: S_OK; 1 no library open; E_INVALIDARG
    // a scheme outside 0..4.
    korvan::win::HRESULT ApplyColourScheme(int32_t scheme);
    // The view keeps this scheme from now on, whatever SetColourScheme gives the others: it
    // gets the palette of that scheme made from the same libraries (which keep the entries of
    // the others' scheme). False with no library open, a scheme outside 0..4 or a view that is
    // not this manager's.
    bool SetViewColourScheme(MapView& view, int32_t scheme) override;
    int32_t RedrawMode() const override { return redrawMode_; }
    void SetRedrawMode(int32_t mode) override { redrawMode_ = mode; }
    bool CalibrationOn() const override { return calibrationOn_; }
    std::vector<std::pair<int32_t, uint32_t>> CalibratedTable(int32_t scheme, int32_t nonS52) const override;
    // Light range limit and danger frame switch (off and 0 until set).
    std::optional<double> LightRangeLimitNm() const override { return lightRangeLimitNm_; }
    void SetLightRangeLimit(std::optional<double> nm) { lightRangeLimitNm_ = nm; }
    int32_t FrameSwitch() const override { return frameSwitch_; }
    std::vector<uint8_t> UpdateList(const std::string& databaseName) override;
    void SetFrameSwitch(int32_t value) { frameSwitch_ = value; }

    std::pair<int32_t, int32_t> presentationSize() const { return presentationSize_; }

    // ---- Display fonts, tides and route generation ----
    // Hands an engine control the three display fonts; false without a control or when it has
    // no appearance face.
    bool ApplyAppearance(QObject* control) const;
    // "Arial Narrow" 12 pt, "Haettenschweiler" 16 pt, "Haettenschweiler" 18 pt bold.
    const std::array<QFont, 3>& fonts() const { return fonts_; }
    // The tide calculators, made by Init (null before and after).
    ce::tide::TidalCalculator* tidalHlw() const { return tidalHlw_.get(); }
    ce::tide::StreamCalculator* streamCalculator() const { return streamCalculator_.get(); }
    // The database the route generation uses (CRoutes.ini [Config] use_database), read by Init.
    const std::string& routeGenerationDatabase() const { return routeGenerationDatabase_; }
    // The program's route generation manager: made with this manager and destroyed with it.
    // An opened database goes to it when it is the route generation database or, without one
    // named, when it is a chart product database; it is taken back when that database closes.
    routeexchange::CRoutesManager& RoutesManager() const { return *routesManager_; }

    // ---- Presentation libraries and symbolizations ----
    // The presentation libraries of a topic are the subkeys of HKEY_LOCAL_MACHINE
    // "SOFTWARE\C-Map\Topics\<topic GUID in braces>\Pres", each named by its presentation name.
    //
    // Reopens every library in use (the default topic's, then those of the open databases'
    // other topics), writes the palette files and reapplies the colour scheme: S_OK with a
    // library open, OLE_E_BLANK with none.
    korvan::win::HRESULT ReloadPresentationLibraries();
    // Opens the registered libraries of the topic that are not open yet ("c-map" in any case is
    // the presentation "C-Map"); with addToViews each goes to every attached view. A library the
    // catalogue cannot open is skipped. The result of the last open (S_OK when none).
    korvan::win::HRESULT OpenPresentationLibrary(const std::string& topic, bool addToViews);
    // Makes sure a library named "S52" is open (the default topic's "S52", else its "C-Map").
    korvan::win::HRESULT EnsureS52Symbolization();
    // The first library of that name; E_INVALIDARG without an output or name, E_NOINTERFACE
    // when none has it.
    korvan::win::HRESULT FindSymbolization(const std::string& name, std::shared_ptr<ce::PresentationLibrary>* out) const;
    // The index of the library of that topic and exactly that name; -1 when none.
    int32_t FindSymbolizationIndex(const std::string& topic, const std::string& name) const;
    // Gives the view its presentation library (the values' presentation, else the view's own,
    // else "S52"; the first library when none has that name), its palette, and the libraries of
    // the other topics of the open databases.
    void ApplySymbolizationsToView(MapView* view, const chartview::TMapViewInitialValues* values);
    // Switches one view to another registered and open presentation of the first open
    // database's topic: S_OK; 1 when the view is absent or not started; E_INVALIDARG when the
    // name is not registered or not open.
    korvan::win::HRESULT SetViewPresentation(const std::string& name, MapView* view);
    const std::vector<TMapSymbolization>& symbolizations() const { return symbolizations_; }
    // The palette kept for that library (the manager keeps it; null when none is made yet):
    // E_POINTER without an output, E_INVALIDARG when the library is not one of the manager's.
    korvan::win::HRESULT GetSymbolizationPalette(const std::shared_ptr<ce::PresentationLibrary>& library,
                                                 const ce::GdiPalette** out) const;
    // The weather overlay whose presentation libraries are opened with the chart's (null: none).
    void SetWeatherLayer(const WeatherLayerForMapManager* weather) { weather_ = weather; }
    bool WeatherLayerConnected() const { return weather_ != nullptr; }

    // ---- Presentation library edition ----
    // The edition text of the "S52" presentation library (kept after the first success and
    // answered from there). E_POINTER without an output; E_FAIL when no presentation library is
    // open; S_OK with a text, S_FALSE when the library has none.
    korvan::win::HRESULT GetPresLibVersion(std::string* out);

private:
    void log(const char* where, const std::string& text, int32_t value = 0) const;

    bool initialised_ = false;
    bool databasesChanged_ = false;
    std::optional<double> lightRangeLimitNm_;
    int32_t frameSwitch_ = 0;
    std::pair<int32_t, int32_t> presentationSize_{4900, 4900};
    // The presentation topic the palette files were last written for by AddBase.
    std::string paletteTopic_;
    int32_t colourScheme_ = 0;
    int32_t redrawMode_ = 1;
    bool calibrationOn_ = false;
    std::filesystem::path colourFolder_;
    MapManagerCallback ownerCallback;
    std::vector<MapView*> views_;
    std::vector<TMapGeoDatabase> databases_;
    // Guards the list against a drawing thread's lookup while the main thread changes it.
    mutable std::mutex databasesLock_;
    std::vector<TMapPiracy> piracyAreas_;
    std::vector<TMapTidePort> tidePorts_;
    bool tidePortsLoaded_ = false;
    std::string tidePortDatabase_;
    // The chart engine chart databases that can answer for an object key, in the manager's order.
    std::vector<std::shared_ptr<ce::Database>> chartDatabases() const;
    std::string piracyDatabase_;
    std::string piracyInfoText_;
    std::unique_ptr<SupplementaryChoices> supplementaryChoices_;
    std::unique_ptr<SupplementaryLayers> supplementary_;
    bool supplementaryReady(const char* where) const;
    // Closes every library and opens those of the topics in use anew through the catalogue
    // (made at first need) with the presentation size: S_OK with a library open, OLE_E_BLANK
    // with none.
    korvan::win::HRESULT OpenPresentationLibraries();
    // The topic (GUID text in braces) of an open database; none when it has no database object.
    static std::optional<std::string> topicOf(const TMapGeoDatabase& base);
    // Step of opening a database: puts the manual-update layer on it; null (traced) when it
    // cannot, and the plain database stays in use.
    // The name itself, or the default database's name for an empty one.
    std::string WorkingName(const std::string& name) const;
    // Opens the database and hands it on; the name it is listed under, nothing when it cannot be
    // opened. `database` is the database once opened. Throws what a damaged database throws.
    std::optional<std::string> OpenBase(const std::string& name, const std::string& working,
                                        std::shared_ptr<ce::Database>& database);
    // Lets go of an open database and of what the manager and the views took from it; `name` as
    // it was given to AddBase.
    void CloseBase(std::vector<TMapGeoDatabase>::iterator it, const std::string& name);
    std::shared_ptr<ce::IManualUpdate> AttachManualUpdates(const std::string& name,
                                                           const std::shared_ptr<ce::Database>& database) const;
    // Step of opening a database: gives it to the route generation when it is the one for it.
    void AttachRouteGeneration(const std::string& name, const std::shared_ptr<ce::Database>& base);
    std::unique_ptr<ce::PresentationCatalogue> presentationCatalogue;
    std::vector<TMapSymbolization> symbolizations_;
    std::string s52LibraryText;
    std::vector<std::pair<MapView*, std::shared_ptr<ce::Draw>>> draws_;  // the draw object of each view
    bool ownPaletteMode_ = false;
    bool brightnessEnabled = false;
    float brightnessLevel = 0;
    const WeatherLayerForMapManager* weather_ = nullptr;
    // The weather layer's topic while the weather overlay reports one.
    std::optional<std::string> weatherTopic() const;
    // One palette build of SetColourScheme: the colours collected so far and the file to read.
    struct PaletteBuild {
        int32_t scheme = 0;
        std::string presentationName;
        std::filesystem::path paletteFile;
        ce::GdiPalette palette;  // the entries collected so far
        bool made = false;       // a library's colours were read into it
        // The palette entry of each colour of each library read.
        std::vector<std::pair<std::shared_ptr<ce::PresentationLibrary>, std::vector<uint16_t>>> indexes;
    };
    // Adds the library's colours to the build and notes the entry of each.
    korvan::win::HRESULT AddSymbolizationColours(PaletteBuild& build, const std::shared_ptr<ce::PresentationLibrary>& library) const;
    // The palette of the scheme from every open library (none when no library's colours read).
    std::optional<ce::GdiPalette> BuildPalette(PaletteBuild& build) const;
    // Gives a view of its own scheme the palette of that scheme.
    void ApplyViewColourScheme(MapView& view, int32_t scheme) const;
    // The palette of a view's library: the manager's (`shared`, of the manager's scheme), or
    // that of the view's own scheme when it has one.
    void GiveViewItsPalette(MapView& view, const ce::GdiPalette* shared) const;
    std::vector<std::pair<MapView*, int32_t>> viewSchemes_;  // views in a scheme of their own
    // The library's colours of the build's scheme: from the build's palette file, else the
    // library's own palette file, else the engine's colours.
    korvan::win::HRESULT LoadPresentationColours(const PaletteBuild& build, const ce::PresentationLibrary& library,
                                                 std::vector<tagCMColorEntry>& colours) const;
    std::array<QFont, 3> fonts_;
    std::unique_ptr<ce::tide::TidalCalculator> tidalHlw_;
    std::unique_ptr<ce::tide::StreamCalculator> streamCalculator_;
    std::string routeGenerationDatabase_;
    std::unique_ptr<routeexchange::CRoutesManager> routesManager_;
};

// The names of the open databases as each database gives its own, asked by place from the first
// until a place holds no database; a database without a name is left out.
std::vector<std::string> OpenDatabaseNamesByPlace(const MapManager& manager);

}  // namespace korvan::chartmanager
