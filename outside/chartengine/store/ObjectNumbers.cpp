/*
 * Looks up class codes through the standard dictionary and reads attribute values from an object's
 * record as numbers.
 */
#include "outside/chartengine/store/ObjectNumbers.h"

#include <limits>
#include <vector>

#include "outside/chartengine/store/Dictionary.h"

namespace ce {

int32_t classCodeOf(const char* acronym)
{
    const auto dictionary = Dictionary::standard();
    // A dictionary that is not there gives the same -1 as an unknown acronym.
    if (!dictionary) return -1;
    const ObjectClassInfo* info = dictionary->objectClassByAcronym(acronym);
    return info ? info->code : -1;
}

double numberAttribute(const ChartObject& object, int32_t attr)
{
    for (const AttributeValue& a : object.record().attributes) {
        // The first attribute with the code decides; later ones are not tried.
        if (a.code != attr) continue;
        double v = 0;
        if (a.value.ToDouble(v) == korvan::win::S_OK) return v;
        // A list stands for its first element: {4, 7} gives 4.
        if (const auto* list = a.value.Get<std::vector<int32_t>>(); list && !list->empty()) return list->front();
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace ce
