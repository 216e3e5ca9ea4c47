// Mariner objects received as sentences, as the sentence decoder hands them over.

#include "objects/userdata/ObjectSentences.h"
#include "objects/StoreKeys.h"
#include "objects/userdata/test/UserDataFixture.h"

namespace korvan::objects::test {
namespace {

class ObjectSentencesTest : public UserDataTest {
protected:
    void SetUp() override {
        UserDataTest::SetUp();
        decoder = std::make_unique<ObjectSentenceDecoder>(*data);
    }
    // The decoder's converted form of a sentence: commas as blanks.
    void Send(std::string sentence) {
        for (char& c : sentence)
            if (c == ',') c = ' ';
        decoder->DecodeObjectSentences(sentence);
    }
    std::unique_ptr<ObjectSentenceDecoder> decoder;
};

TEST_F(ObjectSentencesTest, SymbolsLinesAndTwinsAtOnePlace) {
    Send("$PZRVS,118,3,5900.000,N,01000.000,W,   Received symbol text here");
    auto symbols = Headers(kKindSymbol);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_GT(symbols[0].id, kReceivedIdFirst);
    EXPECT_EQ(symbols[0].count, 16);
    EXPECT_EQ(symbols[0].type, 3);
    EXPECT_EQ(symbols[0].lon1, -StoreUnits(10.0));
    EXPECT_EQ(symbols[0].time, now);

    Send("$PZRVS,15,50,5900.000,N,01000.000,W");  // a colour index beyond the table
    Send("$PZRVS,15,2,5900.000,N,01000.000,W");
    symbols = Headers(kKindSymbol);  // in id order: the two of id range 5, then the received one
    ASSERT_EQ(symbols.size(), 3u);
    EXPECT_LT(symbols[1].id, kReceivedIdFirst);
    EXPECT_EQ(symbols[0].type, 6) << "black";
    EXPECT_EQ(symbols[0].lat1, symbols[2].lat1 + 1) << "a twin at the place moves a unit north";
    EXPECT_EQ(symbols[1].lat1, symbols[2].lat1 + 2);

    Send("$PZRVS,20,2,5910.000,N,01010.000,E");
    for (int i = 0; i < 3; ++i) Send("$PZRVP,0,5910.000,N,0101" + std::to_string(i) + ".000,E,0");
    const int32_t line = decoder->CurrentLineId();
    EXPECT_EQ(decoder->PointCounter(), 3);
    PointRecord first{};
    rec::RecordEngine& engine = db->Engine();
    ASSERT_EQ(engine.ReadEqual(PointIndex, StoreKey::Point(engine, line, 1), rec::Bytes(first)), rec::kNoError);
    EXPECT_EQ(first.lat, StoreUnits(59.0 + 10.0 / 60) + 5) << "a point is read as point sentences are";
    EXPECT_EQ(first.lon, StoreUnits(10.0 + 10.0 / 60) + 5);
    Send("$PZRVS,16,2,5920.000,N,01010.000,E");
    Send("$PZRVP,0,5911.000,N,01010.000,E,0");
    EXPECT_EQ(CountPoints(line), 3) << "another object ends the line";
    EXPECT_EQ(decoder->PointCounter(), -2);
}

TEST_F(ObjectSentencesTest, PositionsBeyondTheEarthAreRefused) {
    // Values other equipment sends that do not fit the stored 1/600000 degree.
    for (const char* sentence : {"$PZRVS,15,50,50090001000.000,E", "$PZRVS,15,2,5900.000,N,50090001000.000,E",
                                 "$PZRVS,15,2,9100.000,N,01000.000,E", "$PZRVS,15,2,5900.000,N,18100.000,W",
                                 "$PZRVS,15,2,59nan,N,01000.000,E", "$PZRVS,15,2,5900.000,N,0101e308,E"})
        Send(sentence);
    EXPECT_TRUE(Headers(kKindSymbol).empty());
    // The limits themselves are places on the earth.
    Send("$PZRVS,15,2,9000.000,S,18000.000,W");
    const auto symbols = Headers(kKindSymbol);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].lat1, -StoreUnits(90.0));
    EXPECT_EQ(symbols[0].lon1, -StoreUnits(180.0));

    // A line's point out of range is dropped; the line goes on with the next.
    Send("$PZRVS,20,2,5910.000,N,01010.000,E");
    const int32_t line = decoder->CurrentLineId();
    Send("$PZRVP,0,5910.000,N,99999999999.000,E,0");
    Send("$PZRVP,0,5911.000,N,01010.000,E,0");
    EXPECT_EQ(CountPoints(line), 1);
    EXPECT_EQ(decoder->PointCounter(), 1);
}

TEST_F(ObjectSentencesTest, ARefusedAreaLineTakesNoPoints) {
    // Twenty area lines in one second fill the twenty places a twin may move to; the next is
    // refused, and the points after it belong to no line.
    for (int i = 0; i < 21; ++i) Send("$PZRVS,30,2,5910.000,N,01010.000,E");
    ASSERT_EQ(Headers(kKindLine).size(), 20u);
    Send("$PZRVP,0,5910.000,N,01010.000,E,0");
    EXPECT_EQ(decoder->PointCounter(), -2);
    EXPECT_EQ(CountPoints(0), 0) << "no point without its line";
    for (const IdRecord& line : Headers(kKindLine)) EXPECT_EQ(CountPoints(line.id), 0) << line.id;
    EXPECT_EQ(decoder->CurrentLineId(), Headers(kKindLine).back().id) << "the last line stored stays the current one";
}

TEST_F(ObjectSentencesTest, Type100RemovesOnlyReceivedObjects) {
    Send("$PZRVS,120,2,5910.000,N,01010.000,E");
    Send("$PZRVP,0,5910.000,N,01010.000,E,0");
    Send("$PZRVS,115,2,5900.000,N,01000.000,E");
    Send("$PZRVS,15,2,5800.000,N,01000.000,E");
    ASSERT_EQ(Headers(kKindLine).size(), 1u);
    const int32_t line = Headers(kKindLine)[0].id;
    ASSERT_EQ(CountPoints(line), 1);
    ASSERT_EQ(Add(Header(kKindSymbol, kReceivedIdEnd, 1, 1)), 0);
    Send("$PZRVS,100,0,0000.000,N,00000.000,E");
    EXPECT_TRUE(Headers(kKindLine).empty());
    EXPECT_EQ(CountPoints(line), 0);
    const auto left = Headers(kKindSymbol);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_LT(left[0].id, kReceivedIdFirst);
    EXPECT_EQ(left[1].id, kReceivedIdEnd);
}

TEST_F(ObjectSentencesTest, NordicLettersFromCharacterThirteen) {
    std::string s = "$PZRVS,15,2,\x92" "900.000,N,01000.000,E,";
    s.resize(kObjectSentenceTextAt, '_');
    s += "\x8F" "SGARD";
    Send(s);
    const auto symbols = Headers(kKindSymbol);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_STREQ(symbols[0].text, "\xC5SGARD") << "stored as the Windows letter";
}

}  // namespace
}  // namespace korvan::objects::test
