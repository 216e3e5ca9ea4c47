#pragma once
// One entry of an error list: severity, code, message and source texts, object and source keys.

#include <cstdint>
#include <optional>
#include <string>

#include "manualupdates/model/GeoLists.h"
#include "outside/chartengine/store/GeoId.h"

namespace korvan::manualupdates {

class CErrorListEntry : public TGSLink<CErrorListEntry> {
public:
    // Texts are kept only when given, not empty and shorter than kMaxText characters; keys
    // null: zero.
    static constexpr size_t kMaxText = 255;
    CErrorListEntry(int32_t severity, int32_t code, const char* message, const char* source,
                    const ce::GeoId* object, const ce::GeoId* sourceObject);

    int32_t severity;
    std::optional<std::string> message;
    std::optional<std::string> source;
    int32_t code;
    ce::GeoId object{};
    ce::GeoId sourceObject{};
};

using CErrorList = TGSList<CErrorListEntry>;

}  // namespace korvan::manualupdates
