/*
 * Copies an error's texts into the entry, which holds no pointer to the caller's buffers
 * afterwards.
 */
#include "manualupdates/model/ErrorListEntry.h"

#include <cstring>

namespace korvan::manualupdates {

namespace {

// An overlong text is dropped whole, not cut: 254 bytes are kept, 255 give nullopt, the same as
// null or empty.
std::optional<std::string> keptText(const char* text)
{
    if (!text) return std::nullopt;
    const size_t length = std::strlen(text);
    if (length == 0 || length >= CErrorListEntry::kMaxText) return std::nullopt;
    return std::string(text, length);
}

}  // namespace

CErrorListEntry::CErrorListEntry(int32_t severity, int32_t code, const char* message, const char* source,
                                 const ce::GeoId* object, const ce::GeoId* sourceObject)
    : severity(severity), message(keptText(message)), source(keptText(source)), code(code),
      object(object ? *object : ce::GeoId{}), sourceObject(sourceObject ? *sourceObject : ce::GeoId{})
{
}

}  // namespace korvan::manualupdates
