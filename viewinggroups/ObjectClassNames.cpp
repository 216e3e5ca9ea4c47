#include "viewinggroups/ObjectClassNames.h"

#include "outside/chartengine/store/Dictionary.h"

namespace korvan::viewinggroups {

namespace {

struct OwnClass {
    int32_t code;
    const char* name;
};

// Codes of the chart engine's checks that stand where an object class would.
constexpr OwnClass kOwnClasses[] = {
    {27270, "Check failure"},
    {27274, "Check failure (too many objects)"},
};

}  // namespace

std::string GetS57ObjectClassName(int32_t classCode)
{
    for (const OwnClass& own : kOwnClasses)
        if (own.code == classCode) return own.name;
    if (const auto dictionary = ce::Dictionary::standard())
        if (const ce::ObjectClassInfo* info = dictionary->objectClass(classCode); info && !info->name.empty())
            return info->name;
    return "Unknwown (" + std::to_string(classCode) + ")";
}

}  // namespace korvan::viewinggroups
