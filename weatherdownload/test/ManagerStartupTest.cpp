// Start-up and exit of the manager, its result texts, and the info list it loads.

#include <gtest/gtest.h>

#include "weatherdownload/test/ManagerTestSupport.h"

namespace korvan::weatherdownload::test {
namespace {

// Checks how the manager starts and exits, how result codes become texts, and how the info list is
// read from disk. Init loads the configuration, the subscription and the info files, and takes up
// a request that an earlier Close stored; Close stores a pending request and empties the list.
// Files that a start is meant to find are therefore written before Init. When Init cannot create
// the control, the operations tried afterwards answer that the manager is not ready.
TEST(WeatherDLManager, ResultTextsAndResponseFileCleaning)
{
    // Codes are padded to at least six hexadecimal digits, so 0xaa becomes 0000aa, while an
    // eight-digit code is shown in full.
    EXPECT_EQ(ComErrorText(kBusy), "The requested resource is in use (HR=0x0000aa)");
    EXPECT_EQ(ComErrorText(win::E_FAIL), "Unspecified error (HR=0x80004005)");
    EXPECT_EQ(ComErrorText(0x1234), "Unidentified error (HR=0x001234)");
    // A description set beforehand replaces the standard text of the code; the code itself is
    // still appended.
    win::SetErrorInfo("The data centre did not answer");
    EXPECT_EQ(ComErrorText(win::E_FAIL), "The data centre did not answer (HR=0x80004005)");

    TempProgramFolder home;
    // Only names that end in .products.xml or .subscription.xml go. The match is case-sensitive,
    // so d.Products.xml stays, and so does a name with .bak behind the suffix.
    for (const char* name : {"a.products.xml", "b.subscription.xml", "c.xml", "d.Products.xml", "e.products.xml.bak"})
        home.write(std::string("Subscription/") + name, "x");
    DeleteResponseXmlFiles((home / "Subscription").string());
    EXPECT_EQ(FileNames(home / "Subscription"), (std::vector<std::string>{"c.xml", "d.Products.xml", "e.products.xml.bak"}));
}

TEST(WeatherDLManager, InitNeedsTheSystemIdentityAndTakesTheControlsDefaultConfigurationWithoutWritingIt)
{
    {
        Program p(510);
        RegisterEngine(p.home, 510, "");
        EXPECT_EQ(p.manager->Init(), win::E_FAIL);
        EXPECT_EQ(p.manager->LastError, "C-Map System ID could not be located!");
        // A failed start must leave no half-built state: there is no control and the manager does
        // not count as initialised.
        EXPECT_FALSE(p.manager->Control);
        EXPECT_FALSE(p.manager->Initialised);
    }
    Program p(510);
    ASSERT_EQ(p.manager->Init(), 0) << p.manager->LastError;
    EXPECT_TRUE(p.manager->Config.ConfigLoaded);
    EXPECT_EQ(p.manager->Config.HttpHost, "http://localhost/datacenterx/DataCenter.asmx");
    EXPECT_FALSE(fs::exists(p.home / "Weather/DCAM/configuration.xml"));
    EXPECT_TRUE(p.manager->Subscription.Loaded);
    EXPECT_EQ(p.manager->WeatherFolder, (p.home / "Weather").string());
    // A marker text that shows the second Init returns before it touches anything.
    p.manager->LastError = "kept";
    EXPECT_EQ(p.manager->Init(), 0);  // a second Init does nothing
    EXPECT_EQ(p.manager->LastError, "kept");
}

TEST(WeatherDLManager, APendingRequestIsStoredAtExitAndTakenUpAtTheNextStart)
{
    for (int32_t version : {402, 510}) {
        Program p(version);
        p.Start();
        ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0);
        // Copied before Close, to be compared with what the next manager reads back from disk.
        const std::string id = p.manager->DataRequest.Id;
        p.manager->Close();
        p.manager->Close();  // does nothing
        EXPECT_TRUE(fs::exists(p.home / "Weather/DCAM/Stored_Req.xml"));
        EXPECT_FALSE(p.manager->Initialised);

        // A second manager on the same program folder plays the next start; the first program
        // stays alive to keep that folder, the window and the overlay.
        WeatherDLManager next;
        next.Connect({&p.window, &p.overlay});
        ASSERT_EQ(next.Init(), 0) << next.LastError;
        EXPECT_TRUE(next.RequestPending);
        EXPECT_FALSE(next.SubRequestPending);
        EXPECT_EQ(next.DataRequest.Id, id);
        // The response is filled from the stored request too, so the reply that arrives later is
        // recognised by its id.
        EXPECT_EQ(next.DataResponse.Id, id);
        EXPECT_EQ(next.DataResponse.Products, next.DataRequest.Products);
        // The stored file is used up by the start, so the same request is not taken up again
        // later.
        EXPECT_FALSE(fs::exists(p.home / "Weather/DCAM/Stored_Req.xml"));
        // The control took its request up too: the reply completes it.
        EXPECT_EQ(next.ContinueRequest(p.Reply().string()), 0) << next.LastError;
        EXPECT_FALSE(next.RequestPending);
        EXPECT_EQ(next.LatestDownloads.size(), 1u);
    }
}

TEST(WeatherDLManager, APendingRequestThatCannotBeStoredAtExitIsLogged)
{
    Program p(510);
    p.Start();
    ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0);
    fs::create_directories(p.home / "Weather/DCAM/Stored_Req.xml");  // a folder where the file goes
    ::testing::internal::CaptureStderr();
    p.manager->Close();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("<WeatherDLManager::Close> the pending data request could not be stored"), std::string::npos) << log;
    // Failing to store the request does not stop the exit; it is only logged.
    EXPECT_FALSE(p.manager->Initialised);
}

TEST(WeatherDLManager, OfTwoStoredRequestsOnlyTheSubscriptionIsRestored)
{
    Program p(510);
    WeatherSubRequest sub;
    WeatherRequest data = Program::WindRequest();
    // Init has not run yet, so the folder must be made by hand before the two requests can be
    // saved into it.
    fs::create_directories(p.home / "Weather/DCAM");
    ASSERT_TRUE(sub.SaveToFile(p.home / "Weather/DCAM/Stored_SubReq.xml"));
    ASSERT_TRUE(data.SaveToFile(p.home / "Weather/DCAM/Stored_Req.xml"));
    ASSERT_EQ(p.manager->Init(), 0);
    EXPECT_TRUE(p.manager->SubRequestPending);
    // This flag is raised for a subscription request as well, so SubRequestPending is what tells
    // the two kinds apart.
    EXPECT_TRUE(p.manager->RequestPending);
    EXPECT_EQ(p.manager->SubRequest.Id, sub.Id);
    EXPECT_FALSE(fs::exists(p.home / "Weather/DCAM/Stored_SubReq.xml"));
    EXPECT_TRUE(fs::exists(p.home / "Weather/DCAM/Stored_Req.xml"));
}

TEST(WeatherDLManager, TheInfoListHoldsEveryReadableInfoFileNewestFirst)
{
    Program p(510);
    // Writes an info file only and leaves the list alone; the entries checked below come from Init
    // reading the folder.
    const auto info = [&](const std::string& name, double sent) {
        WeatherFileInfo i;
        i.FileName = "/gone/" + name;  // data that no longer exist are listed all the same
        i.SendTime = sent;
        fs::create_directories(p.home / "Weather/winfo");
        EXPECT_TRUE(SaveInfoFile(i, p.home / "Weather/winfo" / (name + ".winfo")));
    };
    info("a", Date(2024, 5, 10));
    info("b", Date(2024, 5, 12));
    info("c", Date(2024, 5, 11));
    info("twin", Date(2024, 5, 9));
    // The same content under a second file name is listed twice; entries are not merged.
    p.home.write("Weather/winfo/twin2.winfo", readFile(p.home / "Weather/winfo/twin.winfo"));
    p.home.write("Weather/winfo/empty.winfo", "");
    // An empty file, one without the needed content and a folder with the right ending are passed
    // over without failing Init, and the broken file stays on disk.
    p.home.write("Weather/winfo/broken.winfo", "<Weather_File_Info FileName=\"x\"/>");
    fs::create_directories(p.home / "Weather/winfo/folder.winfo");
    ASSERT_EQ(p.manager->Init(), 0);
    std::vector<std::string> names;
    for (const WeatherFileInfo& i : p.manager->InfoList) names.push_back(LastPathComponent(i.FileName));
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a", "twin", "twin"}));
    EXPECT_TRUE(fs::exists(p.home / "Weather/winfo/broken.winfo"));
    p.manager->Close();
    EXPECT_TRUE(p.manager->InfoList.empty());

    Program none(510);
    ASSERT_EQ(none.manager->Init(), 0);
    EXPECT_TRUE(none.manager->InfoList.empty());
}

TEST(WeatherDLManager, WithTheControlSwitchedOffEveryOperationAnswersNotReady)
{
    Program p(510);
    // Written before Init, which then fails because the control's class is not registered.
    p.home.write("Platform.ini", "[Outside]\ndcam=off\n");
    EXPECT_EQ(p.manager->Init(), win::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(p.manager->LastError, "Class not registered (HR=0x80040154)");
    bool poll = true;
    int32_t deleted = 5;
    const uint32_t index = 0;
    const double limit = 14.0;
    WeatherDLManager& m = *p.manager;
    // The braces run all the calls from left to right before the first result is compared, so
    // LastError below is read after the whole series.
    for (HRESULT hr : {m.SetConfig(), m.RequestSubscription(), m.RequestData(Program::WindRequest()), m.ContinueRequest(),
                       m.ContinueRequest("x"), m.CancelRequest(), m.TimerMethod(poll), m.DeleteWeatherFile(index),
                       m.DeleteOldWeatherFiles(limit, deleted), m.CreateInfoFromRequest42(), m.CreateInfoFromRequest45(),
                       m.CreateInfoFromRequest50()})
        EXPECT_EQ(hr, kNotReady);
    EXPECT_EQ(m.LastError, "The device is not ready (HR=0x000015)");
    // The marker 5 survives, so the refused deletion by age did not touch the caller's count.
    EXPECT_EQ(deleted, 5);
    // Close must also cope with a manager whose Init failed.
    m.Close();
}

}  // namespace
}  // namespace korvan::weatherdownload::test
