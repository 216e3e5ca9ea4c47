/*
 * Compares the whole text GetS57ObjectClassName gives for two standard classes, two engine codes
 * and one code without a class, whose number must appear in the text.
 */
#include <gtest/gtest.h>

#include "viewinggroups/ObjectClassNames.h"

namespace korvan::viewinggroups {
namespace {

TEST(ObjectClassNames, NameStandardClassesTheEngineCodesAndUnknownCodes)
{
    const std::pair<int32_t, const char*> cases[] = {
        {159, "Wreck"},
        {17, "Buoy, lateral"},
        {27270, "Check failure"},
        {27274, "Check failure (too many objects)"},
        {9999, "Unknwown (9999)"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(GetS57ObjectClassName(code), name) << code;
}

}  // namespace
}  // namespace korvan::viewinggroups
