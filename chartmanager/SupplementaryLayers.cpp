/*
 * Lists, switches and remembers the extra layers that can be drawn over a chart database. Two
 * kinds share one id range: the AIO and tide layers are switched through the program, the rest
 * through the engine's layer object for the database. SupplementaryChoices keeps the operator's
 * choice per database and id in an ini file, which ApplySupplementaryLayerSetting reads back and
 * replays through SetSupplementaryLayer. The piracy layer also has a program-wide flag, which
 * piracyOn and piracyOff derive from the list of databases showing it.
 */
#include "chartmanager/SupplementaryLayers.h"

#include <algorithm>
#include <charconv>

#include "chartsupport/ChartDatabaseNames.h"
#include "platform/win/IniFile.h"
#include "platform/win/Trace.h"

namespace korvan::chartmanager {

namespace {

constexpr char kAioName[] = "Admiralty Information Overlay (AIO)";
constexpr char kAioDescription[] = "Information on temporary and preliminary notices to mariners.";
constexpr char kTideName[] = "Admiralty TotalTide";
constexpr char kTideDescription[] = "Tidal height and stream information from Admiralty TotalTide.";
constexpr char kAioOnlyDatabase[] = "(S63-GB)";

bool validId(int32_t id)
{
    return id >= 0 && id <= kLastLayerId;
}

// A whole decimal number in the int range, with an optional sign; nothing else.
bool parseWhole(const std::string& text, int32_t& out)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign but no plus sign, so a plus is stepped over by hand.
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, out);
    // The end must be reached, so "5x" and "5 " fail, as do an empty text, a lone "+" and a number
    // too large for int32_t. "5x" has already put 5 into out by then, so out counts only when the
    // result is true.
    return ec == std::errc() && end == last && first != last;
}

}  // namespace

bool IsAioDatabase(const std::string& name) { return chartsupport::IsS63GbOrCaesDatabase(name); }

SupplementaryChoices::SupplementaryChoices(std::filesystem::path file)
    : ini_(std::make_unique<korvan::win::IniFile>(std::move(file)))
{
}

SupplementaryChoices::~SupplementaryChoices() = default;

int32_t SupplementaryChoices::Read(const std::string& database, int32_t id)
{
    const std::string key = std::to_string(id);
    const std::string text = ini_->ReadString(database, key, "-1");
    int32_t value = kNoStoredChoice;
    // Any number other than kNoStoredChoice is reduced to 0 or 1, so a stored 7 reads as on.
    if (parseWhole(text, value)) return value == kNoStoredChoice ? kNoStoredChoice : value != 0 ? 1 : 0;
    // insert reports whether the pair is new, so a bad entry is logged once and not at each
    // reading. The line break keeps database and key apart: "A1" with "2" and "A" with "12" would
    // otherwise look the same.
    if (reported_.insert(database + "\n" + key).second)
        korvan::win::LogError("MapManager::ApplySupplementaryLayerSetting",
                              ini_->FileName().string() + " [" + database + "] " + key + "=\"" + text +
                                  "\" is not a whole number: no stored choice");
    return kNoStoredChoice;
}

void SupplementaryChoices::Write(const std::string& database, int32_t id, bool on)
{
    const auto result = ini_->WriteString(database, std::to_string(id), on ? "1" : "0");
    // A failed write is logged and the caller is not told; the layer stays as switched, but the
    // choice is not kept.
    if (!result.ok) korvan::win::LogError("MapManager::SetSupplementaryLayer", ini_->FileName().string() + ": " + result.error);
}

void SupplementaryLayers::GetSupplementaryData(const std::string& database, std::vector<TMapSupplementaryData>* list)
{
    // An empty name leaves the caller's list untouched, while an unknown database returns it
    // emptied.
    if (database.empty() || !list) return;
    list->clear();
    if (!databases_.HasDatabase(database)) return;
    if (program_.AioToolkitPresent() && program_.MainViewExists() && IsAioDatabase(database))
        list->push_back({database, kAioName, kAioDescription, kLayerAio, program_.AioShown()});
    if (program_.TideServerPresent())
        list->push_back({database, kTideName, kTideDescription, kLayerTide, program_.TideMapDataActive()});
    // For this database the list ends with the program's own layers; the engine is not asked.
    if (database == kAioOnlyDatabase) return;

    EngineSupplementaryLayers* layers = databases_.LayersOf(database);
    std::vector<int32_t> ids;
    // If the engine gives no list, the entries added above remain valid and are returned.
    if (!layers || !layers->ListLayers(ids, kLayerCapacity)) return;
    for (int32_t id : ids) {
        if (id == 0) continue;
        if (id == kLayerNeverListed) {
            // Listing has a side effect here: this layer is switched off as well as left out.
            layers->SetLayerState(id, false);
            continue;
        }
        TMapSupplementaryData d{database, {}, {}, id, false};
        // A failed call may have left something in the text, so it is emptied and the layer is
        // still listed.
        if (!layers->LayerName(id, d.name)) d.name.clear();
        if (!layers->LayerDescription(id, d.description)) d.description.clear();
        uint32_t flags = 0;
        // Bit 0 of the flags is the shown state; if the flags cannot be read, the layer counts as
        // off.
        d.state = layers->LayerStateFlags(id, flags) && (flags & 1) != 0;
        list->push_back(std::move(d));
    }
}

// Returns whether the layer is shown afterwards, which can differ from the request. An AIO or tide
// id whose conditions do not hold falls through to the engine's layers.
bool SupplementaryLayers::SetSupplementaryLayer(const std::string& database, int32_t id, bool on, bool store)
{
    if (database.empty() || !validId(id) || !databases_.HasDatabase(database)) return false;
    if (id == kLayerAio && IsAioDatabase(database) && program_.MainViewExists()) {
        program_.SetAioShown(on);
        // For the program's two layers the request is stored, even if the layer does not appear
        // and false is returned.
        if (store) choices_.Write(database, id, on);
        return program_.AioAttached() && program_.AioShown();
    }
    if (id == kLayerTide && program_.TideServerPresent()) {
        program_.SetTideMapDataActive(on);
        if (store) choices_.Write(database, id, on);
        return program_.TideServerPresent() && program_.TideMapDataActive();
    }
    EngineSupplementaryLayers* layers = databases_.LayersOf(database);
    if (!layers) return false;
    layers->SetLayerState(id, on);
    uint32_t flags = 0;
    // Without a readable state nothing is stored and the piracy list stays as it was.
    if (!layers->LayerStateFlags(id, flags)) return false;
    const bool shown = (flags & 1) != 0;
    // The engine's answer is stored, not the request.
    if (store) choices_.Write(database, id, shown);
    if (id == kLayerPiracy) shown ? piracyOn(database) : piracyOff(database);
    return shown;
}

bool SupplementaryLayers::ApplySupplementaryLayerSetting(const std::string& database, int32_t id)
{
    const int32_t stored = choices_.Read(database, id);
    if (stored == kNoStoredChoice) {
        // Nothing is switched; the views draw the piracy layer as the engine shows it.
        EngineSupplementaryLayers* layers = id == kLayerPiracy ? databases_.LayersOf(database) : nullptr;
        uint32_t flags = 0;
        if (layers && layers->LayerStateFlags(id, flags) && (flags & 1) != 0) piracyOn(database);
        return false;
    }
    // store is false, so replaying a choice cannot overwrite it: if the engine refuses the layer
    // this time, the stored 1 survives for the next. The return value is the stored wish, not the
    // state reached.
    SetSupplementaryLayer(database, id, stored != 0, false);
    return stored != 0;
}

// False can also mean that the engine gave no layer list; the AIO and tide layers have been
// switched off by then.
bool SupplementaryLayers::SwitchOffSupplementaryLayers(const std::string& database, bool store)
{
    if (database.empty() || !databases_.HasDatabase(database)) return false;
    if (program_.MainViewExists() && IsAioDatabase(database)) {
        program_.SetAioShown(false);
        if (store) choices_.Write(database, kLayerAio, false);
    }
    if (program_.TideServerPresent()) {
        program_.SetTideMapDataActive(false);
        if (store) choices_.Write(database, kLayerTide, false);
    }
    EngineSupplementaryLayers* layers = databases_.LayersOf(database);
    std::vector<int32_t> ids;
    if (!layers || !layers->ListLayers(ids, kLayerCapacity)) return false;
    for (int32_t id : ids) {
        // A layer the engine refuses to switch off is not recorded as off, and a piracy layer then
        // keeps its place in the list.
        if (id == 0 || !layers->SetLayerState(id, false)) continue;
        if (store) choices_.Write(database, id, false);
        if (id == kLayerPiracy) piracyOff(database);
    }
    return true;
}

void SupplementaryLayers::piracyOn(const std::string& database)
{
    // A database is entered once, so a single erase in piracyOff removes it completely.
    if (std::find(piracyLayerDatabases_.begin(), piracyLayerDatabases_.end(), database) == piracyLayerDatabases_.end())
        piracyLayerDatabases_.push_back(database);
    program_.SetPiracyLayerShown(true);
}

void SupplementaryLayers::piracyOff(const std::string& database)
{
    const auto it = std::find(piracyLayerDatabases_.begin(), piracyLayerDatabases_.end(), database);
    if (it != piracyLayerDatabases_.end()) piracyLayerDatabases_.erase(it);
    // The flag covers all databases together. If two show the layer and one is switched off, the
    // flag stays on until the second goes too.
    if (piracyLayerDatabases_.empty()) program_.SetPiracyLayerShown(false);
}

// No choice is written, so closing a database does not change what is stored for it.
void SupplementaryLayers::DatabaseClosed(const std::string& database)
{
    piracyOff(database);
    if (program_.MainViewExists() && IsAioDatabase(database)) program_.SetAioShown(false);
}

}  // namespace korvan::chartmanager
