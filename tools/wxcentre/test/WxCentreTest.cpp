/*
 * Checks WriteReply from the outside: a request text is parsed, answered into a zip in a temporary
 * folder, unpacked again, and then judged by its file names, its Response.xml and its GRIB
 * messages. The first test covers the two formats with the full set of fields, the second how each
 * mode changes status and content. Both start from the same request template and the catalogue of
 * the fixture. The service with its sockets and folders is not involved.
 */
#include <gtest/gtest.h>

#include <eccodes.h>

#include <QStringDecoder>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/win/Zip.h"
#include "tests/TestSupport.h"
#include "tools/wxcentre/CentreReplies.h"

namespace korvan::wxcentre {
namespace {

namespace fs = std::filesystem;

// "%1" is filled in with the format by QString::arg. Products 1 and 5 are the ones that come back
// as the GFS and WAM files; product 10 with object 13 is there to be left out of the reply. The
// text reaches the parser already decoded, so the UTF-16 in its declaration has no effect.
const char* kDataRequest2 = R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>
<DCAM_Requests><SentRequest Type="Weather" SendTime="2024-03-05T07:08:09Z" id="{A1B2C3D4-0000-1111-2222-333344445555}" Format="%1">
<Product Period="1" TimeStep="6" id="1"><Coverage East="10.0" North="60.0" South="50.0" West="0.0"/><Object id="1"/><Object id="2"/></Product>
<Product Period="1" TimeStep="12" id="5"><Coverage East="10.0" North="60.0" South="50.0" West="0.0"/><Object id="3"/></Product>
<Product Period="1" TimeStep="12" id="10"><Coverage East="180.0" North="80.0" South="-80.0" West="-180.0"/><Object id="13"/></Product>
</SentRequest></DCAM_Requests>)";

// Uses EXPECT because the ASSERT macros return without a value and so do not compile in a function
// that returns one. After a failure the test goes on with an empty catalogue.
Catalogue Fixture()
{
    std::string error;
    auto catalogue = LoadCatalogue(WXCENTRE_FIXTURE, error);
    EXPECT_TRUE(catalogue) << error;
    return catalogue.value_or(Catalogue{});
}

// Decodes by the byte order mark, or as UTF-8 without one, and returns UTF-8, so the tests can
// search for plain literals whatever encoding the reply was written in.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder decoder(QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8));
    return QString(decoder.decode(data)).toStdString();
}

// The short names and steps of every message of a GRIB file.
std::multiset<std::string> Messages(const fs::path& file)
{
    // A multiset, so that a message written twice makes the comparison fail, where a set would
    // hide it.
    std::multiset<std::string> found;
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return found;
    int rc = 0;
    // The loop ends on a null handle, which means the end of the file or a message that cannot be
    // read. Either way, what is missing shows up as a difference in the caller's comparison, as
    // does a file that does not open.
    while (codes_handle* h = codes_handle_new_from_file(nullptr, in, PRODUCT_GRIB, &rc)) {
        char name[32] = {};
        size_t length = sizeof name;
        codes_get_string(h, "shortName", name, &length);
        long step = 0;
        codes_get_long(h, "step", &step);
        // The 6 hour field of "10u" is recorded as "10u@6".
        found.insert(std::string(name) + "@" + std::to_string(step));
        codes_handle_delete(h);
    }
    std::fclose(in);
    return found;
}

TEST(WxCentre, DataRepliesCarryTheStatusAndOneGribFilePerOfferedProduct)
{
    test::TempProgramFolder home;
    const Catalogue catalogue = Fixture();
    struct Case {
        const char* format;
        std::set<std::string> files;
    };
    // The prefix of the "grib" names is the request's SendTime with the characters a file name
    // cannot carry everywhere replaced. The "cm93v3" names have no time and come with an
    // additional Subscription.xml.
    const Case cases[] = {
        {"grib", {"2024-03-05_07-08-09_GFS.prognosis.grb", "2024-03-05_07-08-09_WAM.prognosis.grb", "Response.xml"}},
        {"cm93v3", {"GFS.grb2", "WAM.grb2", "Subscription.xml", "Response.xml"}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto request = ReadCentreRequest(QString(kDataRequest2).arg(c.format), error);
        ASSERT_TRUE(request) << error;
        const fs::path reply = home / (std::string(c.format) + ".zip");
        ASSERT_TRUE(WriteReply(*request, catalogue, CentreMode::Normal, 0, 1000, reply, error)) << error;
        const fs::path out = home / c.format;
        const win::ZipResult unpacked = win::SafeUnzip(reply, out, 64 << 20);
        ASSERT_TRUE(unpacked) << unpacked.error;
        // Compared as whole sets, so a file too many fails as well as one too few, while the order
        // inside the zip does not matter.
        EXPECT_EQ(std::set<std::string>(unpacked.files.begin(), unpacked.files.end()), c.files) << c.format;
        const std::string status = ReadText(out / "Response.xml");
        EXPECT_NE(status.find(R"(id="{A1B2C3D4-0000-1111-2222-333344445555}")"), std::string::npos) << status;
        EXPECT_NE(status.find(R"(Percentage="100")"), std::string::npos);
        // The forecast is expected to start at 06:00, not at the send time of 07:08:09.
        EXPECT_NE(status.find(R"(StartDate="2024-03-05T06:00:00Z")"), std::string::npos);
        // The std::string makes this a comparison of text; two const char* would be compared by
        // address.
        const fs::path gfs = out / (c.format == std::string("grib") ? "2024-03-05_07-08-09_GFS.prognosis.grb" : "GFS.grb2");
        // Object 1 gives two wind names and object 2 the pressure. With a period of one day in 6
        // hour steps that makes 3 names at 5 steps, 15 messages in all.
        EXPECT_EQ(Messages(gfs), (std::multiset<std::string>{"10u@0", "10v@0", "prmsl@0", "10u@6", "10v@6", "prmsl@6",
                                                             "10u@12", "10v@12", "prmsl@12", "10u@18", "10v@18",
                                                             "prmsl@18", "10u@24", "10v@24", "prmsl@24"}));
    }
}

TEST(WxCentre, ModesShapeTheAnswers)
{
    test::TempProgramFolder home;
    const Catalogue catalogue = Fixture();
    std::string error;
    const auto request = ReadCentreRequest(QString(kDataRequest2).arg("grib"), error);
    ASSERT_TRUE(request);
    // `exchange` counts from 0, and `files` tells whether forecast data is expected beside the
    // status.
    struct Case {
        CentreMode mode;
        int exchange;
        const char* expected;
        bool files;
    };
    // In steps mode the replies climb by 25 percent, from 25 at exchange 0 to 100 at exchange 3,
    // and only that last one carries data. The error reply has none, while the one with the wrong
    // id is otherwise complete.
    const Case cases[] = {
        {CentreMode::Steps, 0, R"(Percentage="25")", false},
        {CentreMode::Steps, 2, R"(Percentage="75")", false},
        {CentreMode::Steps, 3, R"(Percentage="100")", true},
        {CentreMode::Error, 0, R"(Error="The requested area lies outside the subscription.")", false},
        {CentreMode::WrongId, 0, R"(Percentage="100")", true},
    };
    for (const Case& c : cases) {
        const fs::path reply = home / "reply.zip";
        ASSERT_TRUE(WriteReply(*request, catalogue, c.mode, c.exchange, 1000, reply, error)) << error;
        // The zip path is used again by every case, but each unpacks into its own folder named
        // after mode and exchange, so the Response.xml read below belongs to this case.
        const fs::path out = home / ("out" + std::to_string(static_cast<int>(c.mode)) + std::to_string(c.exchange));
        const auto unpacked = win::SafeUnzip(reply, out, 64 << 20);
        ASSERT_TRUE(unpacked);
        const std::string status = ReadText(out / "Response.xml");
        EXPECT_NE(status.find(c.expected), std::string::npos) << status;
        // Response.xml is in every reply, so more than one file means that data came with it.
        EXPECT_EQ(unpacked.files.size() > 1, c.files);
        // Comparing two truth values checks both directions: the request's id must be absent in
        // WrongId mode and present in all the others.
        EXPECT_EQ(status.find("{A1B2C3D4-0000-1111-2222-333344445555}") == std::string::npos, c.mode == CentreMode::WrongId);
    }
}

}  // namespace
}  // namespace korvan::wxcentre
