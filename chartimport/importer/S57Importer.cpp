// The S-57 importer's calls on the catalogue manager: set-up, preparing a run and a database,
// importing a folder of cells, finalizing, aborting, agency names and the catalogue search.
#include "chartimport/importer/S57Importer.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <system_error>

#include "chartimport/S63Manager.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;
using win::HRESULT;

S57Importer* TheS57Importer = nullptr;

namespace {

// Import writes this marker into the database folder and FinalizeDatabase deletes it, so while it
// is there the folder holds cells that were imported but not yet finalized.
constexpr const char* kUpdatingMarker = "sorna-updating.dat";

// The temporary file of the marker that a load killed while writing it left in the folder.
void RemoveLeftMarkerTemporary(const std::string& databaseFolder)
{
    fs::path temporary = fs::path(databaseFolder + kUpdatingMarker);
    temporary += ".tmp";
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link of that name is not a regular file and
    // stays where it is.
    if (fs::is_regular_file(fs::symlink_status(temporary, ec)) && !fs::remove(temporary, ec))
        win::LogError("S57Importer", "cannot delete " + temporary.string() + ": " + ec.message());
}

// The catalogue manager's options for an import, in the order they are set.
constexpr struct {
    int32_t option;
    int32_t value;
} kImportOptions[] = {{4, 1}, {5, 3}, {1, 1}, {2, 0}, {8, 1}};

std::string HexCode(HRESULT hr)
{
    char text[16];
    // The width of 8 includes the "0x": 0x80040154 is longer and printed whole, while 1 is filled
    // up to "0x000001".
    std::snprintf(text, sizeof text, "%#08x", static_cast<unsigned>(hr));
    return text;
}

// The text of a failed import (E_INVALIDARG without a skip).
std::string ImportFailureText(HRESULT hr)
{
    switch (hr) {
    case win::E_INVALIDARG: return "Import cancelled due to critical errors in the S57 system components or import data.";
    case kImportOperationAborted:
    case kImportUserCancelled: return "The operation was cancelled by the user.";
    case kImportRegistryUnreadable: return "The configuration registry key could not be read.";
    case win::E_UNEXPECTED: return "An unexpected critical error occurred in the S57 components.";
    default: return "Internal error.";
    }
}

bool IsFolder(const std::string& folder)
{
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec);
}

// The index of the installed database of that name, or -1.
int32_t InstalledIndex(const ce::EngineInstall& install, const std::string& database)
{
    int32_t count = 0;
    if (win::FAILED(install.count(count))) count = 0;
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        if (install.nameAt(i, name) == win::S_OK && name == database) return i;
    }
    return -1;
}

}  // namespace

S57Importer::S57Importer(Clock clock) : clock_(std::move(clock)) {}

S57Importer::~S57Importer()
{
    // The event handlers hold this object's address, so the manager must be detached before the
    // members go.
    Uninitialize();
    AgencyNames.clear();
}

double S57Importer::Now() const
{
    return clock_ ? clock_() : win::OleDateFromTime(std::chrono::system_clock::now());
}

void S57Importer::Log(const std::string& text, bool timeStamped, bool indented) const
{
    // Each handler is optional and tested before the call; without one the text is dropped, except
    // in ShowImportError, which falls back to the trace log.
    if (OnLog) OnLog(text, timeStamped, indented);
}

void S57Importer::Message(const std::string& text) const
{
    if (OnMessage) OnMessage(text, false, false);
}

void S57Importer::CellStatus(const std::string& text) const
{
    if (OnCellStatus) OnCellStatus(text);
}

void S57Importer::ShowImportError(const std::string& text) const
{
    if (showImportError) showImportError(text);
    else win::LogError("KORVAN Chart Loading", text);
}

// Can be called before each import: a manager that is already set up is kept. CatManager and
// Initialized are set only after the events are in place, so a failed creation changes nothing.
HRESULT S57Importer::Initialize()
{
    if (CatManager && Initialized) return win::S_OK;
    std::unique_ptr<ce::import::CatalogueManager> manager;
    if (const HRESULT hr = ce::import::CatalogueManager::create(manager); win::FAILED(hr)) return hr;
    // The event sink: the manager raises its events on the calling thread.
    ce::import::CatalogueEvents events;
    events.phase = [this](const std::string& phase) {
        std::vector<win::Variant> args{win::Variant(phase)};
        OnEvent(kEventPhase, &args);
    };
    events.message = [this](int32_t kind, const std::string& file, const std::string& report, int32_t& answer) {
        std::vector<win::Variant> args{win::Variant(kind), win::Variant(file), win::Variant(report), win::Variant(answer)};
        OnEvent(kEventMessage, &args);
        // OnEvent's own result is not used; the decision comes back in the argument, and if that
        // holds no int32_t the engine's answer stays as it was.
        if (const int32_t* decided = args[3].Get<int32_t>()) answer = *decided;
    };
    events.cellResult = [this](const std::string& text, const std::string& file, int32_t value, int32_t flags) {
        std::vector<win::Variant> args{win::Variant(text), win::Variant(file), win::Variant(value), win::Variant(flags)};
        OnEvent(kEventCellResult, &args);
    };
    manager->setEvents(std::move(events));
    CatManager = std::move(manager);
    Initialized = true;
    return win::S_OK;
}

// Stops a running import first, then takes the event handlers away and only then releases the
// manager, so that its destruction raises no event on this object. A second call does nothing.
void S57Importer::Uninitialize()
{
    if (!Initialized) return;
    if (Importing && CatManager) CatManager->abort();
    if (CatManager) CatManager->setEvents({});
    CatManager.reset();
    Initialized = false;
}

HRESULT S57Importer::PrepareLoading()
{
    // Lets the first successful Import of the run write the marker. It is set without a manager
    // too, because Import creates one when needed.
    MarkerPending = true;
    if (!CatManager) return win::S_OK;
    // The verifier the import manager chose for this import checks the cells inside the engine.
    const S63Manager* manager = TheS63Manager;
    CatManager->setSimpleVerification(manager != nullptr && manager->simpleVerifierInUse);
    return CatManager->beginRun();
}

// Selects the database and then sets the date, the text and the options on it. The first step that
// fails ends the set-up with its code, and Import then does not start the engine's import.
HRESULT S57Importer::PrepareDatabase(const std::string& database)
{
    if (database.empty()) return win::E_INVALIDARG;
    if (!CatManager) return win::E_UNEXPECTED;
    try {
        const double now = Now();
        if (const HRESULT hr = CatManager->selectDatabase(database); win::FAILED(hr)) return hr;
        // First in whole seconds, then exactly.
        if (const HRESULT hr = CatManager->setDate(std::floor(now * 86400.0) / 86400.0); win::FAILED(hr)) return hr;
        if (const HRESULT hr = CatManager->setDate(now); win::FAILED(hr)) return hr;
        if (const HRESULT hr = CatManager->setText("ID"); win::FAILED(hr)) return hr;
        for (const auto& o : kImportOptions)
            if (const HRESULT hr = CatManager->setOption(o.option, win::Variant(o.value)); win::FAILED(hr)) return hr;
        return win::S_OK;
    } catch (const std::exception& e) {
        win::LogError("S57Importer::PrepareDatabase", e.what());
        return win::E_UNEXPECTED;
    }
}

bool S57Importer::Import(const std::string& sourceFolder, const std::string& database, const std::string& cell,
                         const std::string& databaseFolder, int32_t verifyCode)
{
    return Import(sourceFolder, database, std::vector<ImportedCellFile>{{cell, verifyCode}}, databaseFolder);
}

// Runs the step with CellName and VerifyCode set to each file in turn, and afterwards they hold
// the last file's values. With no files the step runs once with the values as they are. The step
// must not change CellFiles while the loop walks it.
void S57Importer::ForEachCellFile(const std::function<void()>& step)
{
    if (CellFiles.empty()) step();
    for (const ImportedCellFile& file : CellFiles) {
        CellName = file.name;
        VerifyCode = file.verifyCode;
        step();
    }
}

bool S57Importer::Import(const std::string& sourceFolder, const std::string& database,
                         const std::vector<ImportedCellFile>& files, const std::string& databaseFolder)
{
    // Refused before any member changes, so a bad call leaves the state of the import before it
    // intact.
    if (!IsFolder(sourceFolder) || database.empty() || files.empty()) return false;
    // The list of installed databases stands for the engine's database administration.
    if (!ce::EngineInstall::isRegistered()) {
        if (OnMessage) OnMessage("Critical Error: Failed to create CD Admin. hr=" + HexCode(win::REGDB_E_CLASSNOTREG), false, false);
        Log("Critical Error: Failed to create CD Admin.", true, false);
        return false;
    }
    ce::EngineInstall admin;
    // The engine raises its events on this thread during importFolder, and their handlers read
    // these members, so they must be set before it starts. The last file is taken as the current
    // one, as ForEachCellFile also leaves it.
    CellFiles = files;
    CellName = files.back().name;
    VerifyCode = files.back().verifyCode;
    DatabaseName = database;
    DatabaseFolder = databaseFolder;
    SourceFolder = sourceFolder;
    if (win::FAILED(Initialize())) {
        ShowImportError("ERROR: S63 Import components are not correctly installed.");
        return false;
    }
    // Asked before the import, because afterwards a database that the import added could not be
    // told from one that was there before.
    NewDatabase = InstalledIndex(admin, database) < 0;
    if (MarkerPending) RemoveLeftMarkerTemporary(databaseFolder);

    HRESULT result = PrepareDatabase(database);
    if (win::SUCCEEDED(result)) {
        // True only while importFolder runs; Uninitialize reads it to know whether there is an
        // import to abort.
        Importing = true;
        try {
            result = CatManager->importFolder(sourceFolder);
        } catch (const std::exception& e) {
            win::LogError("S57Importer::Import", e.what());
            result = win::E_UNEXPECTED;
        }
        Importing = false;
    }

    if (NewDatabase) {
        // A new database that cannot be opened after the import is taken off the list again.
        try {
            // The index is looked up again each round, since a removal can shift the entries. The
            // loop ends when the database opens, when no entry of that name is left or when a
            // removal fails.
            for (int32_t index = InstalledIndex(admin, database); index >= 0; index = InstalledIndex(admin, database)) {
                std::shared_ptr<ce::Database> opened;
                if (admin.open(database, opened) == win::S_OK) {
                    NewDatabase = false;
                    break;
                }
                if (win::FAILED(admin.removeAt(index))) break;
            }
        } catch (const std::exception& e) {
            win::LogError("S57Importer::Import", e.what());
        }
    }

    if (win::FAILED(result)) {
        // After a decision not to continue, E_INVALIDARG stands for the skipped cell and not for a
        // failure, so the caller can go on with the next one. The flag is cleared so that a later
        // real E_INVALIDARG is reported.
        if (result == win::E_INVALIDARG && CellSkipped) {
            CellSkipped = false;
            return true;
        }
        // A cancelled import gets these lines in addition to the general one below.
        if (result == kImportOperationAborted || result == kImportUserCancelled) {
            Message("(Loading process aborted by user)...");
            Log("(Loading process aborted by user)", true, false);
        }
        const std::string line = "Import aborted, error message: " + ImportFailureText(result);
        Log(line, true, false);
        Message(line);
        return false;
    }
    // Only the first successful import of a run gets here. A marker that cannot be written is
    // logged, but the import still counts as successful because the cells are already in the
    // database.
    if (MarkerPending) {
        // Whole or not at all: a program killed while writing it must not leave a marker that
        // names no database.
        try {
            const win::WriteResult written = win::AtomicWriteFile(DatabaseFolder + kUpdatingMarker, database + "\r\n");
            if (!written) win::LogError("S57Importer::Import", written.error);
        } catch (const std::exception& e) {
            win::LogError("S57Importer::Import", e.what());
        }
        MarkerPending = false;
    }
    return true;
}

bool S57Importer::Abort()
{
    // Without a manager there is nothing to stop, and the result is true as well.
    if (CatManager) CatManager->abort();
    return true;
}

HRESULT S57Importer::FinalizeDatabase(const std::string& database, const std::string& databaseFolder, bool full)
{
    if (database.empty()) return win::E_INVALIDARG;
    if (!CatManager) return win::E_UNEXPECTED;
    // OnProgress takes the first percentage it sees after this reset as the base of its time
    // estimate, so a base left from an earlier run would spoil it.
    ProgressStartTime = -1.0;
    ProgressStartPercent = -1;
    // Stands as the result when finalizeRun throws.
    HRESULT result = win::E_UNEXPECTED;
    try {
        result = CatManager->finalizeRun(0, full ? 1 : 0);
    } catch (const std::exception& e) {
        win::LogError("S57Importer::FinalizeDatabase", e.what());
    }
    // A failed finalization keeps the marker, so the folder still shows as not finished.
    if (win::FAILED(result)) return result;
    std::error_code ec;
    const fs::path marker = fs::path(databaseFolder + kUpdatingMarker);
    if (fs::exists(marker, ec) && !fs::remove(marker, ec))
        win::LogError("S57Importer::FinalizeDatabase", "cannot delete " + marker.string() + ": " + ec.message());
    RemoveLeftMarkerTemporary(databaseFolder);
    return result;
}

std::string S57Importer::GetAgencyName(uint32_t code)
{
    if (const auto found = AgencyNames.find(code); found != AgencyNames.end()) return found->second;
    try {
        const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
        if (!dictionary) return {};
        std::string name = dictionary->agencyName(static_cast<int32_t>(code));
        // Only names that were found are kept, so a code without a name is looked up again on the
        // next call.
        if (!name.empty()) AgencyNames[code] = name;
        return name;
    } catch (const std::exception& e) {
        win::LogError("S57Importer::GetAgencyName", e.what());
        return {};
    }
}

// Looks for the catalogue in the folder itself and then in its ENC_ROOT. On success SourceFolder
// is the folder that holds it; on failure neither it nor `folder` changes.
bool S57Importer::FindCatalogFile(std::string& folder)
{
    const auto holdsCatalogue = [](const std::string& in) {
        std::error_code ec;
        return fs::is_regular_file(win::ResolveNoCase(in, "CATALOG.030"), ec) ||
               fs::is_regular_file(win::ResolveNoCase(in, "CATALOG.031"), ec);
    };
    if (holdsCatalogue(folder)) {
        SourceFolder = folder;
        return true;
    }
    const fs::path root = win::ResolveNoCase(folder, "ENC_ROOT");
    std::error_code ec;
    if (!fs::is_directory(root, ec) || !holdsCatalogue(root.string())) return false;
    // Joining an empty name adds the closing separator, so "/media/ENC_ROOT" becomes
    // "/media/ENC_ROOT/".
    folder = (root / "").string();
    SourceFolder = folder;
    return true;
}

}  // namespace korvan::chartimport
