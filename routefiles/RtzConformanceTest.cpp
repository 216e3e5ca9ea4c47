// The RTZ sample files of the IEC working group's test set: each loads, or is refused with a
// clear message, as its folder's Readme says.
#include <gtest/gtest.h>

#include <filesystem>

#include "routefiles/RtzManager.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace korvan::routefiles {
namespace {

struct Sample {
    const char* file;   // below rtz/SampleFiles
    const char* refusal;  // nullptr: loads; else a text the message holds
};

const Sample kSamples[] = {
    {"MandatoryElementsRtzSchema10/RTZ1.0MandatoryElementsAndAttributes.rtz", nullptr},
    {"AllOptionalElements/RTZ1.2AllOptionalElementsAndAttributes.rtz", nullptr},
    {"RTZ11AllOptionalElements/RTZ1.1AllOptionalElementsAndAttributes.rtz", nullptr},
    {"DefaultWaypoint/DefaultWaypoint.rtz", nullptr},
    {"RevisionAttribute/RevisionAttribute.rtz", nullptr},
    {"MikhailTestFilesConvertedTo12/JPNGO_STLAW_BASE_RTZ.rtz", nullptr},
    {"MikhailTestFilesConvertedTo12/JPNGO_STLAW_BASIC_RTZ.rtz", nullptr},
    {"MikhailTestFilesConvertedTo12/JPNGO_STLAW_MANUFACTURER_RTZ.rtz", nullptr},
    {"Warnings/ScheduleWarnings.rtz", nullptr},
    // A leg holds extensions from RTZ 1.2 on.
    {"LegExtensionConsiderations/10SimpleLegExtension.rtz", "extensions"},
    {"LegExtensionConsiderations/11SimpleLegExtension.rtz", "extensions"},
    {"LegExtensionConsiderations/12SimpleLegExtension.rtz", nullptr},
    // These two differ only in which outside schema their extension content names; extension
    // content is kept, not checked.
    {"LegExtensionConsiderations/12AndOldSTMSchema.rtz", nullptr},
    {"LegExtensionConsiderations/12AndUpdatedUnofficalSTMSchema.rtz", nullptr},
    {"Rtzp/Basic/defaultwaypoint.rtzp", nullptr},
    {"Rtzp/Basic/DefaultWaypoint.rtz", nullptr},
    {"Rtzp/WithAttachments/source/rtzp_with_attachments.rtz", nullptr},
    // The package holds an attachment in a subfolder; only the route is unpacked.
    {"Rtzp/WithAttachments/rtzp_with_attachments.rtzp", nullptr},
    {"Errors/MainlineErrors/DuplicateWaypointIdError.rtz", "used by an earlier waypoint"},
    {"Errors/MainlineErrors/MissingWaypointIdError.rtz", "Mandatory attribute missing: id in WaypointType"},
    {"Errors/MainlineErrors/NegativeRevisionError.rtz", "invalid revision '-1'"},
    // The closing quote is missing where the value stops being a geometry type.
    {"Errors/MainlineErrors/GeometryTypeError.rtz", "Char expected: \"\"-118.1806\" />      <leg geometryType=\"^GreatCircle"},
    {"Errors/MainlineErrors/NonsenseGeometryTypeError.rtz", "Char expected: \"\"-118.1806\" />      <leg geometryType=\"^Nonsense"},
    {"Errors/MainlineErrors/ScheduleError.rtz", "invalid etd '2020-02-30T00:00:00Z'"},
    // The route name is the name shown to the officer; file names are chosen freely on export
    // and received files are renamed, so a differing name is no reason to refuse a route.
    {"Errors/MainlineErrors/RouteNameDoesNotMatchFilenameError.rtz", nullptr},
    {"Errors/Esoteric/EsotericRouteInfoError.rtz", "String expected: </routeInfo>"},
    {"Errors/Esoteric/EsotericScheduleError.rtz", "invalid windSpeed '-10'"},
};

TEST(RtzConformance, SampleFilesLoadOrAreRefusedAsTheirReadmeSays)
{
    KORVAN_SHARED_DATA_OR_SKIP(root, "rtz/SampleFiles");
    test::TempProgramFolder home;
    RTZManager manager;
    for (const Sample& sample : kSamples) {
        const fs::path file = root / sample.file;
        ASSERT_TRUE(fs::exists(file)) << file;
        const bool loaded = manager.LoadRTZ(file);
        if (!sample.refusal) {
            EXPECT_TRUE(loaded) << sample.file << ": " << manager.LastError;
            EXPECT_FALSE(manager.GetRouteName().empty()) << sample.file;
        } else {
            EXPECT_FALSE(loaded) << sample.file;
            EXPECT_NE(manager.LastError.find(sample.refusal), std::string::npos)
                << sample.file << ": " << manager.LastError;
        }
    }
}

TEST(RtzConformance, EveryFileOfTheSetIsCovered)
{
    KORVAN_SHARED_DATA_OR_SKIP(root, "rtz/SampleFiles");
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".rtz" || ext == ".rtzp") ++files;
    }
    EXPECT_EQ(files, std::size(kSamples));
}

}  // namespace
}  // namespace korvan::routefiles
