// Polling a pending request to completion and describing what arrived by info files.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <future>

#include "tests/RawZip.h"
#include "weatherdownload/test/ManagerTestSupport.h"

namespace korvan::weatherdownload::test {
namespace {

using wxcentre::CentreMode;

// Takes a request from the imported reply archive to a described download, and tests the
// describing step on its own as well. The polling tests make a request, then use Import, which
// hands the archive to the control, sets pollAgain to true so that a false seen afterwards comes
// from the poll, and polls until the bookkeeping is through. The InfoCreation tests skip the
// transfer: Prepare and Products fill the subscription, request and response by hand, data files
// are laid out, and the step for one engine generation is called directly. Both ways end in
// LatestDownloads, the info list and info files on disk.
HRESULT Import(Program& p, const fs::path& reply, bool& pollAgain)
{
    EXPECT_EQ(p.manager->Control->ImportResponseFile(dcam::ToBStr(reply.string())), 0);
    pollAgain = true;
    return PollThroughTheBookkeeping(*p.manager, pollAgain);
}

TEST(TimerMethod, AStatusOfAnotherRequestIsPassedOverAndNothingIsFetched)
{
    Program p(510);
    p.Start();
    ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0);
    bool pollAgain = false;
    EXPECT_EQ(Import(p, p.Reply(CentreMode::WrongId), pollAgain), kNothingToDo);
    EXPECT_TRUE(pollAgain);
    // The foreign status is still recorded, with its own id and 100 percent. Completion alone
    // therefore must not start a fetch; the id has to match the request as well.
    EXPECT_NE(p.manager->DataResponse.Id, p.manager->DataRequest.Id);
    EXPECT_EQ(p.manager->DataResponse.Percentage, 100);
    EXPECT_TRUE(p.Files("Weather/WeatherGeoDBs").empty());
    EXPECT_TRUE(p.manager->LatestDownloads.empty());
}

TEST(TimerMethod, ASubscriptionInStepsIsFetchedIntoTheSubscriptionFolderWhenComplete)
{
    for (int32_t version : {402, 510}) {
        Program p(version, false);
        p.Start();
        ASSERT_EQ(p.manager->RequestSubscription(), 0);
        bool pollAgain = false;
        // Step 2 reports 75 percent: the poll succeeds, asks to be called again and leaves the
        // subscription file unwritten.
        EXPECT_EQ(Import(p, p.Reply(CentreMode::Steps, 2), pollAgain), 0);
        EXPECT_TRUE(pollAgain);
        EXPECT_EQ(p.manager->SubRequest.Percentage, 75);
        EXPECT_FALSE(fs::exists(p.home / "Weather/Subscription/Subscription.xml"));
        // The same request gets a second reply, now at 100 percent, which ends the polling and
        // brings the file.
        EXPECT_EQ(Import(p, p.Reply(CentreMode::Steps, 3), pollAgain), 0) << p.manager->LastError;
        EXPECT_FALSE(pollAgain);
        EXPECT_EQ(p.manager->SubRequest.Percentage, 100);
        EXPECT_EQ(readFile(p.home / "Weather/Subscription/Subscription.xml"), readFile(WXCENTRE_FIXTURE));
        EXPECT_TRUE(p.manager->Subscription.LoadFromFile(p.home / "Weather/Subscription/Subscription.xml"));
    }
}

TEST(TimerMethod, CompletedDownloadsLandWhereTheirEngineGenerationKeepsThem)
{
    // One version for each storage layout: 402 is below 405, 450 lies between 405 and 499, and 510
    // is from 500 on.
    struct Case {
        int32_t version;
        std::string where;  // below the weather folder
    };
    for (const Case& c : {Case{402, ""}, Case{450, ""}, Case{510, "WeatherGeoDBs/"}}) {
        SCOPED_TRACE(c.version);
        Program p(c.version);
        // Placed before the start to show whether old response files are cleared from the
        // subscription folder; only version 402 does so here.
        p.home.write("Weather/Subscription/old.products.xml", "x");
        // The trailing XML comment keeps the document readable but makes it differ from the
        // fixture, so a plain text comparison tells a kept subscription from a replaced one.
        const std::string stale = readFile(WXCENTRE_FIXTURE) + "<!-- the subscription before this download -->";
        p.home.write("Weather/Subscription/Subscription.xml", stale);
        p.Start();
        ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0);
        bool pollAgain = true;
        ASSERT_EQ(Import(p, p.Reply(), pollAgain), 0) << p.manager->LastError;
        EXPECT_FALSE(pollAgain);
        ASSERT_EQ(p.manager->LatestDownloads.size(), 1u);
        const WeatherFileInfo& info = p.manager->LatestDownloads[0];
        EXPECT_EQ(info.Name, "GFS");
        EXPECT_EQ(info.Objects.size(), 2u);
        // The send time comes from the request that was made, so the forecast is dated by the
        // asking and not by the arrival.
        EXPECT_DOUBLE_EQ(info.SendTime, p.manager->DataRequest.SendTime);
        EXPECT_GT(info.StartDate, 0);
        EXPECT_EQ(p.manager->InfoList.size(), 1u);
        EXPECT_TRUE(fs::exists(info.FileName)) << info.FileName;
        // The second argument says whether the data is a folder, which is so from version 500 on;
        // the info file name is derived accordingly.
        EXPECT_EQ(p.Files("Weather/winfo"), std::vector<std::string>{InfoFileName(info.FileName, c.version >= 500)});
        if (c.version >= 500) {
            // From 500 on the download gets a folder named after the request id, and the info
            // entry points at that folder, not at the file inside.
            const fs::path folder = p.home / "Weather/WeatherGeoDBs" / p.manager->DataRequest.Id;
            EXPECT_EQ(info.FileName, folder.string());
            EXPECT_EQ(FileNames(folder), std::vector<std::string>{"GFS.grb2"});  // its subscription moved on
        } else {
            EXPECT_TRUE(info.FileName.ends_with("_GFS.prognosis.grb"));
            EXPECT_EQ(fs::path(info.FileName).parent_path(), p.home / "Weather");
        }
        // Below 405 the subscription that came with the data is fetched too; from 500 on it
        // replaces the current one; between them it stays as it was.
        const std::string subscription = readFile(p.home / "Weather/Subscription/Subscription.xml");
        // Holds in both directions: the old text must survive at 450 and must be gone at 402 and
        // 510.
        EXPECT_EQ(subscription == stale, c.version == 450);
        EXPECT_EQ(fs::exists(p.home / "Weather/Subscription/old.products.xml"), c.version != 402);
    }
}

TEST(TimerMethod, AnUnreadableStatusDropsTheResponse)
{
    Program p(510);
    p.Start();
    ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0);
    // The archive itself is sound and the XML well formed; only the root element is not that of a
    // status, so the failure comes from reading the status.
    ASSERT_TRUE(korvan::test::MakeRawZip(p.home / "bad.zip", {{"Response.xml", "<NotAStatus/>"}}));
    bool pollAgain = true;
    EXPECT_EQ(Import(p, p.home / "bad.zip", pollAgain), win::E_FAIL);
    EXPECT_FALSE(pollAgain);
    EXPECT_EQ(p.manager->LastError, "Error parsing respone peek.");
    dcam::BStr text;
    EXPECT_EQ(p.manager->Control->PeekResponse(text), win::E_UNEXPECTED);  // dropped
}

TEST(TimerMethod, DamagedStatusDocumentsAreRefusedAndNothingIsStored)
{
    Program p(510);
    p.Start();
    // In turn: cut off inside an attribute, an attribute given twice, no send time, raw bytes, and
    // a send time that is no date. The raw bytes need their explicit length of 8, since the string
    // would otherwise end at the first zero byte.
    const std::string damaged[] = {
        R"(<DCAM_Requests><SentRequest Type="Weather" SendTime="2024-03-05T07:08:09Z" id="{X}" Percentage="10)",
        R"(<DCAM_Requests><SentRequest Type="Weather" Type="Weather" SendTime="2024-03-05T07:08:09Z" id="{X}"/></DCAM_Requests>)",
        R"(<DCAM_Requests><SentRequest Type="Weather" id="{X}" Percentage="100"/></DCAM_Requests>)",
        std::string("\xFF\xFE<\0D\0\xC0\xDB", 8),
        R"(<DCAM_Requests><SentRequest Type="Weather" SendTime="x" id="{X}" Percentage="100"><Product Period="1"/></SentRequest></DCAM_Requests>)",
    };
    for (const std::string& status : damaged) {
        // Each round makes a new request, so one refused status must not keep the next request
        // from being accepted.
        ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0);
        // A data file travels with the damaged status, so the empty folders checked after the loop
        // show that nothing is unpacked once the status is refused.
        ASSERT_TRUE(korvan::test::MakeRawZip(p.home / "bad.zip", {{"Response.xml", status}, {"GFS.grb2", "GRIB"}}));
        bool pollAgain = true;
        EXPECT_EQ(Import(p, p.home / "bad.zip", pollAgain), win::E_FAIL) << status;
        EXPECT_EQ(p.manager->LastError, "Error parsing respone peek.");
        EXPECT_FALSE(pollAgain);
        p.manager->RequestPending = false;  // as the weather window does after a failed poll
    }
    EXPECT_TRUE(p.Files("Weather/WeatherGeoDBs").empty());
    EXPECT_TRUE(p.Files("Weather/winfo").empty());
}

TEST(TimerMethod, AnInfoFileThatCannotBeWrittenFailsThePollAndKeepsTheData)
{
    Program p(510);
    // A plain file with the folder's name makes it impossible to create the info folder, so the
    // download arrives but its info file cannot be written.
    p.home.write("Weather/winfo", "a file where the folder belongs");
    p.Start();
    ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0);
    bool pollAgain = true;
    EXPECT_EQ(Import(p, p.Reply(), pollAgain), win::E_FAIL);
    EXPECT_EQ(p.manager->LastError, "Error creating .winfo for downloaded weather files.");
    // A forecast without an info file is not announced, although its data stays in the folder of
    // the request.
    EXPECT_TRUE(p.manager->LatestDownloads.empty());
    EXPECT_EQ(p.Files("Weather/WeatherGeoDBs/" + p.manager->DataRequest.Id), std::vector<std::string>{"GFS.grb2"});
}

// The poll that finds the download complete leaves the disk to the bookkeeping queue: while
// the queue is busy, the transfer's files stay and no info file is written, and the poll after
// the queue has done them completes the download.
TEST(TimerMethod, TheCompletingPollLeavesTheRemovalsAndTheInfoFileToTheBookkeepingQueue)
{
    Program p(510);
    p.Start();
    ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0);
    const fs::path transfer = p.home / "Weather/DCAM/Transfer.ini";
    // The transfer files must be there beforehand, or finding them gone at the end would prove
    // nothing.
    ASSERT_TRUE(fs::exists(transfer));
    // Imports directly, not through the Import helper, because that one polls through the
    // bookkeeping and the states in between could not be seen.
    ASSERT_EQ(p.manager->Control->ImportResponseFile(dcam::ToBStr(p.Reply().string())), 0);
    std::promise<void> release;
    // Holds the queue until the promise is fulfilled, so work posted by the polls waits behind it.
    // The shared future can be copied, which lets the job itself be copied; a plain future could
    // only be moved.
    dcam::Bookkeeping().Post([held = release.get_future().share()] {
        held.wait();
        return std::string();
    });
    bool pollAgain = false;
    EXPECT_EQ(p.manager->TimerMethod(pollAgain), kNothingToDo);
    EXPECT_TRUE(pollAgain);
    EXPECT_TRUE(fs::exists(transfer)) << "removed on the polling thread";
    EXPECT_TRUE(fs::exists(p.home / "Weather/DCAM/Transfer.xml"));
    EXPECT_TRUE(p.Files("Weather/winfo").empty()) << "written on the polling thread";
    EXPECT_TRUE(p.manager->LatestDownloads.empty());
    // A second poll while the work is still waiting must neither complete the download nor report
    // a failure.
    EXPECT_EQ(p.manager->TimerMethod(pollAgain), kNothingToDo) << "still writing";
    EXPECT_TRUE(pollAgain);

    // The release has to come before Drain, which would otherwise wait for a job that cannot end.
    release.set_value();
    dcam::Bookkeeping().Drain();
    EXPECT_FALSE(fs::exists(transfer));
    EXPECT_FALSE(fs::exists(p.home / "Weather/DCAM/Transfer.xml"));
    // The info file is on disk at this point, but the download is announced only by the next poll.
    EXPECT_EQ(p.Files("Weather/winfo"), std::vector<std::string>{p.manager->DataRequest.Id + ".winfo"});
    EXPECT_EQ(p.manager->TimerMethod(pollAgain), 0) << p.manager->LastError;
    EXPECT_FALSE(pollAgain);
    ASSERT_EQ(p.manager->LatestDownloads.size(), 1u);
    EXPECT_EQ(p.manager->InfoList.size(), 1u);
}

// ---- info files of what arrived ----

class InfoCreation : public ::testing::Test {
protected:
    // Replaces the subscription loaded at the start with three known models of two parameters
    // each, so the results do not depend on the fixture. Products comes after this, because it
    // appends to the request that is cleared here.
    void Prepare(int32_t version)
    {
        program = std::make_unique<Program>(version);
        program->Start();
        WeatherDLManager& m = *program->manager;
        m.Subscription.Products.clear();
        for (const auto& [id, name] : {std::pair{1, "GFS"}, {2, "WAM"}, {3, "ICON"}}) {
            WeatherSub_Product product;
            product.id = id, product.Name = name, product.Description = std::string(name) + " model";
            product.Objects[1] = {"Wind", "w", 1, 1, 1};
            product.Objects[2] = {"Pressure", "p", 1, 1, 2};
            m.Subscription.Products[id] = product;
        }
        m.DataRequest.Clear();
        m.DataRequest.Id = "{4711}";
        m.DataResponse.SendTime = sent;
        m.DataResponse.StartDate = Date(2024, 3, 5, 6);
    }
    void Products(std::vector<int> ids)
    {
        // The parameters are asked for in the order 2, 9, 1. The subscription knows only 1 and 2,
        // so a product yields two objects, with Pressure (2) ahead of Wind (1).
        for (int id : ids) program->manager->DataRequest.Products.push_back({3, 6, id, 60, 50, 0, 10, {2, 9, 1}});
    }
    // A data file in the weather folder, written at `hour` o'clock.
    fs::path DataFile(const std::string& name, int hour = 10)
    {
        const fs::path file = program->home.write("Weather/" + name, "GRIB");
        // Converts a day count to the seconds that utime takes: day 25569 becomes second 0, and 10
        // o'clock adds 36000 seconds to the start of its day.
        const time_t when = static_cast<time_t>((Date(2024, 3, 5, hour) - 25569.0) * 86400.0);
        // Access and modification time are both set, so the order of the files by age does not
        // hang on how fast the test wrote them.
        const utimbuf times{when, when};
        ::utime(file.c_str(), &times);
        return file;
    }
    // Gives each new description as file name and model name joined by a colon, so one comparison
    // checks which file was matched to which product.
    std::vector<std::string> Described() const
    {
        std::vector<std::string> names;
        for (const auto& i : program->manager->LatestDownloads) names.push_back(LastPathComponent(i.FileName) + ":" + i.Name);
        std::sort(names.begin(), names.end());  // the folder is listed in no defined order
        return names;
    }

    // A description made, and its info files written.
    HRESULT Created(HRESULT described) { return described == 0 ? program->manager->AwaitInfoFiles() : described; }

    const double sent = Date(2024, 3, 5, 7, 8, 9);
    std::unique_ptr<Program> program;
};

TEST_F(InfoCreation, BelowVersion405FilesAreMatchedByModelAndTheirStamp)
{
    Prepare(402);
    // Model 2 is asked for twice, yet only one of its files passes the stamp check, and that file
    // is described once.
    Products({1, 2, 2});
    // The request was sent at 07:08:09. A stamp of 07:07:39 is still accepted and one of 07:06:09
    // is not, so the tolerance lies between 30 seconds and two minutes.
    DataFile("2024-03-05_07-07-39_GFS.prognosis.grb");    // 30 s before the request: this download
    DataFile("2024-03-05_07-06-09_WAM.prognosis.grb");    // two minutes before: an older one
    DataFile("2024-03-05_07-09-00_WAM.cyclones.xml");
    DataFile("no-date-in-the-name-GFS.prognosis.grb");    // no stamp: too early for a request with a send time
    DataFile("2024-03-05_07-09-00_XY.prognosis.grb.bak");  // the suffix in the middle; "XY" is no product
    DataFile("2024-03-05_07-09-00_.prognosis.grb");        // a base name of 20 characters
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest42()), 0);
    EXPECT_EQ(Described(), (std::vector<std::string>{"2024-03-05_07-07-39_GFS.prognosis.grb:GFS",
                                                     "2024-03-05_07-09-00_WAM.cyclones.xml:WAM"}));
    const auto& latest = program->manager->LatestDownloads;
    // The order of the list follows the folder listing, so the entry is picked by name and not by
    // position.
    const WeatherFileInfo& gfs = latest[0].Name == "GFS" ? latest[0] : latest[1];
    EXPECT_EQ(gfs.Objects.size(), 2u);  // parameter 9 is not in the subscription
    EXPECT_EQ(gfs.Objects[0].Name, "Pressure");
    EXPECT_EQ(gfs.Description, "GFS model");
    EXPECT_DOUBLE_EQ(gfs.SendTime, sent);
    // The info file name drops the whole ending .prognosis.grb, not just the last extension.
    EXPECT_TRUE(fs::exists(program->home / "Weather/winfo/2024-03-05_07-07-39_GFS.winfo"));
    // What is described is never described again.
    program->manager->LatestDownloads.clear();
    // The matching files are still in the folder, but both are already described, and a walk that
    // finds nothing new fails.
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest42()), win::E_FAIL);
    EXPECT_TRUE(program->manager->LatestDownloads.empty());
    // Without a send time every stamp passes, a missing one too.
    program->manager->DataResponse.SendTime = -1.0;
    // The XY file and the one with nothing after its stamp stay out even now, since they were
    // turned down for their names and not for their time.
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest42()), 0);
    EXPECT_EQ(Described(), (std::vector<std::string>{"2024-03-05_07-06-09_WAM.prognosis.grb:WAM",
                                                     "no-date-in-the-name-GFS.prognosis.grb:GFS"}));
}

TEST_F(InfoCreation, BetweenVersions405And499EachProductTakesTheNewestFileOfItsModel)
{
    Prepare(450);
    // Two products share model 2, so they must receive two different files of it.
    Products({2, 2, 1});
    DataFile("2024-03-05_07-00-00_WAM.prognosis.grb", 10);
    // Newest means the file time, not the stamp in the name: this file was written at 12 and wins
    // over the one stamped 09-00-00 but written at 11.
    DataFile("2024-03-05_08-00-00_WAM.prognosis.grb", 12);
    DataFile("2024-03-05_09-00-00_WAM.prognosis.grb", 11);
    DataFile("2024-03-05_09-00-00_GFS.prognosis.grb", 9);
    // Month 13 makes the stamp invalid. The file is the latest written of all, so it would be
    // taken for GFS if the stamp were not checked.
    DataFile("2024-13-05_09-00-00_GFS.prognosis.grb", 13);  // no date: ignored
    DataFile("2024-03-05_09-00-00_IC.prognosis.grb", 9);    // a two-character model
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest45()), 0);
    EXPECT_EQ(Described(), (std::vector<std::string>{"2024-03-05_08-00-00_WAM.prognosis.grb:WAM",
                                                     "2024-03-05_09-00-00_GFS.prognosis.grb:GFS",
                                                     "2024-03-05_09-00-00_WAM.prognosis.grb:WAM"}));
    // The newest went to the first of the two products of one model.
    EXPECT_EQ(LastPathComponent(program->manager->LatestDownloads[0].FileName), "2024-03-05_08-00-00_WAM.prognosis.grb");
    // The next download finds the older file that was passed over.
    program->manager->LatestDownloads.clear();
    // One of the three products finding a file is enough for success; the other two have nothing
    // left to take.
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest45()), 0);
    EXPECT_EQ(Described(), std::vector<std::string>{"2024-03-05_07-00-00_WAM.prognosis.grb:WAM"});
    // A marker text: a walk that finds nothing reports failure by its result only and leaves
    // LastError as it was.
    program->manager->LastError = "before";
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest45()), win::E_FAIL);
    EXPECT_EQ(program->manager->LastError, "before");
}

// An info file that cannot be written ends the walk; what was described before stays, with the
// failure told beside it.
TEST_F(InfoCreation, BetweenVersions405And499AFailedInfoFileKeepsTheInfosBeforeIt)
{
    Prepare(450);
    Products({1, 2, 3});
    DataFile("2024-03-05_09-00-00_GFS.prognosis.grb", 9);
    DataFile("2024-03-05_09-00-00_WAM.prognosis.grb", 10);
    DataFile("2024-03-05_09-00-00_ICON.prognosis.grb", 11);
    // A folder with the name of the info file blocks the writing for WAM, the second of the three
    // products.
    fs::create_directories(program->home / "Weather/winfo/2024-03-05_09-00-00_WAM.winfo");
    // The result is still 0 because GFS was described, so the failure shows only in LastError.
    // ICON has a file too but comes after the failure and is not reached.
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest45()), 0);
    EXPECT_EQ(program->manager->LastError, "Failed to generate .winfo file xml data for downloaded model.");
    EXPECT_EQ(Described(), std::vector<std::string>{"2024-03-05_09-00-00_GFS.prognosis.grb:GFS"});
}

TEST_F(InfoCreation, FromVersion500TheRequestsFolderIsOneForecastOfAllItsProducts)
{
    Prepare(510);
    // Product 7 is not in the subscription and is left out, which leaves GFS and ICON.
    Products({1, 7, 3});
    program->manager->LastError = "before";
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest50()), win::E_FAIL);  // no folder yet
    EXPECT_EQ(program->manager->LastError, "before");
    // The folder must carry the request id set in Prepare, since that is how the download is
    // found.
    program->home.write("Weather/WeatherGeoDBs/{4711}/GFS.grb2", "GRIB");
    ASSERT_EQ(Created(program->manager->CreateInfoFromRequest50()), 0);
    ASSERT_EQ(program->manager->LatestDownloads.size(), 1u);
    const WeatherFileInfo& info = program->manager->LatestDownloads[0];
    EXPECT_EQ(info.Name, "GFS, ICON");
    // The names of the products are joined, but the description is that of the first one alone.
    EXPECT_EQ(info.Description, "GFS model");
    // Two known parameters for each of the two known products make four objects.
    EXPECT_EQ(info.Objects.size(), 4u);
    EXPECT_EQ(info.FileName, (program->home / "Weather/WeatherGeoDBs/{4711}").string());
    EXPECT_TRUE(fs::exists(program->home / "Weather/winfo/{4711}.winfo"));
}

TEST_F(InfoCreation, AMissingWeatherFolderGivesNoInfoAndNoMessage)
{
    Prepare(402);
    Products({1});
    // Removed only after Prepare, because starting the program needs its folders first.
    fs::remove_all(program->home / "Weather");
    program->manager->LastError = "before";
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest42()), win::E_FAIL);
    EXPECT_EQ(Created(program->manager->CreateInfoFromRequest45()), win::E_FAIL);
    EXPECT_EQ(program->manager->LastError, "before");
}

TEST_F(InfoCreation, TheInfoListStaysNewestFirst)
{
    Prepare(510);
    Products({1});
    WeatherFileInfo newer, older;
    newer.SendTime = sent + 1, older.SendTime = sent - 1;
    // The two entries lie one day either side of the new forecast. It has to be inserted between
    // them; adding it at either end would give a different order.
    program->manager->InfoList = {newer, older};
    program->home.write("Weather/WeatherGeoDBs/{4711}/GFS.grb2", "GRIB");
    ASSERT_EQ(Created(program->manager->CreateInfoFromRequest50()), 0);
    std::vector<double> order;
    for (const auto& i : program->manager->InfoList) order.push_back(i.SendTime);
    EXPECT_EQ(order, (std::vector<double>{sent + 1, sent, sent - 1}));
}

}  // namespace
}  // namespace korvan::weatherdownload::test
