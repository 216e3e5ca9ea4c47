/*
 * Keeps the fixed list of libraries and makes a new PresentationLibrary from the entry that
 * matches, so two openings of the same library share no object.
 */
#include "outside/chartengine/draw/PresentationCatalogue.h"

#include "outside/chartengine/store/Database.h"

namespace ce {

using korvan::win::HRESULT;

const std::vector<PresentationCatalogueEntry>& PresentationCatalogue::Libraries()
{
    static const std::vector<PresentationCatalogueEntry> libraries{
        {kDefaultTopic, "S52", "4.0"},
        {kDefaultTopic, "C-Map", ""},
        {kWeatherTopic, "Weather", ""},
    };
    return libraries;
}

HRESULT PresentationCatalogue::OpenLibrary(const std::string& topic, const std::string& name, int32_t cx, int32_t cy,
                                           std::shared_ptr<PresentationLibrary>& out) const
{
    // Emptied before any check, so a failed call never leaves the caller an earlier library.
    out.reset();
    const std::optional<korvan::win::Guid> wanted = korvan::win::GuidFromString(topic);
    if (!wanted || cx <= 0 || cy <= 0) return korvan::win::E_INVALIDARG;
    for (const PresentationCatalogueEntry& entry : Libraries()) {
        // Both topics are compared as parsed GUIDs, which makes their letter case irrelevant.
        // Entries may share a topic, so the name decides between them.
        if (korvan::win::GuidFromString(entry.topic) != wanted || name != entry.name) continue;
        out = std::make_shared<PresentationLibrary>(entry.name, entry.version, entry.topic);
        return korvan::win::S_OK;
    }
    return korvan::win::REGDB_E_CLASSNOTREG;
}

}  // namespace ce
