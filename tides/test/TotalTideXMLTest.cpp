/*
 * Pins down how the tide documents are read into trees of elements and printed again. Small
 * helpers run one parser on a text and return the root together with the error text, so a test can
 * look at either. The accepted documents are checked field by field and by printing, where reading
 * the printed text must give the same tree. The refused ones are checked by the start of their
 * message, which shows how far the parser had committed itself when it stopped.
 */
#include "tides/xml/TotalTideXMLAcceptor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tides/xml/TotalTideXMLPredictions.h"
#include "tides/xml/TotalTideXMLStations.h"
#include "xmlbinding/xmlBBuffer.h"

namespace korvan::tides::TotalTideXML {
namespace {

using xmlb::xmlBStringBuffer;
using xmlb::xmlBStringContext;

TotalTideXMLAcceptor_& A() { return TotalTideXMLAcceptor(); }

// The outcome of one parse: a root, or null with the reason in error.
template <typename Root>
struct Parsed {
    std::unique_ptr<Root> root;
    std::string error;
};

template <typename Root>
Parsed<Root> Parse(const std::string& text, std::unique_ptr<Root> (TotalTideXMLAcceptor_::*parser)(xmlBContext&))
{
    xmlBStringContext context;
    context.Append(text);
    // The members of a braced list are initialized from left to right, so the parser has run
    // before the error text is fetched. Swapping the two members would fetch the text too early.
    Parsed<Root> parsed{(A().*parser)(context), context.ErrorText()};
    // Checked on every parse: a null root and a recorded error go together, and neither comes
    // without the other.
    EXPECT_EQ(parsed.root == nullptr, context.HasError()) << text;
    return parsed;
}

Parsed<TideDetailsType> Stations(const std::string& t) { return Parse(t, &TotalTideXMLAcceptor_::ParseStations); }
Parsed<TidePredictionsType> Predictions(const std::string& t) { return Parse(t, &TotalTideXMLAcceptor_::ParsePredictions); }
Parsed<TideStationsType> StationList(const std::string& t) { return Parse(t, &TotalTideXMLAcceptor_::ParseTideStations); }

std::string Printed(const xmlb::xmlBBase& element)
{
    xmlBStringBuffer buffer;
    element.Print(buffer);
    return buffer.Text();
}

// The texts a station must have, in the order the parser asks for them. It ends right after the
// time zone, where a Port or a Stream has to follow, so the cases below can vary just what comes
// there.
const std::string kHead = "<StationNumber>0001</StationNumber><Name>Dover</Name><Position>51.1,1.3</Position>"
                          "<Type>Standard port</Type><Country>UK</Country><TimeZone>0</TimeZone>";

TEST(TotalTideXMLTest, StationListsPrintOneLineEachAndReadBackTheSame)
{
    TideStationsType list;
    // The second number holds the five characters that XML reserves, so both the escaping on print
    // and its undoing on read are covered.
    for (const char* number : {"0001", "A&B<\"'>"}) {
        auto* element = A().Factory()->CreateStationNumber();
        element->SetValue(std::string(number));
        list.AddStationNumber(element);
    }
    const std::string text = Printed(list);
    EXPECT_EQ(text, "<TideStations>\n<StationNumber>0001</StationNumber>\n"
                    "<StationNumber>A&amp;B&lt;&quot;&apos;&gt;</StationNumber>\n</TideStations>\n");
    const auto again = StationList(text);
    ASSERT_TRUE(again.root) << again.error;
    ASSERT_EQ(again.root->GetStationNumberCount(), 2);
    EXPECT_EQ(again.root->GetStationNumber(1)->Value, "A&B<\"'>");
    // Reading also links each child to its parent, which a comparison of printed texts would not
    // show.
    EXPECT_EQ(again.root->GetStationNumber(0)->Parent(), again.root.get());
    EXPECT_EQ(again.root->TypeCode(), kTideStationsType);
}

TEST(TotalTideXMLTest, AStationKeepsItsTextsAsWrittenAndItsNoteRaw)
{
    // One station with the irregular parts together: a declaration and a comment before the root,
    // attributes in both kinds of quotes, entities, CDATA, an empty text element and a note with
    // markup. The stray "<" after the closing root tag does no harm, because reading stops at that
    // tag.
    const auto parsed = Stations("<?xml version=\"1.0\"?>\n<!-- answer -->\n<Stations>\n<Station a='1' b=\"2\">"
                                 "<StationNumber> 0001 </StationNumber><Name>A &amp; B&nbsp;<![CDATA[<x>&amp;]]>C</Name>"
                                 "<Position>51.1,1.3</Position><Type>Standard port</Type><Country/><TimeZone>0</TimeZone>"
                                 "<Note>  <!-- c --> <b>see</b> &amp; more </Note>"
                                 "<Port><HighestAstronomicalTide>7.1</HighestAstronomicalTide><HeightAvailable>true"
                                 "</HeightAvailable></Port><MinimumDisplayScale>500000</MinimumDisplayScale>"
                                 "</Station></Stations> trailing text is not read <");
    ASSERT_TRUE(parsed.root) << parsed.error;
    ASSERT_EQ(parsed.root->GetStationCount(), 1);
    const TideStationType& s = *parsed.root->GetStation(0);
    // Blanks around a text belong to it and are not trimmed.
    EXPECT_EQ(s.StationNumber, " 0001 ");
    // Entities are decoded outside the CDATA section and left alone inside it: the first "&amp;"
    // becomes "&", the second stays as written. The pieces around the section join into one text.
    EXPECT_EQ(s.Name, "A & B <x>&amp;C");
    // An empty element reads as no value, not as an empty string.
    EXPECT_EQ(s.Country, std::nullopt);
    // The note is kept as source text: the tags and "&amp;" stay undecoded. The blanks and the
    // comment before its first content are dropped, the blank at its end is kept.
    EXPECT_EQ(s.Note, "<b>see</b> &amp; more ");
    ASSERT_TRUE(s.Port);
    EXPECT_EQ(s.Port->HighestAstronomicalTide, "7.1");
    EXPECT_EQ(s.Port->LowestAstronomicalTide, std::nullopt);
    EXPECT_EQ(s.Port->Parent(), &s);
    EXPECT_FALSE(s.Stream);
    EXPECT_EQ(s.MinimumDisplayScale, "500000");
    // Written back: the required texts always, the note raw, the optional ones when present.
    const std::string printed = Printed(s);
    // Country has no value here, yet it is printed as an empty element, because a reader requires
    // the element to be there.
    EXPECT_NE(printed.find("<Country></Country>\n"), std::string::npos);
    EXPECT_NE(printed.find("<Note><b>see</b> &amp; more </Note>\n"), std::string::npos);
    EXPECT_NE(printed.find("<Port>\n<HighestAstronomicalTide>7.1</HighestAstronomicalTide>\n<HeightAvailable>true"),
              std::string::npos);
    // An optional text without a value leaves no element at all, unlike Country above.
    EXPECT_EQ(printed.find("LowestAstronomicalTide"), std::string::npos);
    // A deep copy prints the same.
    std::unique_ptr<xmlb::xmlBBase> copy(parsed.root->DeepClone());
    // DeepClone hands over a plain pointer, which copy owns from then on. Comparing the prints
    // covers the whole tree, with the port and the note.
    EXPECT_EQ(Printed(*copy), Printed(*parsed.root));
}

TEST(TotalTideXMLTest, EmptyRootsAndEmptyPortAreAccepted)
{
    for (const char* text : {"<Stations/>", "<Stations></Stations>", "<Stations  >\n</Stations>"}) {
        const auto parsed = Stations(text);
        ASSERT_TRUE(parsed.root) << text << parsed.error;
        EXPECT_EQ(parsed.root->GetStationCount(), 0);
        // With no station read, the list itself is absent rather than present and empty; the count
        // above answers 0 for it all the same.
        EXPECT_FALSE(parsed.root->StationList.has_value());
    }
    const auto port = Stations("<Stations><Station>" + kHead + "<Port/></Station></Stations>");
    ASSERT_TRUE(port.root) << port.error;
    // An empty Port still makes an object, since its presence tells a port from a stream. An empty
    // text element such as Country reads as no value instead.
    EXPECT_TRUE(port.root->GetStation(0)->Port);
}

TEST(TotalTideXMLTest, PredictionsHoldTideListsOrStreamListsChosenByTheirFirstTag)
{
    // Four stations for the four shapes: tide lists with one kind repeated, a lone empty Events,
    // the three stream lists, and no list at all.
    const auto parsed = Predictions(
        "<Predictions>"
        "<Station><StationNumber>1</StationNumber>"
        "<Heights><TideHeight><Time>2011-03-27T01:30:00</Time><Height>4.5</Height></TideHeight></Heights>"
        "<Heights></Heights>"
        "<Events><Event><Type>High Water</Type><Time>t</Time><Height>4.6</Height><HeightValidity>2</HeightValidity>"
        "<TimeValidity>1</TimeValidity></Event><Event><Type/><Time>t</Time><Height>h</Height><HeightValidity>0"
        "</HeightValidity><TimeValidity>0</TimeValidity></Event></Events></Station>"
        "<Station><StationNumber>2</StationNumber><Events/></Station>"
        "<Station><StationNumber>3</StationNumber>"
        "<Rates><Rate><Time>t</Time><Rate>1.0</Rate><Direction>90</Direction></Rate></Rates>"
        "<MaxEbbFloods><Event><Time>t</Time><Rate>1.5</Rate><Direction>270</Direction></Event></MaxEbbFloods>"
        "<SlackWaterTimes><Event><Time>s</Time></Event></SlackWaterTimes></Station>"
        "<Station><StationNumber>4</StationNumber></Station>"
        "</Predictions>");
    ASSERT_TRUE(parsed.root) << parsed.error;
    ASSERT_EQ(parsed.root->GetStationCount(), 4);
    const TidePredictionType& tide = *parsed.root->GetStation(0);
    // The empty second Heights counts as a list of its own, with no heights in it.
    ASSERT_EQ(tide.GetHeightsCount(), 2);
    EXPECT_EQ(tide.GetHeights(0)->GetTideHeight(0)->Height, "4.5");
    EXPECT_EQ(tide.GetHeights(1)->GetTideHeightCount(), 0);
    ASSERT_EQ(tide.GetEvents(0)->GetEventCount(), 2);
    EXPECT_EQ(tide.GetEvents(0)->GetEvent(0)->Type, kHighWater);
    // An empty Type is accepted as an event without a kind; other words than the known ones are
    // refused, as the "event type" case of the next test shows.
    EXPECT_EQ(tide.GetEvents(0)->GetEvent(1)->Type, kEventNone);
    EXPECT_EQ(parsed.root->GetStation(1)->GetEventsCount(), 1);
    const TidePredictionType& stream = *parsed.root->GetStation(2);
    // A Rate element of the list holds a text element that is also named Rate, so the outer one is
    // reached through GetRate and the inner one is a field.
    EXPECT_EQ(stream.GetRates(0)->GetRate(0)->Direction, "90");
    EXPECT_EQ(stream.GetMaxEbbFloods(0)->GetEvent(0)->Rate, "1.5");
    EXPECT_EQ(stream.GetSlackWaterTimes(0)->GetEvent(0)->Time, "s");
    EXPECT_EQ(stream.GetHeightsCount(), 0);
    const TidePredictionType& bare = *parsed.root->GetStation(3);
    // A station without lists leaves all five unset, whereas the empty Events of the second
    // station made one.
    EXPECT_FALSE(bare.HeightsList || bare.EventsList || bare.RatesList || bare.MaxEbbFloodsList || bare.SlackWaterTimesList);
    // Printed and read again, the tree is the same.
    const auto again = Predictions(Printed(*parsed.root));
    ASSERT_TRUE(again.root) << again.error;
    // The input has no line breaks between its tags and the print does, so the two prints are
    // compared, not the print and the input.
    EXPECT_EQ(Printed(*again.root), Printed(*parsed.root));
}

TEST(TotalTideXMLTest, TheFirstErrorIsReportedWithTheTextAroundIt)
{
    const std::string port = "<Port></Port>";
    struct Case {
        const char* what;
        std::string text;
        int document;  // 0 station list, 1 details, 2 predictions
        std::string message;
    };
    // The messages show where the parser commits itself. After "<P" it expects a Port, so
    // "<Pier/>" fails on the missing "ort"; after "&am" it waits for "p;". Where several
    // continuations are possible, a numbered message appears instead: 181 when the character after
    // "<" fits neither Port nor Stream, 182 when there is no "<" at all. Once a port is read, the
    // station must close, so a Stream after it gives "</Station>". A closing tag cut off by the
    // end of the text is reported as that tag, not as the end of the file.
    const std::vector<Case> cases{
        {"no station kind", "<Stations><Station>" + kHead + "</Station></Stations>", 1, "Other character expected (181)"},
        {"nothing after the time zone", "<Stations><Station>" + kHead, 1, "Unexpected end of file"},
        {"text after the time zone", "<Stations><Station>" + kHead + "x</Station></Stations>", 1,
         "Other character expected (182)"},
        {"port and stream", "<Stations><Station>" + kHead + port + "<Stream/></Station></Stations>", 1,
         "String expected: </Station>\n"},
        {"scale before the choice", "<Stations><Station>" + kHead + "<MinimumDisplayScale>1</MinimumDisplayScale>" + port +
                                        "</Station></Stations>", 1, "Other character expected (181)"},
        {"a Portal", "<Stations><Station>" + kHead + "<Pier/></Station></Stations>", 1, "String expected: ort\n"},
        {"missing name", "<Stations><Station><StationNumber>1</StationNumber><Position>1,2</Position></Station></Stations>",
         1, "String expected: <Name\n"},
        {"empty station", "<Stations><Station/></Stations>", 1, "Char expected: >\n"},
        {"numeric reference", "<TideStations><StationNumber>&#65;</StationNumber></TideStations>", 0,
         "Other character expected (148)"},
        {"unknown entity", "<TideStations><StationNumber>&ax;</StationNumber></TideStations>", 0,
         "Other character expected (147)"},
        {"entity cut short", "<TideStations><StationNumber>&am</StationNumber></TideStations>", 0, "String expected: p;\n"},
        {"root runs on", "<TideStationsList></TideStationsList>", 0, "White space expected after TAG"},
        {"another root", "<Predictions></Predictions>", 0, "String expected: <TideStations\n"},
        {"attribute without quotes", "<TideStations a=1></TideStations>", 0, "Quote expected"},
        {"attribute not closed", "<TideStations a='1></TideStations>", 0, "Unexpected end of file"},
        {"unclosed comment", "<TideStations><!-- x </TideStations>", 0, "Unexpected end of file"},
        {"comment inside a text", "<TideStations><StationNumber>1<!-- c -->2</StationNumber></TideStations>", 0,
         "String expected: </StationNumber>\n"},
        {"event type", "<Predictions><Station><StationNumber>1</StationNumber><Events><Event><Type>High Tide</Type>"
                       "</Event></Events></Station></Predictions>", 2, "String expected: </Type>\n"},
        {"height before time", "<Predictions><Station><StationNumber>1</StationNumber><Heights><TideHeight><Height>1"
                               "</Height><Time>t</Time></TideHeight></Heights></Station></Predictions>", 2,
         "String expected: <Time\n"},
        {"heights after events", "<Predictions><Station><StationNumber>1</StationNumber><Events/><Heights/></Station>"
                                 "</Predictions>", 2, "String expected: </Station>\n"},
        {"tide and stream lists", "<Predictions><Station><StationNumber>1</StationNumber><Heights/><Rates/></Station>"
                                  "</Predictions>", 2, "String expected: </Station>\n"},
        {"slack waters alone", "<Predictions><Station><StationNumber>1</StationNumber><SlackWaterTimes/></Station>"
                               "</Predictions>", 2, "String expected: </Station>\n"},
        {"cut short", "<Predictions><Station><StationNumber>1</Station", 2, "String expected: </StationNumber>\n"},
    };
    // The three parsers return different types, so each branch brings its result down to a flag
    // and an error text that the checks below can share.
    for (const Case& c : cases) {
        std::string error;
        bool parsedSomething = false;
        if (c.document == 0) {
            const auto p = StationList(c.text);
            parsedSomething = p.root != nullptr;
            error = p.error;
        } else if (c.document == 1) {
            const auto p = Stations(c.text);
            parsedSomething = p.root != nullptr;
            error = p.error;
        } else {
            const auto p = Predictions(c.text);
            parsedSomething = p.root != nullptr;
            error = p.error;
        }
        EXPECT_FALSE(parsedSomething) << c.what;
        // Compares the start only, as the position and the surrounding text follow the message.
        // The line break that ends many expected messages proves that the expected string stops
        // there: "ort\n" would not match "orts".
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.what << ": " << error;
        // The caret marks the failing place in the quoted text; it is not asked for when the text
        // simply ended.
        if (c.message != "Unexpected end of file") {
            EXPECT_NE(error.find('^'), std::string::npos) << c.what;
        }
        // However long the document, the message with its quoted text stays within 257 characters.
        EXPECT_LE(error.size(), 257u) << c.what;
    }
}

// The parser picks the root by its first letter and then demands the rest of that name: "<Tide/>"
// fails on the missing "ideStations" and is not tried as another root. A letter that starts none
// of the roots gives 154, a text without "<" gives 155. Blanks and comments may come before the
// root.
TEST(TotalTideXMLTest, AnyDocumentIsReadByItsRootName)
{
    struct Case {
        const char* text;
        int32_t code;  // 0: refused
        const char* message;
    };
    const Case cases[] = {
        {" <TideStations/>", kTideStationsType, ""},
        {"<Stations></Stations>", kTideDetailsType, ""},
        {"<!-- x --><Predictions/>", kTidePredictionsType, ""},
        {"<Tide/>", 0, "String expected: ideStations\n"},
        {"<Xml/>", 0, "Other character expected (154)"},
        {"Stations", 0, "Other character expected (155)"},
    };
    for (const Case& c : cases) {
        // Each row gets a new context, so neither the text nor the error of one row reaches the
        // next.
        xmlBStringContext context;
        context.Append(c.text);
        const auto root = A().ParseAnyDocument(context);
        // A null root is turned into code 0, which lets refused and accepted rows share one check.
        EXPECT_EQ(root ? root->TypeCode() : 0, c.code) << c.text;
        EXPECT_EQ(context.ErrorText().substr(0, std::strlen(c.message)), c.message) << c.text;
    }
}

}  // namespace
}  // namespace korvan::tides::TotalTideXML
