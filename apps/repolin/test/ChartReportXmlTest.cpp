/*
 * Exercises the chart report binding from text to element tree and back. Documents go through
 * ParseDocument by way of the Parse helper, which also checks that a missing report and a recorded
 * error go together. The tests cover a full document, the smallest one, the spellings of the
 * values, the error texts, documents cut short, and printing and cloning. Most of the variations
 * come from With, which swaps one part of a small valid document.
 */
#include "apps/repolin/binding/ChartReportXml.h"

#include <gtest/gtest.h>

namespace korvan::repolin::ChartReportXml {
namespace {

// Holds the cases a reader can stumble on: a declaration and a comment before the root, both kinds
// of quotes, an unknown attribute, entities and CDATA within one text, white space around values,
// unknown elements in SENC and PRODUCTSTXT, a PRODUCTSTXT without UpdateDate, and a stray "<"
// after the root. Tests below depend on these details, so a change here has to be followed there.
constexpr const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- the chart report -->
<ChartReport>
  <ReportDate formatted="16 May 2013">2013-05-16</ReportDate>
  <ReferenceDate formatted='09 May 2013'>2013-05-09</ReferenceDate>
  <PublicationWeek>20-2013</PublicationWeek>
  <Database>
    <DatabaseName lang="en">Sample &amp; Co&nbsp;<![CDATA[<x>]]></DatabaseName>
    <DatabaseIssue> 7 </DatabaseIssue>
    <DatabaseDate formatted="01 May 2013">2013-05-01</DatabaseDate>
    <DatabaseImported> yes </DatabaseImported>
    <ProductsTxtSpecified> FULL </ProductsTxtSpecified>
    <Dataset>
      <Name>GB100001</Name>
      <SENC>
        <Edition>3</Edition>
        <EditionDate formatted="02 Jan 2013">2013-01-02</EditionDate>
        <Update>2</Update>
        <UpdateDate formatted="03 Feb 2013">2013-02-03</UpdateDate>
        <Compression kind="none"><Level>0</Level></Compression>
        <Remark/>
        <DataProvider>UKHO</DataProvider>
      </SENC>
      <PRODUCTSTXT>
        <Edition>3</Edition>
        <EditionDate formatted="02 Jan 2013">2013-01-02</EditionDate>
        <Update>5</Update>
        <Size>1234</Size>
      </PRODUCTSTXT>
    </Dataset>
    <Dataset><Name>GB100002</Name></Dataset>
  </Database>
</ChartReport>
text after the document is not read <)";

std::unique_ptr<ChartReport> Parse(const std::string& text, std::string* error = nullptr)
{
    // The context lives only as long as this call, so the error text is copied out before it goes;
    // the report is returned on its own.
    xmlb::xmlBStringContext context;
    context.Append(text);
    std::unique_ptr<ChartReport> report = ChartReportXmlAcceptor().ParseDocument(context);
    if (error) *error = context.ErrorText();
    // Holds for good and bad input alike: a report comes back exactly when no error was recorded.
    EXPECT_EQ(report == nullptr, context.HasError());
    return report;
}

TEST(ChartReportXmlTest, ReadsAWholeDocument)
{
    std::string error;
    const auto report = Parse(kDocument, &error);
    // Stops the test here on failure, as the lines below go through the report's pointers.
    ASSERT_TRUE(report) << error;
    EXPECT_EQ(report->reportDate->formatted, "16 May 2013");
    EXPECT_EQ(report->reportDate->content, "2013-05-16");
    EXPECT_EQ(report->referenceDate->formatted, "09 May 2013");
    EXPECT_EQ(report->publicationWeek, "20-2013");
    const Database& db = *report->database;
    // Plain text, entities and the CDATA section join into one string, and the unknown lang
    // attribute before them does no harm.
    EXPECT_EQ(db.databaseName, "Sample & Co <x>");
    EXPECT_EQ(db.databaseIssue, 7);
    EXPECT_EQ(db.databaseDate->content, "2013-05-01");
    EXPECT_TRUE(db.databaseImported);
    EXPECT_EQ(db.productsTxtSpecified, kProductsFull);
    ASSERT_EQ(db.DatasetCount(), 2);
    const Dataset& first = *db.DatasetAt(0);
    EXPECT_EQ(first.name, "GB100001");
    // Both parts are optional and may be null, so they are required here before being used.
    ASSERT_TRUE(first.senc && first.productsTxt);
    EXPECT_EQ(first.senc->edition, 3);
    EXPECT_EQ(first.senc->update, 2);
    EXPECT_EQ(first.senc->updateDate->content, "2013-02-03");
    EXPECT_EQ(first.senc->dataProvider, "UKHO") << "after elements of other kinds";
    EXPECT_EQ(first.productsTxt->update, 5);
    // The Size element stands where UpdateDate could be; it is skipped and the date stays null.
    EXPECT_FALSE(first.productsTxt->updateDate);
    EXPECT_FALSE(db.DatasetAt(1)->senc || db.DatasetAt(1)->productsTxt);
    // With two datasets the valid indexes are 0 and 1; DatasetAt answers 2 with null instead of
    // reading past the end.
    EXPECT_EQ(db.DatasetAt(2), nullptr);
    EXPECT_EQ(report->TypeCode(), kChartReport);
    EXPECT_EQ(first.senc->TypeCode(), kSENC);
}

// The required elements are present but mostly empty. DatabaseImported still needs a value,
// because an empty boolean has no spelling to match, while an empty number or products value reads
// as 0.
TEST(ChartReportXmlTest, TheSmallestDocumentHasNoDatasetAndNoOptionalPart)
{
    const auto report = Parse("<ChartReport><ReportDate formatted=\"x\"></ReportDate><Database><DatabaseName></DatabaseName>"
                              "<DatabaseIssue></DatabaseIssue><DatabaseDate formatted=\"\"></DatabaseDate>"
                              "<DatabaseImported>0</DatabaseImported><ProductsTxtSpecified></ProductsTxtSpecified>"
                              "</Database></ChartReport>");
    ASSERT_TRUE(report);
    // An absent optional element leaves its member null or without a value, so code using the tree
    // has to test before it reads.
    EXPECT_FALSE(report->referenceDate);
    EXPECT_FALSE(report->publicationWeek);
    EXPECT_FALSE(report->reportDate->content) << "empty content is no text";
    EXPECT_FALSE(report->database->databaseName);
    EXPECT_EQ(report->database->databaseIssue, 0) << "no digits read as 0";
    EXPECT_EQ(report->database->productsTxtSpecified, kProductsUnset);
    EXPECT_EQ(report->database->DatasetCount(), 0);
}

// A document of the smallest form with one part replaced.
std::string With(const std::string& part, const std::string& by)
{
    std::string text = "<ChartReport><ReportDate formatted=\"x\">2013-05-16</ReportDate><Database><DatabaseName>N</DatabaseName>"
                       "<DatabaseIssue>1</DatabaseIssue><DatabaseDate formatted=\"y\">2013-05-01</DatabaseDate>"
                       "<DatabaseImported>1</DatabaseImported><ProductsTxtSpecified>NO</ProductsTxtSpecified>"
                       "<Dataset><Name>C</Name></Dataset></Database></ChartReport>";
    // The first match is replaced, so the part has to be long enough to be the right one: ">1<"
    // would hit DatabaseIssue, which is why the tests name the DatabaseImported tag as well.
    const size_t at = text.find(part);
    // Names the part in the test output when it is not found; the replace below then throws, as
    // its position lies outside the text.
    EXPECT_NE(at, std::string::npos) << part;
    return text.replace(at, part.size(), by);
}

TEST(ChartReportXmlTest, ValuesReadAsTheirTypes)
{
    // The shortened "YE" and "Y" count as true and a lone "N" as false. Mixed case is covered for
    // True, False, On and Off, whereas "Yes" and "No" belong to the failing cases of the error
    // test.
    const struct {
        const char* imported;
        bool value;
    } booleans[] = {{"1", true},     {"TRUE", true}, {"True", true},   {"true", true},   {"YES", true},    {"YE", true},  {"Y", true},
                    {"yes", true},   {"ye", true},   {"y", true},      {"ON", true},     {"On", true},     {"on", true},  {"0", false},
                    {"FALSE", false}, {"False", false}, {"false", false}, {"NO", false}, {"N", false}, {"no", false},
                    {"n", false},    {"OFF", false}, {"Off", false},   {"off", false}};
    for (const auto& b : booleans) {
        // The "<" that ends the part is put back after the new value, so the end tag stays whole.
        const auto report = Parse(With("<DatabaseImported>1<", std::string("<DatabaseImported>") + b.imported + "<"));
        ASSERT_TRUE(report) << b.imported;
        EXPECT_EQ(report->database->databaseImported, b.value) << b.imported;
    }
    // The entry with a space before and a line feed after FULL shows that white space on both
    // sides is passed. An empty value and a lone "N" both read as unset.
    const struct {
        const char* products;
        int32_t value;
    } enums[] = {{"NO", kProductsNo}, {"PARTIAL", kProductsPartial}, {" FULL\n", kProductsFull}, {"", kProductsUnset}, {"N", kProductsUnset}};
    for (const auto& e : enums) {
        const auto report = Parse(With(">NO<", std::string(">") + e.products + "<"));
        ASSERT_TRUE(report) << e.products;
        EXPECT_EQ(report->database->productsTxtSpecified, e.value) << e.products;
    }
    // White space, a sign and digits together: the line feed and space are passed, and -42 keeps
    // its sign.
    const auto report = Parse(With("<DatabaseIssue>1<", "<DatabaseIssue>\n -42 <"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->database->databaseIssue, -42);
}

TEST(ChartReportXmlTest, TheFirstErrorIsReportedWithWhereItIs)
{
    // Each case breaks one thing. Boolean cases show how far the reader got: "TRX" has used up
    // "TR" and misses "UE", while "Yes" stops at the end tag. A SENC after PRODUCTSTXT fails
    // because the order is fixed, so the end of the Dataset is expected there. With a space before
    // its "=", formatted counts as missing. The last cases end the text early or start with
    // another root.
    const struct {
        std::string text;
        std::string error;  // the start of the error text
    } cases[] = {
        {With("<ReportDate formatted=\"x\">2013-05-16</ReportDate><Database>", "<Database>"), "String expected: <ReportDate\n"},
        {With("<ReportDate formatted=", "<ReportDateX formatted="), "White space expected after TAG"},
        {With("<DatabaseImported>1<", "<DatabaseImported>Yes<"), "String expected: </DatabaseImported>\n"},
        {With("<DatabaseImported>1<", "<DatabaseImported>No<"), "String expected: </DatabaseImported>\n"},
        {With("<DatabaseImported>1<", "<DatabaseImported>maybe<"), "Other character expected (147)"},
        {With("<DatabaseImported>1<", "<DatabaseImported>Tx<"), "Other character expected (132)"},
        {With("<DatabaseImported>1<", "<DatabaseImported>Ox<"), "Other character expected (138)"},
        {With("<DatabaseImported>1<", "<DatabaseImported>Fx<"), "Other character expected (144)"},
        {With("<DatabaseImported>1<", "<DatabaseImported>ox<"), "Other character expected (123)"},
        {With("<DatabaseImported>1<", "<DatabaseImported>TRX<"), "String expected: UE\n"},
        {With("<DatabaseImported>1<", "<DatabaseImported>FAL<"), "String expected: LSE\n"},
        {With("<DatabaseImported>1<", "<DatabaseImported>fals<"), "String expected: alse\n"},
        {With("<DatabaseImported>1<", "<DatabaseImported>OFx<"), "Char expected: F\n"},
        {With(">NO<", ">FULLY<"), "String expected: </ProductsTxtSpecified>\n"},
        {With(">NO<", ">MAYBE<"), "String expected: </ProductsTxtSpecified>\n"},
        {With("<DatabaseName>N<", "<DatabaseName>N&#38;<"), "Other character expected (156)"},
        {With("<DatabaseName>N<", "<DatabaseName>N&ax;<"), "Other character expected (155)"},
        {With("<Name>C</Name>", "<Name>C</Name><PRODUCTSTXT><Edition>1</Edition><EditionDate formatted=\"\"></EditionDate>"
                                "<Update>0</Update></PRODUCTSTXT><SENC>"),
         "String expected: </Dataset>\n"},
        {With("<Name>C</Name>", "<Name>C</Name><SENC><Edition>1</Edition><EditionDate formatted=\"\"></EditionDate>"
                                "<Update>0</Update></SENC>"),
         "String expected: <UpdateDate\n"},
        {With("<DatabaseDate formatted=\"y\">", "<DatabaseDate formatted = \"y\">"), "Mandatory attribute missing: formatted in ChartReportDate"},
        {With("<DatabaseDate formatted=\"y\">", "<DatabaseDate>"), "Mandatory attribute missing: formatted in ChartReportDate"},
        {With("<DatabaseDate formatted=\"y\">", "<DatabaseDate formatted=\"y\" formatted=\"z\">"), "Duplicate attribute: formatted"},
        {With("<DatabaseDate formatted=\"y\">", "<DatabaseDate formatted=y>"), "Quote expected"},
        {With("<DatabaseDate formatted=\"y\">2013-05-01</DatabaseDate>", "<DatabaseDate formatted=\"y\"/>"), "Char expected: >\n"},
        {With("<DatabaseName>", "<DatabaseName lang=en>"), "Quote expected"},
        {With("</ChartReport>", ""), "Unexpected end of file"},
        {"<ChartReport><ReportDate formatted=\"x", "Unexpected end of file"},
        {"<Report/>", "String expected: <ChartReport\n"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, &error)) << c.text;
        // Just the start is compared, since the context adds the surrounding document to the
        // message.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
    // The error text shows the document around the error point, marked "^".
    std::string error;
    // The mark stands in front of "maybe", not after its "m", because the boolean reader steps
    // back before it records the error.
    Parse(With("<DatabaseImported>1<", "<DatabaseImported>maybe<"), &error);
    EXPECT_NE(error.find("<DatabaseImported>^maybe"), std::string::npos) << error;
}

// Cuts the document at each length from 0 to one character short of the root's end tag, so the
// text stops inside names, quotes, entities, CDATA and skipped elements in turn. Each cut must end
// with a recorded error, and none may loop or read past the end.
TEST(ChartReportXmlTest, EveryCutOfTheDocumentFailsWithoutHarm)
{
    const std::string whole = kDocument;
    // The limit is the end of the root, not of the text: what follows the root is not read, so
    // longer cuts would parse.
    const size_t end = whole.find("</ChartReport>") + std::string("</ChartReport>").size();
    for (size_t length = 0; length < end; ++length) {
        std::string error;
        EXPECT_FALSE(Parse(whole.substr(0, length), &error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    // The counterpart to the loop: with the last ">" in place the document is complete, even
    // though no text follows it.
    EXPECT_TRUE(Parse(whole.substr(0, end)));
}

// Compares one printed text with another, not with the source, because printing normalizes: " yes
// " comes out as TRUE, and skipped elements such as Compression are not in the tree.
TEST(ChartReportXmlTest, APrintedTreeReadsBackTheSame)
{
    const auto report = Parse(kDocument);
    ASSERT_TRUE(report);
    xmlb::xmlBStringBuffer printed;
    report->Print(printed);
    std::string error;
    const auto again = Parse(printed.Text(), &error);
    ASSERT_TRUE(again) << error << printed.Text();
    xmlb::xmlBStringBuffer twice;
    again->Print(twice);
    // A value lost or changed in reading back the first print would show up as a difference in the
    // second.
    EXPECT_EQ(twice.Text(), printed.Text());
    EXPECT_NE(printed.Text().find("<DatabaseImported>TRUE</DatabaseImported>"), std::string::npos);
    EXPECT_NE(printed.Text().find("<ProductsTxtSpecified>FULL</ProductsTxtSpecified>"), std::string::npos);

    // DeepClone without a target returns a new object that the caller owns, typed as the base
    // class. The cast holds because the clone of a ChartReport is again a ChartReport.
    const std::unique_ptr<ChartReport> copy(static_cast<ChartReport*>(report->DeepClone()));
    xmlb::xmlBStringBuffer copied;
    copy->Print(copied);
    EXPECT_EQ(copied.Text(), printed.Text());
}

}  // namespace
}  // namespace korvan::repolin::ChartReportXml
