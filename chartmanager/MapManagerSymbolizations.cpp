// The chart manager's presentation libraries: found by topic in the engine installation's
// registry, opened once through the presentation catalogue, handed to the views.
#include <algorithm>
#include <cctype>

#include "chartmanager/MapManager.h"
#include "chartsupport/ChartSupportHelpers.h"
#include "chartview/MapView.h"
#include "outside/chartengine/draw/DisplayObject.h"
#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"

namespace korvan::chartmanager {

namespace {

using korvan::win::HRESULT;
namespace w = korvan::win;

// Compares the parsed GUIDs instead of the text, so two spellings of one GUID are equal. Text that
// does not parse equals nothing, not even itself.
bool sameTopic(const std::string& a, const std::string& b)
{
    const std::optional<w::Guid> ga = w::GuidFromString(a), gb = w::GuidFromString(b);
    return ga && gb && *ga == *gb;
}

// The presentation names registered under the topic, in the registry's order.
std::vector<std::string> registeredNames(const std::string& topic)
{
    std::vector<std::string> names;
    const std::optional<w::Guid> guid = w::GuidFromString(topic);
    if (!guid) return names;
    // The GUID is written back as text to give the registry path one spelling, whatever form the
    // caller's topic had.
    chartsupport::ReadHklmSubkeyNames(std::string(ce::kTopicsKey) + "\\" + w::GuidToString(*guid) + "\\Pres", names);
    return names;
}

// Brings any spelling of "c-map" to "C-Map", because the lookups by name compare exactly: "C-MAP"
// becomes "C-Map", while "s52" stays as it is.
std::string presentationName(std::string name)
{
    std::string lower = name;
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "c-map" ? "C-Map" : name;
}

}  // namespace

std::optional<std::string> MapManager::topicOf(const TMapGeoDatabase& base)
{
    // An entry without an open database has no topic, and callers skip it.
    if (!base.database) return std::nullopt;
    return w::GuidToString(base.database->topic());
}

HRESULT MapManager::OpenPresentationLibraries()
{
    if (!presentationCatalogue) presentationCatalogue = std::make_unique<ce::PresentationCatalogue>();
    symbolizations_.clear();
    // The default topic goes first, which puts its libraries at the front of the list.
    // ApplySymbolizationsToView falls back to the front entry and otherwise searches from the
    // back, so this order decides which library a view gets.
    OpenPresentationLibrary(ce::kDefaultTopic, false);
    std::vector<std::string> topics;
    {
        // The topics are copied under the lock and the libraries opened after it is released, so
        // the lock is not held during registry reads and opening.
        std::lock_guard guard(databasesLock_);
        for (const TMapGeoDatabase& base : databases_)
            if (const std::optional<std::string> topic = topicOf(base); topic && !sameTopic(*topic, ce::kDefaultTopic))
                topics.push_back(*topic);
    }
    // Databases may share a topic; the second pass over it finds its libraries already listed and
    // skips them.
    for (const std::string& topic : topics) OpenPresentationLibrary(topic, false);
    if (const std::optional<std::string> weather = weatherTopic()) OpenPresentationLibrary(*weather, false);
    // One open library is enough for success; failures of single libraries appear only in the log.
    return symbolizations_.empty() ? w::OLE_E_BLANK : w::S_OK;
}

HRESULT MapManager::ReloadPresentationLibraries()
{
    const HRESULT result = OpenPresentationLibraries();
    try {
        // Written before the scheme is applied, since building the palette reads palette files. An
        // exception here is logged and does not keep the libraries from getting their colours.
        WritePaletteFiles();
    } catch (const std::exception& e) {
        log("ReloadPresentationLibraries", std::string("the palette files could not be written: ") + e.what());
    }
    // The reopened entries carry no palette yet; applying the current scheme again builds it and
    // sets the palette indexes of the libraries.
    SetColourScheme(colourScheme_, 1);
    return result;
}

// Opens what the registry lists under the topic and is not yet in symbolizations_. One library
// that fails is logged and the next is tried; the value returned is that of the last attempt, or
// S_OK if there was nothing to open.
HRESULT MapManager::OpenPresentationLibrary(const std::string& topic, bool addToViews)
{
    if (!presentationCatalogue) presentationCatalogue = std::make_unique<ce::PresentationCatalogue>();
    const auto [cx, cy] = presentationSize_;
    HRESULT result = w::S_OK;
    for (const std::string& key : registeredNames(topic)) {
        if (FindSymbolizationIndex(topic, key) >= 0) continue;
        const std::string name = presentationName(key);
        std::shared_ptr<ce::PresentationLibrary> library;
        result = presentationCatalogue->OpenLibrary(topic, name, cx, cy, library);
        if (result < 0) {
            log("OpenPresentationLibrary",
                "the presentation library " + name + " cannot be opened: " + std::string(w::SystemMessageText(result)));
            continue;
        }
        symbolizations_.push_back({library, name, topic});
        if (addToViews)
            for (MapView* view : views_) view->AddSymbolization(library);
    }
    // A topic other than the default may bring no "S52" of its own, and views look for that name
    // as their reference library.
    if (!sameTopic(topic, ce::kDefaultTopic)) EnsureS52Symbolization();
    return result;
}

HRESULT MapManager::EnsureS52Symbolization()
{
    if (std::any_of(symbolizations_.begin(), symbolizations_.end(), [](const TMapSymbolization& s) { return s.name == "S52"; }))
        return w::S_OK;
    if (!presentationCatalogue) presentationCatalogue = std::make_unique<ce::PresentationCatalogue>();
    const auto [cx, cy] = presentationSize_;
    std::shared_ptr<ce::PresentationLibrary> library;
    HRESULT result = presentationCatalogue->OpenLibrary(ce::kDefaultTopic, "S52", cx, cy, library);
    // The "C-Map" library stands in when "S52" cannot be opened. It is listed under the name "S52"
    // all the same, so that searches for that name find it.
    if (result < 0) result = presentationCatalogue->OpenLibrary(ce::kDefaultTopic, "C-Map", cx, cy, library);
    if (result < 0) return result;
    symbolizations_.push_back({library, "S52", ce::kDefaultTopic});
    return w::S_OK;
}

// Takes the first entry with exactly this name, whatever its topic; when nothing matches, out is
// left untouched.
HRESULT MapManager::FindSymbolization(const std::string& name, std::shared_ptr<ce::PresentationLibrary>* out) const
{
    if (!out || name.empty()) return w::E_INVALIDARG;
    for (const TMapSymbolization& s : symbolizations_)
        if (s.name == name) {
            *out = s.library;
            return w::S_OK;
        }
    return w::E_NOINTERFACE;
}

// The name alone is not enough as a key, since two topics can each have an "S52"; -1 means that
// this pair is not listed.
int32_t MapManager::FindSymbolizationIndex(const std::string& topic, const std::string& name) const
{
    for (size_t i = 0; i < symbolizations_.size(); ++i)
        if (symbolizations_[i].name == name && sameTopic(symbolizations_[i].topic, topic)) return int32_t(i);
    return -1;
}

void MapManager::ApplySymbolizationsToView(MapView* view, const chartview::TMapViewInitialValues* values)
{
    if (!view) return;
    // The name is stored even when no library is open yet, so a later call without values can
    // still use it.
    if (values) view->SetPresentationName(values->presentation);
    if (symbolizations_.empty()) return;
    // From here on there is no early return, which keeps BeginUpdate and EndUpdate paired.
    view->BeginUpdate();
    // The reference library: the last "S52", else the last "C-Map".
    for (const char* reference : {"S52", "C-Map"}) {
        const auto last = std::find_if(symbolizations_.rbegin(), symbolizations_.rend(),
                                       [&](const TMapSymbolization& s) { return s.name == reference; });
        if (last == symbolizations_.rend()) continue;
        view->PutReferenceLibrary(last->library);
        // The reference library's palette indexes pick the palette entry of the colours the
        // view draws itself (north arrow, boundaries, highlights).
        const std::vector<uint16_t>& indexes = last->library->paletteIndexes();
        // A library whose palette indexes are not set gives a null display object.
        view->PutDisplayObject(indexes.empty() ? nullptr : std::make_shared<ce::DisplayObject>(indexes));
        break;
    }
    // The initial values come first, then the name the view already has, then "S52".
    const std::string wanted = values ? values->presentation : !view->presentationName().empty() ? view->presentationName() : "S52";
    // Searching from the back prefers the topics opened later: with "S52" listed for the default
    // topic and again for a database's topic, the database's one is chosen. A name that is not
    // listed ends at the front entry, which the check for an empty list above guarantees.
    const auto last = std::find_if(symbolizations_.rbegin(), symbolizations_.rend(),
                                   [&](const TMapSymbolization& s) { return s.name == wanted; });
    const TMapSymbolization& chosen = last != symbolizations_.rend() ? *last : symbolizations_.front();
    view->PutPresentationLibrary(chosen.library);
    // Must follow PutPresentationLibrary, because the palette of a view with its own scheme and
    // the manager text are both made from the library the view holds at that moment.
    GiveViewItsPalette(*view, chosen.palette ? &*chosen.palette : nullptr);
    std::vector<std::string> topics;
    {
        std::lock_guard guard(databasesLock_);
        // The chosen library's topic is left out here; libraries of the other databases' topics
        // are added to the view beside it.
        for (const TMapGeoDatabase& base : databases_)
            if (const std::optional<std::string> topic = topicOf(base); topic && !sameTopic(*topic, chosen.topic))
                topics.push_back(*topic);
    }
    if (const std::optional<std::string> weather = weatherTopic()) topics.push_back(*weather);
    for (const std::string& topic : topics)
        for (const TMapSymbolization& s : symbolizations_)
            if (sameTopic(s.topic, topic)) view->AddSymbolization(s.library);
    view->EndUpdate();
}

HRESULT MapManager::SetViewPresentation(const std::string& name, MapView* view)
{
    // A view that is not initialised or not in views_ gives 1, which is not a negative failure
    // code, so callers must compare with S_OK.
    if (!view || !view->initialized() || std::find(views_.begin(), views_.end(), view) == views_.end()) return 1;
    std::string topic = ce::kDefaultTopic;
    {
        // The first database's topic decides which names are allowed; without an open first
        // database it is the default topic.
        std::lock_guard guard(databasesLock_);
        if (!databases_.empty())
            if (const std::optional<std::string> first = topicOf(databases_.front())) topic = *first;
    }
    const std::vector<std::string> registered = registeredNames(topic);
    if (std::find(registered.begin(), registered.end(), name) == registered.end()) return w::E_INVALIDARG;
    std::shared_ptr<ce::PresentationLibrary> library;
    // Being registered is not enough: a library that failed to open is refused here, before the
    // view is changed.
    if (FindSymbolization(name, &library) != w::S_OK) return w::E_INVALIDARG;
    view->BeginUpdate();
    view->PutPresentationLibrary(library);
    view->SetPresentationName(name);
    const ce::GdiPalette* palette = nullptr;
    // The pointer leads into the entry of symbolizations_, so it is good only while that list
    // stays unchanged; it is null if no palette has been built.
    GetSymbolizationPalette(library, &palette);
    GiveViewItsPalette(*view, palette);
    view->EndUpdate();
    return w::S_OK;
}

}  // namespace korvan::chartmanager
