// The presentation catalogue opens the engine's libraries by topic and name, each with its
// edition text.
#include <gtest/gtest.h>

#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/store/Database.h"

namespace ce {
namespace {

using korvan::win::HRESULT;

TEST(PresentationCatalogue, OpensTheLibrariesOfTheDefaultTopicWithTheirEditions)
{
    struct Case {
        const char* topic;
        const char* name;
        int32_t cx;
        HRESULT expected;
        const char* version;
    };
    // Each failing row departs from the first in one argument: the case of the name, the topic or
    // cx. The version is compared only for rows that succeed, so failing rows leave it empty.
    const Case cases[] = {
        {kDefaultTopic, "S52", 4900, korvan::win::S_OK, "4.0"},
        {"{4c0d7c80-be95-11d2-8d71-008048c219d3}", "S52", 4900, korvan::win::S_OK, "4.0"},  // topic in any case
        {kDefaultTopic, "C-Map", 4900, korvan::win::S_OK, ""},
        {kDefaultTopic, "s52", 4900, korvan::win::REGDB_E_CLASSNOTREG, ""},  // names compare exactly
        {"{00000000-0000-0000-0000-000000000001}", "S52", 4900, korvan::win::REGDB_E_CLASSNOTREG, ""},
        {"not a topic", "S52", 4900, korvan::win::E_INVALIDARG, ""},
        {kDefaultTopic, "S52", 0, korvan::win::E_INVALIDARG, ""},
    };
    const PresentationCatalogue catalogue;
    for (const Case& c : cases) {
        // The pointer starts out holding a library, so the null check after a failed call shows
        // that OpenLibrary cleared it, not that it was empty all along.
        std::shared_ptr<PresentationLibrary> library = std::make_shared<PresentationLibrary>();
        EXPECT_EQ(catalogue.OpenLibrary(c.topic, c.name, c.cx, 4900, library), c.expected) << c.topic << " " << c.name;
        // Failing HRESULT values are negative and S_OK is zero, so the sign alone separates the
        // two kinds of row.
        if (c.expected < 0) {
            EXPECT_EQ(library, nullptr) << "no library on failure";
            continue;
        }
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->name(), c.name);
        EXPECT_EQ(library->version(), c.version);
        // Holds for the second row too: the registered text is expected, not the caller's
        // spelling.
        EXPECT_EQ(library->topicText(), kDefaultTopic) << "the topic it is registered under";
    }
}

TEST(PresentationCatalogue, ALibraryKeepsThePaletteEntryOfEachOfItsColours)
{
    PresentationLibrary library("S52");
    EXPECT_EQ(library.topicText(), PresentationLibrary::kNullTopic) << "made outside the catalogue";
    EXPECT_TRUE(library.paletteIndexes().empty());
    EXPECT_EQ(library.setPaletteIndexes({}), korvan::win::E_INVALIDARG);
    // One entry more than there are colours is the shortest list that is too long, which pins the
    // upper limit exactly.
    EXPECT_EQ(library.setPaletteIndexes(std::vector<uint16_t>(size_t(library.colourCount()) + 1, 0)), korvan::win::E_INVALIDARG);
    EXPECT_TRUE(library.paletteIndexes().empty()) << "nothing changed";
    EXPECT_EQ(library.setPaletteIndexes({3, 1}), korvan::win::S_OK) << "the first colours only";
    // The list comes back in the order given and at its own length, neither sorted nor padded.
    EXPECT_EQ(library.paletteIndexes(), (std::vector<uint16_t>{3, 1}));
}

}  // namespace
}  // namespace ce
