/*
 * Drives RTZManager through real files: a route text goes into a temporary folder, is loaded, and
 * then saved, packed or checked, with results compared as file bytes, parsed fields or LastError
 * text. Document() supplies a passing text and tests splice their deviation into it, so a changed
 * outcome points at that deviation. The manager holds the last loaded document as state, and calls
 * without a document argument work on it; calls given an RtzDocument pointer work on the caller's
 * document instead. Many checks use rfind(text, 0), which is 0 exactly when the string begins with
 * text.
 */
#include "routefiles/RtzManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win/Process.h"
#include "tests/TestSupport.h"
#include "xmlbinding/xmlTextFile.h"

namespace fs = std::filesystem;

namespace korvan::routefiles {
namespace {

// A valid document with two waypoints; `waypoint2` and `tail` splice in test content.
std::string Document(std::string_view waypoint2 = "", std::string_view tail = "",
                     std::string_view prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                     std::string_view version = "1.0")
{
    // `waypoint2` lands among the attributes of waypoint 2, `tail` between </waypoints> and
    // </route>. The string_view arguments are turned into std::string because operator+ does not
    // join the two types.
    return std::string(prolog) + "<route version=\"" + std::string(version) +
           "\" xmlns=\"http://www.cirm.org/RTZ/1/0\">\n"
           "<routeInfo routeName=\"12 \xC3\x86gir &amp; S\xC3\xB8n\"/>\n<waypoints>\n"
           "<waypoint id=\"1\"><position lat=\"59.9\" lon=\"10.7\"/></waypoint>\n"
           "<waypoint id=\"2\" " + std::string(waypoint2) + "><position lat=\"58.1\" lon=\"-5.25\"/>"
           "<leg portsideXTD=\"0.1\" starboardXTD=\"0.2\" geometryType=\"Orthodrome\"/></waypoint>\n"
           "</waypoints>" + std::string(tail) + "</route>\n";
}

// GoogleTest builds a new fixture for every test, so a test starts with no document held. The
// folder is declared before the manager and therefore outlives it.
class RtzManagerTest : public ::testing::Test {
protected:
    test::TempProgramFolder home;
    RTZManager manager;

    // Leaves the document in `manager`, so a later save or getter sees this text. With the default
    // name, looped cases all go through the same path.
    bool LoadText(const std::string& text, const std::string& name = "r.rtz")
    {
        return manager.LoadRTZ(home.write(name, text));
    }
};

// Load, save, load and save again: the second file has to equal the first byte for byte, so
// writing must settle after one pass and not reformat its own output.
TEST_F(RtzManagerTest, SavedFileIsPrettyUtf8UnderTheFixedDeclarationAndReadsBack)
{
    ASSERT_TRUE(LoadText(Document())) << manager.LastError;
    const fs::path out = home / "out.rtz";
    ASSERT_TRUE(manager.SaveRTZ(out)) << manager.LastError;

    const std::string bytes = test::readFile(out);
    // No byte-order mark; Tidy writes the encoding name in lower case.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<route ", 0), 0u);
    EXPECT_NE(bytes.find("routeName=\"12 \xC3\x86gir &amp; S\xC3\xB8n\""), std::string::npos);  // real UTF-8
    EXPECT_NE(bytes.find("xmlns=\"http://www.cirm.org/RTZ/1/0\""), std::string::npos);
    EXPECT_NE(bytes.find("\n  <routeInfo"), std::string::npos);  // indented by two
    // The input declares only the default namespace, so this value cannot have come from the text.
    EXPECT_EQ(manager.Document->GetXmlnsXsd(), std::string(kXmlSchemaNamespace));

    RtzDocument again;
    ASSERT_TRUE(manager.LoadRTZ(out, &again)) << manager.LastError;
    // Getters hand out attribute text still escaped: the name holds &amp;, not a bare ampersand.
    // DecodeRTZText is the step that turns it into readable text.
    EXPECT_EQ(manager.GetRouteName(&again), "12 \xC3\x86gir &amp; S\xC3\xB8n");
    // GetWaypoint counts from 0, so index 1 is the waypoint with id 2.
    EXPECT_EQ(again->GetWaypoints()->GetWaypoint(1)->GetLeg()->geometryType, RTZ::LegType::Orthodrome);
    ASSERT_TRUE(manager.SaveRTZ(home / "again.rtz", &again));
    EXPECT_EQ(test::readFile(home / "again.rtz"), bytes);
}

// A value's line breaks are written as character references; they come back from the file
// as written, so a remark keeps its lines.
TEST_F(RtzManagerTest, LineBreaksInAValueSurviveTheSave)
{
    // The text ends in a line break too, so trimming at the end of a value would show up here.
    ASSERT_TRUE(LoadText(Document("name=\"Watch&#13;&#10;the ferries&#13;&#10;\""))) << manager.LastError;
    const fs::path out = home / "out.rtz";
    ASSERT_TRUE(manager.SaveRTZ(out)) << manager.LastError;
    RtzDocument again;
    ASSERT_TRUE(manager.LoadRTZ(out, &again)) << manager.LastError;
    // The references come back unresolved, as with &amp; in the route name.
    EXPECT_EQ(again->GetWaypoints()->GetWaypoint(1)->GetName(), std::string("Watch&#13;&#10;the ferries&#13;&#10;"));
}

TEST_F(RtzManagerTest, PackageHoldsRouteRtzAndLeavesNoTemporaryFolder)
{
    ASSERT_TRUE(LoadText(Document()));
    // The mixed-case extension must still select the packed form on both save and load.
    const fs::path package = home / "route.RtZp";
    ASSERT_TRUE(manager.SaveRTZ(package)) << manager.LastError;
    // Packing and unpacking share one fixed folder name, so a leftover from either would still be
    // there for the next call.
    EXPECT_FALSE(fs::exists(RTZManager::TempFolder()));

    RtzDocument loaded;
    ASSERT_TRUE(manager.LoadRTZ(package, &loaded)) << manager.LastError;
    // The result is a position counted from 1, unlike the index GetWaypoint takes.
    EXPECT_EQ(manager.GetWaypointIdIdx("2", &loaded), 2);
    EXPECT_FALSE(fs::exists(RTZManager::TempFolder()));

    // A package without an .rtz entry.
    ASSERT_TRUE(manager.ZipRTZP(home / "empty.rtzp", home.write("note.txt", "x")));
    // The zip itself is sound and holds one file, so the refusal comes from the missing .rtz
    // entry. LastError nests the reason: LoadRTZ's own message first, then the one from UnzipRTZP.
    EXPECT_FALSE(manager.LoadRTZ(home / "empty.rtzp"));
    EXPECT_EQ(manager.LastError.rfind("RTZManager::LoadRTZ: Error unzipping file '", 0), 0u);
    EXPECT_NE(manager.LastError.find("Reason: RTZManager::UnzipRTZP: No RTZ files found in '"), std::string::npos);
}

TEST_F(RtzManagerTest, PackageThatUnpacksTooLargeOrFailsLeavesNothingBehind)
{
    // A route document padded past the bound: it packs to a few hundred kilobytes.
    std::string huge = Document();
    // The padding alone equals the bound, so the document around it pushes the unpacked size past
    // it. Spaces before </route> keep the text well formed, leaving size as the only ground for
    // refusal.
    huge.insert(huge.find("</route>"), std::string(RTZManager::kMaxPackageBytes, ' '));
    const fs::path bomb = home / "bomb.rtzp";
    ASSERT_TRUE(manager.ZipRTZP(bomb, home.write("route.rtz", huge)));
    // Below 1 MiB, the packed size gives no hint of the unpacked one; the limit has to be applied
    // to what comes out.
    ASSERT_LT(fs::file_size(bomb), 1u << 20);
    // The officer reads the message as it stands; why the package was refused goes to the error log.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.LoadRTZ(bomb));
    // Fetching the captured text also ends the capture, so it has to happen before the checks that
    // follow can print to stderr again.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager.LastError, "RTZManager::LoadRTZ: Error unzipping file '" + bomb.string() +
                                     "', Reason: RTZManager::UnzipRTZP: Unzip failed on '" + bomb.string() + "'");
    // 67108864 bytes is 64 * 1024 * 1024, or 64 MiB.
    EXPECT_NE(log.find("more than 67108864 bytes"), std::string::npos) << log;
    const fs::path nowhere = home / "no such folder" / "x.rtzp";
    // route.rtz exists from the step above, so the failure can only come from the target's folder,
    // which is not there.
    EXPECT_FALSE(manager.ZipRTZP(nowhere, home / "route.rtz"));
    EXPECT_EQ(manager.LastError, "RTZManager::ZipRTZP: Zip failed for '" + nowhere.string() + "', Error code: 1");
    EXPECT_FALSE(fs::exists(RTZManager::TempFolder()));

    // A package that unpacks but does not hold a route.
    ASSERT_TRUE(manager.ZipRTZP(home / "broken.rtzp", home.write("route.rtz", "<not a route")));
    EXPECT_FALSE(manager.LoadRTZ(home / "broken.rtzp"));
    // Here unpacking works and parsing fails, so the folder must also be removed on the path that
    // leaves after a successful unzip.
    EXPECT_FALSE(fs::exists(RTZManager::TempFolder()));
}

TEST_F(RtzManagerTest, TidyWarningsGoToASideFile)
{
    // Extension content that Tidy has to repair.
    ASSERT_TRUE(LoadText(Document("", "<extensions><a><b></a></extensions>")));
    const fs::path package = home / "warned.rtzp";
    ASSERT_TRUE(manager.SaveRTZ(package)) << manager.LastError;
    // The side file's name is the full route file name with .diag appended, not a swapped
    // extension.
    const std::string diag = test::readFile(home / "warned.rtzp.diag");
    EXPECT_EQ(diag.rfind("\nDiagnostics:\n\n", 0), 0u);
    // The heading takes 15 characters, so more than 20 means that some diagnostic text follows it.
    EXPECT_GT(diag.size(), 20u);
    EXPECT_TRUE(manager.LoadRTZ(package)) << manager.LastError;

    // A side file that cannot be written fails the save before the route file is written.
    ASSERT_TRUE(LoadText(Document("", "<extensions><a><b></a></extensions>")));
    // A folder with content under the side file's name can neither be opened as a file nor be
    // removed like an empty folder.
    fs::create_directories(home / "blocked.rtz.diag" / "in the way");
    EXPECT_FALSE(manager.SaveRTZ(home / "blocked.rtz"));
    EXPECT_EQ(manager.LastError.rfind("RTZManager::SaveRTZ: exception occurred (", 0), 0u) << manager.LastError;
    EXPECT_FALSE(fs::exists(home / "blocked.rtz"));
}

TEST_F(RtzManagerTest, LoadFailuresSayWhy)
{
    // An empty file is a load failure with a message, not an empty route.
    EXPECT_FALSE(LoadText(""));
    EXPECT_EQ(manager.LastError.rfind("RTZManager::LoadRTZ: Error while loading file '", 0), 0u);
    EXPECT_FALSE(manager.LoadRTZ(home / "missing.rtz"));

    std::string upper = Document();
    // XML names are case-sensitive. Both tags are changed, so the text stays well formed and only
    // the root's name is wrong.
    upper.replace(upper.find("<route "), 2, "<R");
    upper.replace(upper.find("</route>"), 3, "</R");
    EXPECT_FALSE(LoadText(upper));
    EXPECT_EQ(manager.LastError.rfind("RTZManager::LoadRTZ: XML parser failed to accept rtz file '", 0), 0u);
    EXPECT_NE(manager.LastError.find("Reason: String expected: <route"), std::string::npos);
    // Parser messages may span lines; the text kept in LastError must fit on one.
    EXPECT_EQ(manager.LastError.find('\n'), std::string::npos);
    // A document that did not parse is not held, in contrast to the one below that parses and then
    // fails validation.
    EXPECT_FALSE(manager.Document);

    // Parses but fails the checks: the document stays held.
    std::string single = Document();
    // Cuts from the start of waypoint 2 up to </waypoints>, which leaves one waypoint where at
    // least two are needed.
    single.erase(single.find("<waypoint id=\"2\""), single.find("</waypoints>") - single.find("<waypoint id=\"2\""));
    EXPECT_FALSE(LoadText(single));
    EXPECT_EQ(manager.LastError, "RTZManager::ValidateRTZ: <waypoints> too few <waypoint> entries");
    EXPECT_TRUE(manager.Document);
    manager.ClearRTZ();
    EXPECT_FALSE(manager.Document);
    // With no document held the getter returns an empty string, so callers need not test for a
    // document first.
    EXPECT_EQ(manager.GetRouteName(), "");
}

TEST_F(RtzManagerTest, EncodingsReadTheSame)
{
    const std::string utf8 = Document();
    // The whole text is converted, declaration included, so these UTF-16 bytes still claim
    // encoding="UTF-8". The byte-order mark has to win over the declaration.
    const std::string le = xmlb::EncodeUtf16LEWithBom(utf8);
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, le}) {
        ASSERT_TRUE(LoadText(bytes)) << manager.LastError;
        EXPECT_EQ(manager.GetRouteName(), "12 \xC3\x86gir &amp; S\xC3\xB8n");
        // The prolog must begin at the declaration itself, with no byte-order mark left in front.
        EXPECT_EQ(manager.Document->GetProlog()->rfind("<?xml", 0), 0u);
    }
    // An older file: single-byte letters under a UTF-8 declaration, and entity forms.
    std::string old = Document();
    // 0xC6 is Æ in the single-byte Western code pages. In UTF-8 it would need a continuation byte
    // after it, and 'g' is none, so the bytes themselves contradict the declaration.
    old.replace(old.find("\xC3\x86gir"), 5, "\xC6gir &AElig;");
    old.replace(old.find("\xC3\xB8"), 2, "\xF8");
    ASSERT_TRUE(LoadText(old)) << manager.LastError;
    EXPECT_EQ(RTZManager::DecodeRTZText(manager.GetRouteName()), "12 \xC3\x86gir \xC3\x86 & S\xC3\xB8n");
}

TEST_F(RtzManagerTest, ValidationMessages)
{
    // `message` leaves out the "RTZManager::ValidateRTZ: " prefix, which the loop adds.
    struct Case {
        std::string text;
        std::string message;  // empty: passes
    };
    const std::string noDecl = Document("", "", "");
    // The rows pin limits from both sides. Radius 9.99 passes and 10 fails, so the upper limit is
    // exclusive; windDirection 359.9 passes and 360 fails likewise. Version 1.1 passes while 10.0
    // fails, so the major part is compared as a whole and not by its first digit. A 1 with 400
    // zeros is beyond the range of a double, about 1.8e308, and must still count as too large.
    // Where both <manual> and <calculated> hold a bad time, the <calculated> one is reported.
    const Case cases[] = {
        {Document(), ""},
        {noDecl, "XML declaration missing"},
        {Document("", "", "<?xml version='1.0'?>"), "XML declaration does not specify version=\"1.0\""},
        {Document("", "", "<?xml VERSION=\"1.0\"?>"), ""},
        {Document("", "", "<?xml version=\"1.0\"?>", "1.1"), ""},
        {Document("", "", "<?xml version=\"1.0\"?>", "1"), "<route> unrecognized version '1'"},
        {Document("", "", "<?xml version=\"1.0\"?>", "10.0"), "<route> unrecognized major version '10.0'"},
        {Document("", "", "<?xml version=\"1.0\"?>", ".1"), "<route> unrecognized major version '.1'"},
        {Document("radius=\"9.99\""), ""},
        {Document("radius=\"10\""), "<waypoint> id 2 invalid radius '10'"},
        // Values with more digits than a double holds read as what they are, not as 0.
        {Document("radius=\"1" + std::string(400, '0') + "\""),
         "<waypoint> id 2 invalid radius '1" + std::string(400, '0') + "'"},
        {Document("radius=\"-0." + std::string(400, '0') + "1\""), ""},
        {Document("revision=\"-1\""), "<waypoint> id 2 invalid revision '-1'"},
        {Document("", "<schedules><schedule id=\"1a\"/></schedules>"), "<schedule> 1 invalid id '1a'"},
        {Document("", "<schedules><schedule id=\"1\"><calculated><sheduleElement waypointId=\"1\" "
                      "windDirection=\"359.9\" etd=\"2015-06-01T12:00:00.5+01:00\" stay=\"00:23:59\"/>"
                      "</calculated></schedule></schedules>"),
         ""},
        {Document("", "<schedules><schedule id=\"1\"><manual><sheduleElement waypointId=\"1\" etd=\"2015-02-30T12:00:00Z\"/>"
                      "</manual><calculated><sheduleElement waypointId=\"2\" eta=\"x\"/></calculated></schedule>"
                      "</schedules>"),
         "<schedule> id 1 <calculated> sheduleElement id 2 invalid eta 'x'"},
        {Document("", "<schedules><schedule id=\"1\"><calculated><sheduleElement waypointId=\"1\" windDirection=\"360\"/>"
                      "</calculated></schedule></schedules>"),
         "<schedule> id 1 <calculated> sheduleElement id 1 invalid windDirection '360'"},
    };
    for (const Case& c : cases) {
        const bool ok = LoadText(c.text);
        // The text is printed on a mismatch because the rows carry no names.
        EXPECT_EQ(ok, c.message.empty()) << c.text << "\n" << manager.LastError;
        if (!c.message.empty()) {
            EXPECT_EQ(manager.LastError, "RTZManager::ValidateRTZ: " + c.message);
        }
    }
    std::string duplicate = Document();
    duplicate.replace(duplicate.find("id=\"2\""), 6, "id=\"1\"");
    EXPECT_FALSE(LoadText(duplicate));
    // The 2 is the waypoint's position, since the id itself is what clashes.
    EXPECT_EQ(manager.LastError, "RTZManager::ValidateRTZ: <waypoint> 2 id '1' used by an earlier waypoint");
}

TEST_F(RtzManagerTest, WaypointLookupAndTextEscaping)
{
    std::string doc = Document();
    // Ids are compared as text, not as numbers: "07" is found and "7" is not.
    doc.replace(doc.find("id=\"1\""), 6, "id=\"07\"");
    ASSERT_TRUE(LoadText(doc)) << manager.LastError;
    EXPECT_EQ(manager.GetWaypointIdIdx("2"), 2);
    EXPECT_EQ(manager.GetWaypointIdIdx("07"), 1);
    EXPECT_EQ(manager.GetWaypointIdIdx("7"), -1);
    EXPECT_EQ(manager.LastError, "RTZManager::GetWaypointIdIdx: Waypoint id '7' not in route");

    // Line breaks become character references because an XML parser may turn raw ones in an
    // attribute into spaces. The bytes of Æ pass through unchanged.
    EXPECT_EQ(RTZManager::EncodeRTZText("a<b & c\"\r\n\xC3\x86"), "a&lt;b &amp; c&quot;&#13;&#10;\xC3\x86");
    // &amp; is resolved before &lt;, so "&amp;lt;" goes through "&lt;" to "<". Letter names are
    // not looked up again after that step, so "&amp;AElig;" stops at "&AElig;".
    EXPECT_EQ(RTZManager::DecodeRTZText("&amp;lt;"), "<");
    EXPECT_EQ(RTZManager::DecodeRTZText("&amp;AElig;"), "&AElig;");
    EXPECT_EQ(RTZManager::DecodeRTZText("&aring;&#13;&#10;"), "\xC3\xA5\r\n");
}

TEST_F(RtzManagerTest, CleanTempDirRemovesEverythingButFollowsNoLink)
{
    const fs::path outside = home / "outside";
    home.write("outside/keep.txt", "keep");
    const fs::path temp = home / "t";
    home.write("t/a.txt", "a");
    home.write("t/sub/b.txt", "b");
    // A read-only file must not stop the removal.
    fs::permissions(temp / "a.txt", fs::perms::owner_read, fs::perm_options::replace);
    // The link points out of the folder being cleaned. Only the link itself may go; walking into
    // it would delete keep.txt.
    fs::create_directory_symlink(outside, temp / "link");
    ASSERT_TRUE(manager.CleanTempDir(temp)) << manager.LastError;
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(manager.CleanTempDir(temp));  // gone already
}

TEST_F(RtzManagerTest, FailedSaveLeavesTheOldFile)
{
    EXPECT_FALSE(manager.SaveRTZ(home / "x.rtz"));
    // A new fixture holds no document, and that is reported before the path is tried.
    EXPECT_EQ(manager.LastError, "RTZManager::SaveRTZ: No RTZ data loaded");
    ASSERT_TRUE(LoadText(Document()));
    EXPECT_FALSE(manager.SaveRTZ(home / "no/such/folder/x.rtz"));
    EXPECT_EQ(manager.LastError.rfind("RTZManager::SaveRTZ: Failed to save filename '", 0), 0u);
    // Root ignores permission bits, so the save below would succeed. The checks above have already
    // run by then.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    const fs::path locked = home / "locked";
    const fs::path old = home.write("locked/r.rtz", "old");
    // Without write permission on the folder, no file can be created or renamed in it, while r.rtz
    // itself can still be written. A save that overwrote r.rtz in place would succeed here and
    // fail the test.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    EXPECT_FALSE(manager.SaveRTZ(old));
    // Restored before the file is read back, and so that the temporary folder can be cleared.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(test::readFile(old), "old");
}

}  // namespace
}  // namespace korvan::routefiles
