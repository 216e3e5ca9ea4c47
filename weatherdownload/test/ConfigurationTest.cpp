/*
 * Checks how WeatherDLConfig reads a Saved_Configuration document, holds on to it and writes it
 * back. Small builders put together the documents for a table of reading cases, while the writing
 * tests change fields and compare the resulting text or file. The engine version in force decides
 * where a field is looked for, so each test sets an EngineVersion before it loads or saves. The
 * file tests work inside a temporary program folder and read their result back through a second
 * config and through the control's own reader.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "outside/dcam/DcamConfiguration.h"
#include "weatherdownload/ConfigFieldTable.h"
#include "weatherdownload/WeatherDLConfig.h"
#include "weatherdownload/test/DownloadTestSupport.h"
#include "xmlbinding/weather/WeatherConfiguration.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherdownload::test {
namespace {

// The value goes in as it stands, without escaping, so a caller passes markup characters already
// escaped, as in p&amp;w.
std::string Field(const std::string& id, const std::string& value) { return "<field ID=\"" + id + "\" caption=\"c\" value=\"" + value + "\"/>"; }
std::string Group(const std::string& id, const std::string& content) { return "<group ID=\"" + id + "\" caption=\"c\" filter=\"f\">" + content + "</group>"; }
// An empty half is filled with an entry of ID Other, so the root holds at least one field followed
// by at least one group, and a case spells out just the half it is about.
std::string Document(const std::string& top, const std::string& groups)
{
    return "<Saved_Configuration>" + (top.empty() ? Field("Other", "x") : top) + (groups.empty() ? Group("Other", Field("x", "1")) : groups) +
           "</Saved_Configuration>";
}

// A fresh config is loaded for each case, so a checked value comes either from that case's
// document or from the defaults. Several cases rely on this: they put a refused value in the
// document and expect the default.
TEST(WeatherDLConfig, ReadsTheFieldsOfItsGenerationInTheirPlaces)
{
    using Check = std::function<void(const WeatherDLConfig&)>;
    // The engine number is put in force before the document is read; check then receives the
    // loaded config.
    struct Case {
        const char* what;
        int32_t engine;
        std::string document;
        Check check;
    };
    // Two cases share this group. As the first group nested in HTTPGroup it is read, down to the
    // user name in its own nested group; placed after another nested group it is passed over, and
    // the server name stays empty.
    const std::string proxy = Group("HTTPProxy", Field("HTTPProxyServer", "proxy.ship") + Field("HTTPProxyAuthType", "0") +
                                                     Group("HTTPProxyCredentials", Field("HTTPProxyUser", "mate")));
    // Refused values leave the field as it was: 0, -3 and abc keep ProtocolType at its default 1,
    // and 5 followed by x keeps 5. Integers may have leading blanks, a plus sign or a hexadecimal
    // prefix, so $1F gives 1 * 16 + 15 = 31. A trailing blank spoils the number, and 99999999999
    // does not fit into 32 bits, so these two cases end with the defaults 30 and 1000.
    const Case cases[] = {
        {"refused protocol types", 402, Document(Field("ProtocolType", "0") + Field("ProtocolType", "-3") + Field("ProtocolType", "abc"), ""),
         [](auto& c) { EXPECT_EQ(c.ProtocolType, 1); }},
        {"the last accepted value wins", 402, Document(Field("ProtocolType", "5") + Field("ProtocolType", "x"), ""),
         [](auto& c) { EXPECT_EQ(c.ProtocolType, 5); }},
        {"integer forms", 402,
         Document(Field("Timeout", " +42") + Field("AttachmentSize", "$1F") + Field("Host", "0x2"), ""),
         [](auto& c) { EXPECT_EQ(c.HttpTimeout, 42); EXPECT_EQ(c.AttachmentSize, 31); EXPECT_EQ(c.Host, 2); }},
        {"trailing blanks and overflow", 402, Document(Field("Timeout", "42 ") + Field("AttachmentSize", "99999999999"), ""),
         [](auto& c) { EXPECT_EQ(c.HttpTimeout, 30); EXPECT_EQ(c.AttachmentSize, 1000); }},
        {"proxy type 0 taken, auth type 0 refused", 402,
         Document("", Group("HTTPGroup", Field("HTTPProxyType", "0") + proxy)),
         [](auto& c) { EXPECT_EQ(c.HTTPProxyType, 0); EXPECT_EQ(c.HTTPProxyAuthType, 2); EXPECT_EQ(c.HTTPProxyServer, "proxy.ship");
                       EXPECT_EQ(c.HTTPProxyUser, "mate"); }},
        {"booleans are exactly true", 402,
         Document("", Group("HTTPGroup", Field("HttpAutoSendReceive", "True") + Field("EnableBreakRecovery", "true")) +
                          Group("File", Field("FileRmAftDwnld", "1"))),
         [](auto& c) { EXPECT_FALSE(c.HttpAutoSendReceive); EXPECT_TRUE(c.EnableBreakRecovery); EXPECT_FALSE(c.FileRmAftDwnld); }},
        {"a field without a value", 402, Document("<field ID=\"Timeout\" caption=\"c\"/>", ""),
         [](auto& c) { EXPECT_EQ(c.HttpTimeout, 30); }},
        {"only the first nested group of HTTPGroup", 402,
         Document("", Group("HTTPGroup", Field("HTTPProxyType", "3") + Group("Other", Field("x", "1")) + proxy)),
         [](auto& c) { EXPECT_EQ(c.HTTPProxyType, 3); EXPECT_EQ(c.HTTPProxyServer, ""); }},
        {"only the first field of File", 402, Document("", Group("File", Field("x", "1") + Field("FileRmAftDwnld", "false"))),
         [](auto& c) { EXPECT_TRUE(c.FileRmAftDwnld); }},
        {"group IDs match in their case", 402, Document("", Group("httpgroup", Field("HTTPProxyType", "3"))),
         [](auto& c) { EXPECT_EQ(c.HTTPProxyType, 0); }},
        {"SMTP counts only inside MAIL", 402,
         Document("", Group("SMTP", Field("SMTPServerName", "root")) + Group("MAIL", Field("x", "1") + Group("POP3", Field("POP3ServerName", "pop")) +
                                                                               Group("SMTP", Field("SMTPServerName", "smtp")))),
         [](auto& c) { EXPECT_EQ(c.SMTPServerName, "smtp"); EXPECT_EQ(c.POP3ServerName, "pop"); }},
        {"a generation 1 document read as generation 2", 405,
         Document(Field("ProtocolType", "5") + Field("Host", "2") + Field("Timeout", "9"),
                  Group("HTTPGroup", Field("EnableBreakRecovery", "false")) + Group("Folder", Field("SendPath", "/s"))),
         [](auto& c) { EXPECT_EQ(c.ProtocolType, 5); EXPECT_EQ(c.Host, 1); EXPECT_EQ(c.HttpTimeout, 30); EXPECT_FALSE(c.EnableBreakRecovery);
                       // Under engine 405 the top-level Host and Timeout are no longer looked at,
                       // so 2 and 9 are ignored and the defaults 1 and 30 remain. ProtocolType and
                       // EnableBreakRecovery have the same place in both generations and are still
                       // taken.
                       EXPECT_EQ(c.SendPath, ""); EXPECT_EQ(c.HttpHost, "http://localhost/datacenterx/DataCenter.asmx"); }},
        {"generation 2 places", 510,
         Document("", Group("HTTPGroup", Field("HttpHost", "http://c/x") + Field("HttpTimeout", "5")) +
                          Group("SMTPPOP3Group", Field("SmtpAttachmentSize", "7") + Group("SMTP", Field("SMTPPassword", "p&amp;w"))) +
                          Group("FILEGroup", Field("FileAttachmentSize", "9"))),
         [](auto& c) { EXPECT_EQ(c.HttpHost, "http://c/x"); EXPECT_EQ(c.HttpTimeout, 5); EXPECT_EQ(c.SmtpAttachmentSize, 7);
                       // The escaped ampersand in the document has to arrive as a plain one.
                       EXPECT_EQ(c.SMTPPassword, "p&w"); EXPECT_EQ(c.FileAttachmentSize, 9); }},
    };
    TempProgramFolder home;
    for (const Case& c : cases) {
        // Lives for one pass of the loop and then restores the former version, so no case sees the
        // engine of the one before.
        EngineVersion engine(c.engine);
        WeatherDLConfig config;
        // The case name is streamed here because the trace below is not yet in place when loading
        // fails.
        ASSERT_TRUE(config.LoadFromText(c.document)) << c.what;
        EXPECT_TRUE(config.ConfigLoaded);
        // Expectations inside the lambdas report the lambda's own line; the trace adds the name of
        // the case.
        SCOPED_TRACE(c.what);
        c.check(config);
    }
}

// Failures fall into two kinds. With nothing to read, whether empty text or a missing file, the
// earlier configuration stays in force; once there is a file or text that cannot be parsed, the
// loaded flag is cleared.
TEST(WeatherDLConfig, FailedReadsLeaveWhatThePartSays)
{
    TempProgramFolder home;
    EngineVersion engine(510);
    WeatherDLConfig config;
    ASSERT_TRUE(config.LoadFromText(Document(Field("ProtocolType", "5"), "")));
    EXPECT_FALSE(config.LoadFromText(""));  // changes nothing
    EXPECT_TRUE(config.ConfigLoaded);
    EXPECT_EQ(config.ProtocolType, 5);
    EXPECT_FALSE(config.LoadFromFile(home / "missing.xml"));
    EXPECT_TRUE(config.ConfigLoaded);
    // The file exists but holds just a UTF-16 byte-order mark. Unlike the missing file above, this
    // counts as a failed read and clears ConfigLoaded.
    home.write("mark.xml", "\xFF\xFE");
    EXPECT_FALSE(config.LoadFromFile(home / "mark.xml"));
    EXPECT_FALSE(config.ConfigLoaded);
    EXPECT_FALSE(config.LoadFromText("<Saved_Configuration><broken"));
    EXPECT_FALSE(config.ConfigLoaded);
    // Checked after both failed reads: no document is held any more, and ProtocolType has gone
    // from 5 back to its default 1.
    EXPECT_FALSE(config.ConfigDocument);
    EXPECT_EQ(config.ProtocolType, 1);
}

// The held document with one field of each kind, an unknown group and a field with items.
const std::string kHeld =
    R"(<Saved_Configuration xmlns:xsi="urn:x"><field ID="ProtocolType" caption="Transport" type="list">)"
    R"(<item ID="1" caption="Internet" value="1"/><item ID="5" caption="E-Mail" value="5"/></field>)"
    R"(<field ID="Unknown" caption="u" value="kept"/><group ID="HTTPGroup" caption="Web" filter="1">)"
    R"(<field ID="HttpTimeout" caption="t" type="int" mask="9" value="30"/><field ID="HTTPProxyType" caption="p" value="0"/>)"
    R"(<group ID="Other" caption="o" filter="o"><field ID="o" caption="o" value="o"/></group>)"
    R"(<group ID="HTTPProxy" caption="p" filter="3"><field ID="HTTPProxyServer" caption="s" value="old"/></group></group>)"
    R"(<group ID="Mystery" caption="m" filter="m"><field ID="HttpTimeout" caption="m" value="m"/></group></Saved_Configuration>)";

// Fields are written to the same places they are read from, and everything else in the held
// document passes through with its attributes and order intact. That covers the Unknown field, the
// Mystery group and the list items.
TEST(WeatherDLConfig, WritingUpdatesTheKnownPlacesOfTheHeldDocumentOneTagALine)
{
    TempProgramFolder home;
    EngineVersion engine(510);
    WeatherDLConfig config;
    ASSERT_TRUE(config.LoadFromText(kHeld));
    // The held ProtocolType field has items but no value attribute, so saving has to add one; it
    // appears after the existing attributes.
    config.ProtocolType = 5;
    config.HttpTimeout = -7;
    // This value does not reach the text. HTTPProxy is the second group nested in HTTPGroup,
    // behind Other, and just the first is considered, so the expected text still says old.
    config.HTTPProxyServer = "new";
    std::string text;
    ASSERT_TRUE(config.SaveToText(text));
    EXPECT_EQ(text,
              "<Saved_Configuration xmlns:xsi=\"urn:x\">\r\n"
              "<field ID=\"ProtocolType\" caption=\"Transport\" type=\"list\" value=\"5\">\r\n"
              "<item ID=\"1\" caption=\"Internet\" value=\"1\"/>\r\n<item ID=\"5\" caption=\"E-Mail\" value=\"5\"/>\r\n</field>\r\n"
              "<field ID=\"Unknown\" caption=\"u\" value=\"kept\"/>\r\n<group ID=\"HTTPGroup\" caption=\"Web\" filter=\"1\">\r\n"
              "<field ID=\"HttpTimeout\" caption=\"t\" type=\"int\" mask=\"9\" value=\"-7\"/>\r\n"
              "<field ID=\"HTTPProxyType\" caption=\"p\" value=\"0\"/>\r\n<group ID=\"Other\" caption=\"o\" filter=\"o\">\r\n"
              "<field ID=\"o\" caption=\"o\" value=\"o\"/>\r\n</group>\r\n<group ID=\"HTTPProxy\" caption=\"p\" filter=\"3\">\r\n"
              "<field ID=\"HTTPProxyServer\" caption=\"s\" value=\"old\"/>\r\n</group>\r\n</group>\r\n"
              "<group ID=\"Mystery\" caption=\"m\" filter=\"m\">\r\n<field ID=\"HttpTimeout\" caption=\"m\" value=\"m\"/>\r\n"
              "</group>\r\n</Saved_Configuration>\r\n");
    // A second save has to give the same text, which shows that the first one added nothing twice,
    // such as the new value attribute.
    std::string again;
    ASSERT_TRUE(config.SaveToText(again));
    EXPECT_EQ(again, text);

    // Shadows the outer 510 until the end of the test; the two objects go in reverse order, so the
    // original version is restored. Under 402 the same document gains an XML declaration, followed
    // by exactly CR LF LF.
    EngineVersion first(402);
    ASSERT_TRUE(config.SaveToText(text));
    EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n\n<Saved_Configuration")) << text;
}

TEST(WeatherDLConfig, ValuesWithMarkupCharactersSurviveTheFileAndReachTheControlUnchanged)
{
    TempProgramFolder home;
    EngineVersion engine(510);
    WeatherDLConfig config;
    // Starts from the default document for this engine, so that the fields set below have places
    // to be written to.
    ASSERT_TRUE(config.LoadFromText(dcam::DefaultConfigurationDocument(510, dcam::MachineDataCentre())));
    // Holds both kinds of quote, angle brackets, an ampersand and a line break. An XML parser
    // turns a literal line break in an attribute into blanks, so CR LF survives only when written
    // as character references.
    const std::string password = "a\"b<c>&d\r\ne'f";
    config.HTTPProxyPassword = password;
    config.HTTPProxyUser = "<mate>";
    config.SendPath = "/share/out & in";
    const fs::path file = home / "Weather" / "DCAM" / "configuration.xml";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(config.SaveToFile(file));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The file contains a password, so only its owner may read or write it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readFile(file).substr(0, 2), "\xFF\xFE");

    // A new object, so the values compared below can only have come from the file.
    WeatherDLConfig back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.HTTPProxyPassword, password);
    EXPECT_EQ(back.HTTPProxyUser, "<mate>");
    EXPECT_EQ(back.SendPath, "/share/out & in");

    // The control has its own reader for this file, so the escaping must suit that one as well as
    // WeatherDLConfig.
    dcam::DcamConfiguration seen;
    std::string error;
    ASSERT_TRUE(dcam::ReadDcamConfiguration(QString::fromStdString(FileText(file)), seen, error)) << error;
    EXPECT_EQ(seen.proxyPassword, password);
    EXPECT_EQ(seen.sendPath, "/share/out & in");
}

// Saving merges the fields into a document. When the config holds none, it takes the one already
// in the target file, so entries it does not know are not lost.
TEST(WeatherDLConfig, SavingWithoutADocumentTakesTheFilesAndAnUnwritableStoreKeepsItWhole)
{
    TempProgramFolder home;
    EngineVersion engine(510);
    const fs::path file = home.write("Weather/DCAM/configuration.xml", kHeld);
    WeatherDLConfig config;
    config.HttpTimeout = 12;
    ASSERT_TRUE(config.SaveToFile(file));
    ASSERT_TRUE(config.ConfigDocument);
    // The document was taken over for writing, but the fields were not filled from it, so the
    // config does not count as loaded.
    EXPECT_FALSE(config.ConfigLoaded);
    EXPECT_NE(FileText(file).find(R"(value="12")"), std::string::npos);
    EXPECT_NE(FileText(file).find(R"(value="kept")"), std::string::npos);

    // A store that cannot take the new file, whoever runs the test: a folder stands where the
    // new file is written first.
    const std::string before = readFile(file);
    // The inner folder keeps the .tmp folder from being empty, so a plain remove cannot clear it
    // out of the way.
    fs::create_directories(home / "Weather/DCAM/configuration.xml.tmp/blocked");
    config.HttpTimeout = 99;
    EXPECT_FALSE(config.SaveToFile(file));
    // The target is compared byte for byte: the failed save must leave the earlier file complete,
    // without the 99.
    EXPECT_EQ(readFile(file), before);
    // Neither a held document nor a file to take one from, so there is nothing to write into.
    WeatherDLConfig none;
    EXPECT_FALSE(none.SaveToFile(home / "missing.xml"));
}

}  // namespace
}  // namespace korvan::weatherdownload::test
