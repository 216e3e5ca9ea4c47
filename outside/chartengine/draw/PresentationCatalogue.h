#pragma once
// The presentation catalogue: opens the engine's presentation libraries by topic and name.
// The libraries this engine brings, under the default topic:
//   "S52"    the IHO S-52 presentation, library edition "4.0" (file Pslb04_0.dai)
//   "C-Map"  the paper-chart presentation; it carries no edition text
// and under the weather layer's topic:
//   "Weather"  the presentation of the weather layer; no edition text

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/draw/PresentationLibrary.h"
#include "platform/win/Com.h"

namespace ce {

// The topic of the weather layer's presentation, and the class identifier of its symbolisation.
inline constexpr const char* kWeatherTopic = "{8E5C2B71-3D4A-4F0E-9A61-27C4B5D3E910}";
inline constexpr const char* kWeatherSymbolisationClass = "{8E5C2B72-3D4A-4F0E-9A61-27C4B5D3E910}";

struct PresentationCatalogueEntry {
    const char* topic;    // registry form with braces
    const char* name;     // presentation name
    const char* version;  // edition text of the library ("" when it has none)
};

class PresentationCatalogue {
public:
    // The libraries the catalogue can open, in the engine's order.
    static const std::vector<PresentationCatalogueEntry>& Libraries();

    // Opens the library of the topic and presentation name (the topic compared without regard to
    // case, the name exactly) with the presentation size (both above 0). E_INVALIDARG for a size
    // of 0 or less or a topic that is not a GUID; REGDB_E_CLASSNOTREG when the catalogue has no
    // such library.
    korvan::win::HRESULT OpenLibrary(const std::string& topic, const std::string& name, int32_t cx, int32_t cy,
                                     std::shared_ptr<PresentationLibrary>& out) const;
};

}  // namespace ce
