// The documents of the tide prediction server, as the server of a station file answers them,
// changed byte by byte, cut and stitched, read as the tide manager reads them (run under the
// sanitizers in CI; KORVAN_FUZZ_SCALE runs longer): nothing throws, nothing reads outside its
// buffers, a refusal says why and what is read prints back.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "outside/tideserver/LocalTideServer.h"
#include "outside/tideserver/StationLevels.h"
#include "outside/tideserver/TcdFile.h"
#include "outside/tideserver/TideTime.h"
#include "outside/tideserver/fixtures/FixtureStations.h"
#include "tests/FuzzInputs.h"
#include "tests/TestSupport.h"
#include "tides/TTDocuments.h"
#include "tides/xml/TotalTideXMLPredictions.h"
#include "tides/xml/TotalTideXMLStations.h"
#include "xmlbinding/xmlBBuffer.h"

namespace korvan::tides {
namespace {

using TotalTideXML::TotalTideXMLAcceptor_;

// Fragments handed to MutatedText with each document: loose markup pieces, CDATA and comment
// marks, character references out of range or unknown, number spellings such as 1e999 and nan, and
// bytes that are not valid UTF-8, since \xC3 alone opens a two-byte sequence.
const std::vector<std::string> kTokens = {"<", ">", "</", "/>", "<Station>", "</Station>", "<![CDATA[", "]]>", "&amp;",
                                          "&#0;", "&#x110000;", "&bogus;", "<!--", "-->", "\"", "'", "\xFF\xFE", "\xC3",
                                          "1e999", "-0", "nan", "<?xml", "?>"};

// Taking the parser as a member pointer lets one body serve the three root types. Either outcome
// is accepted, but a null root must bring a reason, and a root must print to something. The
// printed text is not compared with the input.
template <typename Root>
void ReadAndPrint(const std::string& text, std::unique_ptr<Root> (TotalTideXMLAcceptor_::*parser)(xmlb::xmlBContext&))
{
    std::string reason;
    const std::unique_ptr<Root> root = ParseTideDocument(text, parser, reason);
    if (!root) {
        EXPECT_FALSE(reason.empty());
        return;
    }
    xmlb::xmlBStringBuffer printed;
    root->Print(printed);
    EXPECT_FALSE(printed.Text().empty());
}

TEST(TideDocumentsFuzz, ChangedServerDocumentsAreReadOrRefusedWithoutHarm)
{
    test::TempProgramFolder home;
    ASSERT_TRUE(tideserver::fixtures::WriteFixtureStations(home / "fixture.tcd"));
    std::string error;
    const auto database = tideserver::LoadTcdFile(home / "fixture.tcd", error);
    ASSERT_TRUE(database) << error;
    const double start = tideserver::YearStart(2024);
    // The clock handed to the server returns the same start of 2024 on every call, so it does not
    // follow the day the test runs.
    tideserver::LocalTideServer server(database, std::make_shared<tideserver::LevelCache>(), [start] { return start; });
    std::string list, details, predictions, streams;
    ASSERT_EQ(server.FindStations("", 0, 0, list), 0);
    // The list answered by the first call is the request of this one, so the order of the two
    // matters.
    ASSERT_EQ(server.GetStationDetails(list, details), 0);
    // Station 0 is a tide station and station 2 below a stream station, so the two answers bring
    // different kinds of lists to the same parser.
    ASSERT_EQ(server.GetPredictions("<TideStations><StationNumber>0</StationNumber></TideStations>", start, start + 1.0, 60,
                                    predictions), 0);
    ASSERT_EQ(server.GetPredictions("<TideStations><StationNumber>2</StationNumber></TideStations>", start, start + 1.0, 60,
                                    streams), 0);

    // The seed is fixed and the generator runs on from round to round, so a failing round is
    // reached again by running from round 0, not by starting at it.
    std::mt19937 rng(3141);
    for (int round = 0, rounds = test::fuzzRounds(4000); round < rounds; ++round) {
        SCOPED_TRACE(round);
        // The remainder picks the document: rounds 0, 4, 8 change the station list, 1, 5, 9 the
        // details, and so on, so all four get an even share.
        switch (round % 4) {
        case 0: ReadAndPrint(test::MutatedText(list, rng, kTokens), &TotalTideXMLAcceptor_::ParseTideStations); break;
        case 1: ReadAndPrint(test::MutatedText(details, rng, kTokens), &TotalTideXMLAcceptor_::ParseStations); break;
        case 2: ReadAndPrint(test::MutatedText(predictions, rng, kTokens), &TotalTideXMLAcceptor_::ParsePredictions); break;
        default: ReadAndPrint(test::MutatedText(streams, rng, kTokens), &TotalTideXMLAcceptor_::ParsePredictions); break;
        }
        // EXPECT failures do not end a test by themselves; this stops at the first bad round,
        // whose number the trace above reports.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace korvan::tides
