/*
 * Keeps the open chart databases, the presentation libraries and the attached chart views in step.
 * Opening a database builds its record, takes tide ports, piracy data and route generation from it
 * where needed, and only then hands it to each view inside a BeginUpdate and EndUpdate pair;
 * closing undoes this before the record is erased. Views are held as plain pointers and are not
 * owned, while databases are shared. Several lookups take databasesLock_, and the list is changed
 * under that lock.
 */
#include "chartmanager/MapManager.h"

#include <QGuiApplication>
#include <QPalette>
#include <fstream>

#include "chartmanager/CalibratedPalettes.h"
#include "chartmanager/ChartControlAppearance.h"
#include "chartmanager/ColorCalibrator.h"
#include "chartmanager/DatabaseLayers.h"
#include "chartmanager/Mapupdatelistcache.h"
#include "chartmanager/PaletteFile.h"
#include "chartsupport/ChartDatabaseNames.h"
#include "chartsupport/ChartSupportHelpers.h"
#include "chartsupport/DataSetInfo.h"
#include "chartview/MapView.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/tide/StreamCalculator.h"
#include "outside/chartengine/tide/TidalCalculator.h"
#include "platform/win/Com.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartmanager {

using korvan::win::HRESULT;

namespace {

constexpr int32_t kOptionBackgroundDrawing = 11, kOptionDangerWorker = 7;
constexpr HRESULT kInvalidArgument = korvan::win::E_INVALIDARG;

struct FontDescription {
    const char* face;
    int points;
    QFont::Weight weight;
};
constexpr std::array<FontDescription, 3> kDisplayFonts = {{
    {"Arial Narrow", 12, QFont::Normal},
    {"Haettenschweiler", 16, QFont::Normal},
    {"Haettenschweiler", 18, QFont::Bold},
}};

// The manager's scale-limit choice that every view takes: the standard draw-scale cap. Nothing in
// the program chooses the extended one.
constexpr bool kExtendedScaleLimit = false;

// A view's entry of the database: the official-data flag as its first flag.
chartview::TMapViewDatabase ViewEntry(const TMapGeoDatabase& db)
{
    // The views merge the charts of official and other data as mixed data by this flag.
    return {db.name, {}, db.database, false, db.hasOfficialData, {}};
}

}  // namespace

// Builds the fonts once, in the order of kDisplayFonts; ApplyAppearance hands them out by index.
MapManager::MapManager()
    : colourFolder_(korvan::win::ProgramFolder() / "Color"), routesManager_(std::make_unique<routeexchange::CRoutesManager>())
{
    for (size_t i = 0; i < kDisplayFonts.size(); ++i) {
        fonts_[i] = QFont(QString::fromLatin1(kDisplayFonts[i].face), kDisplayFonts[i].points, kDisplayFonts[i].weight);
    }
}

// Works for a control that implements ChartControlAppearance and answers false for others, null
// included. The fonts are passed in reverse, the bold 18 point one first.
bool MapManager::ApplyAppearance(QObject* control) const
{
    auto* appearance = dynamic_cast<ChartControlAppearance*>(control);
    if (appearance == nullptr) return false;
    appearance->SetAppearanceFonts(fonts_[2], fonts_[1], fonts_[0]);
    return true;
}

MapManager::~MapManager()
{
    // UnInit leaves the routes manager alone, so it is destroyed here first, before the databases
    // it may have been given are dropped.
    routesManager_.reset();
    UnInit();
}

// Sends the text to the trace and, when a callback is set, to the owner with the method name in
// front. The value is passed to the owner only.
void MapManager::log(const char* where, const std::string& text, int32_t value) const
{
    const std::string line = std::string("<MapManager::") + where + "> " + text;
    korvan::win::Trace(std::string("MapManager::") + where, text);
    if (ownerCallback) ownerCallback(0, value, nullptr, 0, line);
}

// Answers 0 when the engine can be used, 1 when a registry value is missing or reading throws, 2
// when no database is installed and 3 when there is no default. Two databases with a default index
// of -1 give 3.
int32_t MapManager::ReadEngineRegistry()
{
    try {
        if (chartsupport::ReadHklmString(ce::kEngineEnumKey, "KeyPath").empty() || chartsupport::ReadHklmString(ce::kEngineEnumKey, "SystemID").empty()) return 1;
        const ce::EngineInstall install;
        int32_t count = 0, index = -1;
        const bool some = install.count(count) >= 0 && count > 0;
        const bool hasDefault = install.defaultIndex(index) >= 0 && index >= 0;
        return !some ? 2 : !hasDefault ? 3 : 0;
    } catch (const std::exception& e) {
        log("ReadEngineRegistry", e.what());
        return 1;
    }
}

// Opens the given database, if one is named, and then creates what the views and the tide
// functions use. Any failure goes through UnInit, so a failed Init leaves no half-built state
// behind.
bool MapManager::Init(const std::string& database)
{
    log("Init", "Starting");
    try {
        // Read before AddBase, because opening a database compares its name with this one to
        // decide on route generation.
        routeGenerationDatabase_ = routeexchange::CRoutesManager::ReadUseDatabase();
        if (!database.empty() && !AddBase(database)) throw std::runtime_error("the database could not be opened");
        ReloadPresentationLibraries();
        tidalHlw_ = std::make_unique<ce::tide::TidalCalculator>();
        streamCalculator_ = std::make_unique<ce::tide::StreamCalculator>();
        initialised_ = true;
        log("Init", "Completed successfully");
        return true;
    } catch (const std::exception& e) {
        log("Init", "Exception, starting Uninit.");
        korvan::win::LogError("MapManager::Init", e.what());
        UnInit();
        return false;
    }
}

// Also called by a failed Init and by the destructor, so it must work on a partly built manager
// and when called twice. The views themselves are not deleted, only forgotten.
void MapManager::UnInit()
{
    log("UnInit", "Starting");
    initialised_ = false;
    views_.clear();
    viewSchemes_.clear();
    draws_.clear();
    // The tide-port state goes with the list: kept, it would tell a later Init the ports were read.
    tidePorts_.clear();
    tidePortsLoaded_ = false;
    tidePortDatabase_.clear();
    piracyAreas_.clear();
    if (supplementary_) supplementary_->ForgetPiracyLayers();
    {
        std::lock_guard guard(databasesLock_);
        databases_.clear();
    }
    symbolizations_.clear();
    presentationCatalogue.reset();
    tidalHlw_.reset();
    streamCalculator_.reset();
    log("UnInit", "Completed");
}

// An empty name stands for the engine's default database. False means that nothing was added: the
// database was open already, could not be opened, or failed while being read.
bool MapManager::AddBase(const std::string& name)
{
    const std::string working = WorkingName(name);
    // A database open already is not opened again: the caller hears that nothing was added.
    for (const TMapGeoDatabase& db : databases_)
        if (db.name == working) return false;
    log("AddBase", name.empty() ? std::string("Adding database (default)") : "Adding database (" + name + ")", 1);
    std::shared_ptr<ce::Database> database;
    try {
        if (const std::optional<std::string> added = OpenBase(name, working, database)) {
            log("AddBase", "Database (" + *added + ") successfully added", 1);
            databasesChanged_ = true;
            return true;
        }
    } catch (const std::exception& e) {
        // A damaged database: what was taken of it goes again, and the caller hears of it.
        korvan::win::LogError("MapManager::AddBase", working + ": " + e.what());
        // OpenBase can throw before or after it has put the record in the list. The search is by
        // the database object, so a failure before that point finds nothing to close.
        const auto it = std::find_if(databases_.begin(), databases_.end(),
                                     [&](const TMapGeoDatabase& db) { return database && db.database == database; });
        if (it != databases_.end()) CloseBase(it, name);
    }
    log("AddBase", "Error adding database (" + working + ")", 1);
    return false;
}

// Returns the name the database was listed under, or nothing when the engine cannot open it. Later
// failures come as exceptions, and AddBase then takes the record out again. The order of steps
// matters: record and libraries first, data taken from the layers next, views last.
std::optional<std::string> MapManager::OpenBase(const std::string& name, const std::string& working,
                                                std::shared_ptr<ce::Database>& database)
{
    const ce::EngineInstall install;
    if (install.open(name, database) < 0 || !database) return std::nullopt;
    TMapGeoDatabase record{name.empty() ? database->name() : name, database, std::make_shared<DatabaseLayers>(database),
                           std::make_shared<TMapUpdateListCache>(), AttachManualUpdates(working, database),
                           chartsupport::HasDatasets(database.get())};
    // The presentation libraries of the database's topic, for the views to take below; the
    // palette files are written again for a topic they were not written for.
    const std::string topic = korvan::win::GuidToString(database->topic());
    OpenPresentationLibrary(topic, false);
    // The topic is remembered even when writing fails, so further databases of the same topic do
    // not repeat the attempt.
    if (topic != paletteTopic_) {
        try {
            WritePaletteFiles();
        } catch (const std::exception& e) {
            log("AddBase", std::string("the palette files could not be written: ") + e.what(), 1);
        }
        paletteTopic_ = topic;
    }
    // Filled before the record is listed, so a lookup that finds the record also finds its update
    // list.
    const auto source = EngineUpdateListSource(database);
    record.updateCache->Fill(source.get());
    // These copies are taken before the record is moved into the list, since it can no longer be
    // read afterwards.
    const std::string added = record.name;
    const chartview::TMapViewDatabase entry = ViewEntry(record);
    const std::shared_ptr<DatabaseLayers> layersOfAdded = record.layers;
    {
        std::lock_guard guard(databasesLock_);
        // A product database goes to the front, ahead of those opened earlier. The front place
        // counts: GetBaseInterfaces answers an empty name with the first database.
        if (IsProductDatabase(added) && !databases_.empty()) databases_.insert(databases_.begin(), std::move(record));
        else databases_.push_back(std::move(record));
    }
    uint32_t layerFlags = 0;
    // Tide ports come from the first database that yields some. Once the list is filled, later
    // databases are not searched.
    if (tidePorts_.empty() && layersOfAdded->LayerStateFlags(kLayerTidePorts, layerFlags)) {
        if (ownerCallback) ownerCallback(1, 0, nullptr, 0, "Tide Info");
        tidePorts_.clear();
        if (LoadTidePorts(database) >= 0 && !tidePorts_.empty()) {
            tidePortsLoaded_ = true;
            tidePortDatabase_ = name;
        }
    }
    uint32_t piracyFlags = 0;
    // As with the tide ports, one database supplies the incidents. Its name is kept so that
    // CloseBase knows when to drop them.
    if (piracyAreas_.empty() && layersOfAdded->LayerStateFlags(kLayerPiracy, piracyFlags)) {
        if (ownerCallback) ownerCallback(1, 0, nullptr, 0, "Piracy Info");
        ScanPiracyData(database);
        if (!piracyAreas_.empty()) piracyDatabase_ = added;
    }
    LoadSupplementaryDisplayGroups(added);
    // A newly opened database never shows layer 190, and keeps that choice.
    if (supplementary_) supplementary_->SetSupplementaryLayer(added, kLayerNeverListed, false, true);
    AttachRouteGeneration(added, database);
    // The views take the database with its layers, tide ports and piracy reports in place.
    SetColourScheme(colourScheme_, 1);
    for (MapView* view : views_) {
        view->BeginUpdate();
        view->AddDatabase(entry);
        ApplySymbolizationsToView(view, nullptr);
        view->EndUpdate();
    }
    return added;
}

// Resolves an empty name to the engine's default, so that lists can be searched by the real name.
// If there is no default the result may stay empty.
std::string MapManager::WorkingName(const std::string& name) const
{
    std::string working = name, shown;
    if (name.empty()) GetDatabaseName(-1, working, shown);
    return working;
}

// Returns null when the layer cannot be made or attached. The caller still lists the database
// then, just without manual updates.
std::shared_ptr<ce::IManualUpdate> MapManager::AttachManualUpdates(const std::string& name,
                                                                 const std::shared_ptr<ce::Database>& database) const
{
    // The views and the manual update screens see the database with its manual updates: the
    // layer's database face is the database itself, whose reads overlay the updates written.
    std::shared_ptr<ce::IManualUpdate> layer = ce::makeManualUpdateLayer();
    if (!layer) {
        log("AddBase", "Failed to create ManualUpdates interface for (" + name + ").", 1);
        return nullptr;
    }
    // The overlay flag is added to the options the layer already has, and before the layer is
    // attached.
    layer->setOptions(layer->options() | ce::kManualUpdateOverlay);
    if (korvan::win::FAILED(layer->attach(database))) {
        log("AddBase", "Failed to attach ManualUpdates interface for (" + name + ").", 1);
        return nullptr;
    }
    // The record and the views go on using the database object itself, so a layer that stands for
    // another object is of no use here.
    if (layer->database() != database) {
        log("AddBase", "IManualUpdate->QueryInterface(IID_IGeoDatabase...  failed for (" + name + ").", 1);
        return nullptr;
    }
    return layer;
}

// A configured name must match exactly. Without one, any database that passes the chart database
// test is taken, provided there is a database object.
void MapManager::AttachRouteGeneration(const std::string& name, const std::shared_ptr<ce::Database>& base)
{
    const bool forRouteGeneration =
        routeGenerationDatabase_.empty() ? base && chartsupport::IsCMapChartDatabase(name) : routeGenerationDatabase_ == name;
    if (!forRouteGeneration) return;
    if (ownerCallback) ownerCallback(1, 0, nullptr, 0, "C-Routes Info");
    // Without an engine (none is installed here) the manager stays uninitialised and the program
    // goes on without route generation; the manager has traced why.
    routesManager_->Init(name, base);
}

// Until this has been called the supplementary methods answer false or do nothing. The choices are
// created first because the layers are given a reference to them.
void MapManager::ConnectSupplementaryLayers(OverlaysForSupplementaryLayers& overlays, const std::filesystem::path& programFolder)
{
    supplementaryChoices_ = std::make_unique<SupplementaryChoices>(programFolder / kSupplementaryFile);
    supplementary_ = std::make_unique<SupplementaryLayers>(*this, overlays, *supplementaryChoices_);
}

bool MapManager::supplementaryReady(const char* where) const
{
    if (supplementary_) return true;
    korvan::win::LogError(std::string("MapManager::") + where, "the supplementary layers are not connected");
    return false;
}

void MapManager::GetSupplementaryData(const std::string& database, std::vector<TMapSupplementaryData>* list)
{
    if (supplementaryReady("GetSupplementaryData")) supplementary_->GetSupplementaryData(database, list);
}

bool MapManager::SetSupplementaryLayer(const std::string& database, int32_t id, bool on, bool store)
{
    return supplementaryReady("SetSupplementaryLayer") && supplementary_->SetSupplementaryLayer(database, id, on, store);
}

bool MapManager::ApplySupplementaryLayerSetting(const std::string& database, int32_t id)
{
    return supplementaryReady("ApplySupplementaryLayerSetting") && supplementary_->ApplySupplementaryLayerSetting(database, id);
}

// Returns silently when the layers are not connected, unlike the public methods, because it runs
// for each opened database whether or not they are in use.
void MapManager::LoadSupplementaryDisplayGroups(const std::string& database)
{
    if (!supplementary_) return;
    // Listing switches layer 190 off; every listed layer gets its stored choice back.
    std::vector<TMapSupplementaryData> layers;
    supplementary_->GetSupplementaryData(database, &layers);
    for (const auto& layer : layers) supplementary_->ApplySupplementaryLayerSetting(database, layer.id);
}

bool MapManager::SwitchOffSupplementaryLayers(const std::string& database, bool store)
{
    return supplementaryReady("SwitchOffSupplementaryLayers") && supplementary_->SwitchOffSupplementaryLayers(database, store);
}

std::vector<std::string> MapManager::piracyLayerDatabases() const
{
    return supplementary_ ? supplementary_->piracyLayerDatabases() : std::vector<std::string>{};
}

// The pointer belongs to the database's record, so a caller must not keep it beyond the closing of
// that database.
EngineSupplementaryLayers* MapManager::LayersOf(const std::string& database)
{
    for (const TMapGeoDatabase& db : databases_)
        if (db.name == database) return db.layers.get();
    return nullptr;
}

bool MapManager::RemoveBase(const std::string& name)
{
    log("RemoveBase", name.empty() ? std::string("Removing database (default)") : "Removing database (" + name + ")", 1);
    const std::string working = WorkingName(name);
    auto it = std::find_if(databases_.begin(), databases_.end(), [&](const TMapGeoDatabase& db) { return db.name == working; });
    if (it == databases_.end()) {
        log("RemoveBase", "Database (" + working + ") not found. No bases removed.", 1);
        return false;
    }
    // Views and dependent data are cleared by CloseBase, which also erases the record, so the
    // iterator must not be used after this call.
    CloseBase(it, name);
    databasesChanged_ = true;
    log("RemoveBase", "Database (" + working + ") successfully removed", 1);
    return true;
}

void MapManager::CloseBase(std::vector<TMapGeoDatabase>::iterator it, const std::string& name)
{
    // A copy, since the name is still needed while the record is being taken apart.
    const std::string working = it->name;
    // What the manager took from the database goes with it, whatever its name: the route
    // generation's database, the tide ports and the piracy incidents.
    if (routesManager_->DatabaseName() == working) routesManager_->UnInit();
    // The ports are dropped only if they came from this database; those taken from another one
    // stay.
    if (!tidePorts_.empty() && tidePortDatabase_ == name) {
        tidePortsLoaded_ = false;
        tidePorts_.clear();
        tidePortDatabase_.clear();
    }
    if (!piracyAreas_.empty() && piracyDatabase_ == working) {
        piracyAreas_.clear();
        piracyDatabase_.clear();
        piracyInfoText_.clear();
    }
    if (supplementary_) supplementary_->DatabaseClosed(working);
    // Each view lets go of the database before its record is erased, and takes its symbolizations
    // again in the same update.
    for (MapView* view : views_) {
        view->BeginUpdate();
        view->RemoveDatabase(working);
        ApplySymbolizationsToView(view, nullptr);
        view->EndUpdate();
    }
    {
        std::lock_guard guard(databasesLock_);
        databases_.erase(it);
    }
}

// The whole name must match, including upper and lower case.
bool IsProductDatabase(const std::string& name)
{
    constexpr const char* kProducts[] = {"Professional+", "World", "JeppesenPRIMAR", "ENC+", "CAES"};
    return std::any_of(std::begin(kProducts), std::end(kProducts), [&](const char* product) { return name == product; });
}

// Fills the cache on demand, for instance after RefreshDatabase has invalidated it. The shared
// pointer keeps the cache alive for the caller even if the database is closed meanwhile.
std::shared_ptr<TMapUpdateListCache> MapManager::GetUpdateListCache(const std::string& name)
{
    std::lock_guard guard(databasesLock_);
    for (const TMapGeoDatabase& db : databases_) {
        if (db.name != name) continue;
        if (db.updateCache && !db.updateCache->Filled()) {
            const auto source = EngineUpdateListSource(db.database);
            db.updateCache->Fill(source.get());
        }
        return db.updateCache;
    }
    return nullptr;
}

std::vector<uint8_t> MapManager::UpdateList(const std::string& databaseName)
{
    const std::shared_ptr<TMapUpdateListCache> cache = GetUpdateListCache(databaseName);
    if (!cache) return {};
    // A copy taken under the cache's lock: an update of the database may empty the cache at once.
    std::lock_guard guard(cache->Lock());
    const uint8_t* first = cache->Begin();
    // An empty cache has no first byte to point to, and the result is then an empty list.
    return first ? std::vector<uint8_t>(first, cache->End()) : std::vector<uint8_t>{};
}

std::vector<std::string> MapManager::openDatabaseNames() const
{
    std::lock_guard guard(databasesLock_);
    std::vector<std::string> names;
    for (const TMapGeoDatabase& db : databases_) names.push_back(db.name);
    return names;
}

// An empty name gives the first open database, not the engine's default. Null means that none is
// open or none has that name.
std::shared_ptr<ce::Database> MapManager::GetBaseInterfaces(const std::string& name) const
{
    std::lock_guard guard(databasesLock_);
    // With none open, no name can be found (the engine's default name included).
    if (name.empty()) return databases_.empty() ? nullptr : databases_.front().database;
    const auto it = std::find_if(databases_.begin(), databases_.end(), [&](const TMapGeoDatabase& db) { return db.name == name; });
    return it != databases_.end() ? it->database : nullptr;
}

std::shared_ptr<ce::Database> MapManager::GetBaseInterfaceAt(uint32_t index) const
{
    std::lock_guard guard(databasesLock_);
    return index < databases_.size() ? databases_[index].database : nullptr;
}

// Goes through the places until one gives no database, which marks the end. Names are asked of the
// databases themselves, and empty ones are left out.
std::vector<std::string> OpenDatabaseNamesByPlace(const MapManager& manager)
{
    std::vector<std::string> names;
    for (uint32_t place = 0;; ++place) {
        const std::shared_ptr<ce::Database> database = manager.GetBaseInterfaceAt(place);
        if (!database) return names;
        if (std::string name = database->name(); !name.empty()) names.push_back(std::move(name));
    }
}

bool MapManager::HasNonS63Database() const
{
    std::lock_guard guard(databasesLock_);
    // "(S63) Harbour" does not count, "Harbour" does. Names shorter than five characters count as
    // well, so a bare "(S63" is taken as another kind.
    return std::any_of(databases_.begin(), databases_.end(),
                       [](const TMapGeoDatabase& db) { return db.name.size() < 5 || db.name.compare(0, 4, "(S63") != 0; });
}

bool MapManager::HasDatabase(const std::string& name) const
{
    return std::any_of(databases_.begin(), databases_.end(), [&](const TMapGeoDatabase& db) { return db.name == name; });
}

int32_t MapManager::GetDatabaseCount() const
{
    int32_t count = 0;
    return ce::EngineInstall().count(count) >= 0 ? count : 0;
}

// An index of -1 asks for the engine's default. The two names differ when the engine gives a
// number of 2 or more: "Harbour" with number 2 is displayed as "Harbour [2]", while the plain name
// is what databases are looked up by.
bool MapManager::GetDatabaseName(int32_t index, std::string& name, std::string& displayName) const
{
    const ce::EngineInstall install;
    int32_t number = 0, at = index;
    if (index == -1 && install.defaultIndex(at) < 0) return false;
    if (install.nameAt(at, name) < 0) return false;
    displayName = name;
    if (install.numberAt(index, number) >= 0 && number >= 2) displayName += " [" + std::to_string(number) + "]";
    return true;
}

// Looks for a marker file in the database's folder and believes it only if its first line is
// exactly the database's name. A missing folder or marker answers false at once; a marker naming
// another database lets the search go on to the next installation of that name.
bool MapManager::IsDatabaseUpdating(const std::string& name) const
{
    const ce::EngineInstall install;
    int32_t count = 0;
    if (install.count(count) < 0 || count <= 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        std::string installed;
        if (install.nameAt(i, installed) < 0 || installed != name) continue;
        std::filesystem::path folder;
        // With an error code the file system checks report a problem as false instead of throwing.
        std::error_code ec;
        if (install.folderAt(i, folder) < 0 || name.empty() || !std::filesystem::is_directory(folder, ec)) return false;
        const std::filesystem::path marker = folder / "sorna-updating.dat";
        if (!std::filesystem::exists(marker, ec)) return false;
        std::ifstream in(marker, std::ios::binary);
        std::string first;
        std::getline(in, first);
        // The chart import ends the line with CR LF.
        if (!first.empty() && first.back() == '\r') first.pop_back();
        if (first == name) return true;
    }
    return false;
}

// Opens the database again under the same name and hands it to each view. The record keeps its
// place in the list. A name that is not open gives an invalid argument result and changes nothing.
HRESULT MapManager::RefreshDatabase(const std::string& name)
{
    auto it = std::find_if(databases_.begin(), databases_.end(), [&](const TMapGeoDatabase& db) { return db.name == name; });
    if (it == databases_.end()) return kInvalidArgument;
    std::shared_ptr<ce::Database> reopened;
    if (ce::EngineInstall().open(name, reopened) >= 0 && reopened) {
        // The reopened database is seen with its manual updates, as the one it replaces was.
        std::shared_ptr<ce::IManualUpdate> layer = AttachManualUpdates(name, reopened);
        // The new database and its manual update layer are exchanged under one lock, so a locked
        // lookup cannot meet the list half way through.
        std::lock_guard guard(databasesLock_);
        it->database = reopened;
        it->manualUpdate = std::move(layer);
        if (it->updateCache) it->updateCache->Invalidate();  // filled again from the reopened one
    }
    for (MapView* view : views_) {
        view->BeginUpdate();
        view->AddDatabase(ViewEntry(*it));
        view->EndUpdate();
    }
    databasesChanged_ = true;
    return korvan::win::S_OK;
}

void MapManager::ClearUpdateNotice(bool, bool& notice, bool& secondNotice) const
{
    notice = false;
    secondNotice = false;
}

// The view is stored only after InitializeView has succeeded. The manager does not own it, so it
// must be detached with RemoveView before it is destroyed.
bool MapManager::AddView(MapView* view, const chartview::TMapViewInitialValues* values)
{
    log("AddView", "Attaching MapView to MapManager");
    if (!view || InitializeView(*view, values) != 0) {
        log("AddView", "InitializeView failed, view not attached.");
        return false;
    }
    views_.push_back(view);
    log("AddView", "Completed successfully");
    return true;
}

// Runs a fixed list of steps in order and stops at the first that throws, logging that step's text
// and returning 1. The order is needed: the view gets its Draw before databases and libraries, and
// its initial values after them.
int32_t MapManager::InitializeView(MapView& view, const chartview::TMapViewInitialValues* values)
{
    struct Step {
        const char* failure;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"Exception (Lock or owner)", [&] {
             view.BeginUpdate();
             view.SetMapManager(this);
         }},
        {"Exception (Put Presentation)", [&] {
             auto draw = std::make_shared<ce::Draw>();
             // An earlier entry for the same view is removed first, so that drawOf finds the Draw
             // the view is really using.
             std::erase_if(draws_, [&](const auto& d) { return d.first == &view; });
             draws_.emplace_back(&view, draw);
             view.PutDraw(draw);
         }},
        {"Exception (addDatabases)", [&] { AddDatabasesToView(&view); }},
        {"Exception (Symbs2View)", [&] {
             ApplySymbolizationsToView(&view, values);
             // Without any registered library the view still draws with the engine's S-52 one.
             if (!view.presentationLibrary()) view.PutPresentationLibrary(std::make_shared<ce::PresentationLibrary>("S52"));
             SetColourScheme(colourScheme_, 1);
         }},
        {"Exception (StartBKDraw)", [&] { view.SetOption(kOptionBackgroundDrawing, 1); }},
        {"Exception (putstate)", [&] { view.ApplyInitialValues(values ? values : &chartview::defaultInitialValues()); }},
        {"Exception (PutDisplay)", [&] {
             if (values) view.SetDisplayCategory(values->displayCategory);
         }},
        {"Exception (ScaleLimit)", [&] { view.SetExtendedScaleLimit(kExtendedScaleLimit); }},
    };
    for (const Step& step : steps) {
        try {
            step.run();
        } catch (const std::exception&) {
            log("InitializeView", step.failure);
            return 1;
        }
    }
    // Reached only when all steps have succeeded.
    view.SetPresentationReady(true);
    // A database that shows its piracy layer already: the view draws its incidents.
    view.SetPiracyLayerShown(!piracyLayerDatabases().empty());
    view.EndUpdate();
    return 0;
}

int32_t MapManager::AddDatabasesToView(MapView* view)
{
    if (!view) return kInvalidArgument;
    for (const TMapGeoDatabase& db : databases_) view->AddDatabase(ViewEntry(db));
    return 0;
}

// Detaches the first view of this kind. Its background drawing and danger worker are switched off
// before the manager lets go of its Draw.
bool MapManager::RemoveView(int32_t kind)
{
    log("RemoveView", "Detaching MapView from MapManager");
    auto it = std::find_if(views_.begin(), views_.end(), [&](MapView* v) { return v->viewKind() == kind; });
    if (it == views_.end()) {
        log("RemoveView", "MapView with specified ID not found, no views detached.");
        return false;
    }
    (*it)->SetOption(kOptionBackgroundDrawing, 0);
    (*it)->SetOption(kOptionDangerWorker, 0);
    // These lists are keyed by the view's pointer, which is read through the iterator, so they are
    // cleaned before the view is erased.
    std::erase_if(draws_, [&](const auto& d) { return d.first == *it; });
    std::erase_if(viewSchemes_, [&](const auto& own) { return own.first == *it; });
    views_.erase(it);
    log("RemoveView", "Completed successfully");
    return true;
}

std::shared_ptr<ce::Draw> MapManager::drawOf(const MapView* view) const
{
    for (const auto& [v, draw] : draws_)
        if (v == view) return draw;
    return nullptr;
}

// Kind 0 addresses all initialised views. With several matches the last view's answer is returned,
// and with none the result is false.
bool MapManager::HighlightObjectInViews(int32_t viewKind, const char* keyText, bool redraw)
{
    bool result = false;
    for (MapView* view : views_) {
        if (!view || !view->initialized() || (viewKind != 0 && view->viewKind() != viewKind)) continue;
        result = view->HighlightObjectByGuid(keyText, redraw, false);
    }
    return result;
}

korvan::win::HRESULT MapManager::ShowDatasetInViews(int32_t viewKind, const std::string& databaseName, const ce::GeoId& dataSetKey)
{
    // This stays the result when no initialised view matches; otherwise the last matching view's
    // result replaces it.
    korvan::win::HRESULT result = korvan::win::S_FALSE;
    for (MapView* view : views_) {
        if (!view || !view->initialized() || (viewKind != 0 && view->viewKind() != viewKind)) continue;
        result = view->ShowDataset(databaseName, &dataSetKey);
    }
    return result;
}

// An empty update pair serves as the redraw request, with nothing changed in between.
void MapManager::RedrawAllViews()
{
    for (MapView* view : views_) {
        if (!view || !view->initialized()) continue;
        view->BeginUpdate();
        view->EndUpdate();
    }
}

bool MapManager::SwitchPresentation(MapView& view, bool s52)
{
    return SetViewPresentation(s52 ? "S52" : "C-Map", &view) == korvan::win::S_OK;
}

// Remembers the size even when there is no view yet. With views, each one gives up its
// presentation before the libraries are reloaded and takes the new one afterwards, all within a
// single update. Both loops skip the same uninitialised views, so each BeginUpdate gets its
// EndUpdate.
void MapManager::SetPresentationSize(int32_t first, int32_t second)
{
    presentationSize_ = {first, second};
    if (views_.empty()) return;
    for (MapView* view : views_) {
        if (!view->initialized()) continue;
        view->BeginUpdate();
        view->ReleasePresentation();
    }
    // The libraries opened again with the new size, their palettes written and the scheme's
    // palette built before the views take them.
    ReloadPresentationLibraries();
    for (MapView* view : views_) {
        if (!view->initialized()) continue;
        ApplySymbolizationsToView(view, nullptr);
        view->EndUpdate();
    }
}

// The text is looked up once and then kept. No library at all is a failure, while libraries
// without a named S-52 edition give S_FALSE and an empty text.
HRESULT MapManager::GetPresLibVersion(std::string* out)
{
    if (!out) return korvan::win::E_POINTER;
    if (!s52LibraryText.empty()) {
        *out = s52LibraryText;
        return korvan::win::S_OK;
    }
    out->clear();
    if (symbolizations_.empty()) return korvan::win::E_FAIL;
    // The first "S52" library of any topic that names its edition.
    for (const TMapSymbolization& s : symbolizations_) {
        if (s.name != "S52" || !s.library || s.library->version().empty()) continue;
        *out = s.library->version();
        s52LibraryText = *out;
        break;
    }
    return out->empty() ? korvan::win::S_FALSE : korvan::win::S_OK;
}

void MapManager::SetPaletteMode(bool own)
{
    if (own == ownPaletteMode_) return;
    ownPaletteMode_ = own;
    // Before Init the mode is just remembered.
    if (initialised_) SetColourScheme(colourScheme_, 1);
}

void MapManager::SetBrightness(bool enabled, bool applyNow, float level)
{
    const bool changed = enabled != brightnessEnabled;
    brightnessEnabled = enabled;
    brightnessLevel = level;
    // Brightness goes into the palette files, so it takes effect through a full reload at the
    // unchanged size. A new level with the same on or off state is stored and used when the files
    // are next written.
    if (applyNow && changed) SetPresentationSize(presentationSize_.first, presentationSize_.second);
}

// Writes two files from the same libraries, of which only the second takes the brightness. A
// negative result is logged and not thrown.
void MapManager::WritePaletteFiles()
{
    const HRESULT standard = WriteCalibratedPalettes({colourFolder_ / "Standard.pal", colourFolder_, &symbolizations_, false, false, 0});
    const HRESULT own = WriteCalibratedPalettes(
        {colourFolder_ / "KORVAN.pal", colourFolder_, &symbolizations_, true, brightnessEnabled, brightnessLevel});
    if (standard < 0 || own < 0) log("WritePaletteFiles", "the palette files could not be written; the engine's colours are used");
}

// Gives 20 colours taken from the Qt palette. The calibrated table decides only whether the scheme
// is known: if it is missing or empty, the list is cleared and the result is false.
bool MapManager::GetWindowColours(int32_t scheme, std::vector<uint32_t>& colours, bool s52) const
{
    colours.resize(20, 0);
    std::vector<tagCALCOLOR> table;
    if (scheme < 0 || ColorCalibrator::GetCalibratedTable(uint32_t(scheme), &table, !s52, colourFolder_) != 0 || table.empty()) {
        colours.clear();
        return false;
    }
    const QPalette palette = QGuiApplication::palette();
    // Packs red into the lowest byte. Red 255, green 128 and blue 0 become 0x0080FF.
    auto ref = [](const QColor& c) { return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16; };
    const uint32_t text = ref(palette.color(QPalette::WindowText)), window = ref(palette.color(QPalette::Base)),
                   face = ref(palette.color(QPalette::Button)), shadow = ref(palette.color(QPalette::Dark));
    // Each entry starts as the text colour, and the lines below replace the exceptions, so they
    // have to come afterwards.
    std::fill(colours.begin(), colours.end(), text);
    colours[15] = colours[19] = window;
    colours[7] = colours[18] = face;
    colours[8] = colours[17] = shadow;
    return true;
}

// Pairs each colour with its index in the table. A negative scheme or a table that cannot be read
// gives an empty list.
std::vector<std::pair<int32_t, uint32_t>> MapManager::CalibratedTable(int32_t scheme, int32_t nonS52) const
{
    std::vector<tagCALCOLOR> list;
    if (scheme < 0 || ColorCalibrator::GetCalibratedTable(uint32_t(scheme), &list, nonS52 != 0, colourFolder_) != 0) return {};
    std::vector<std::pair<int32_t, uint32_t>> out;
    for (const tagCALCOLOR& c : list) out.emplace_back(c.index, c.colour);
    return out;
}

}  // namespace korvan::chartmanager
