// The manager against the stand-in data centre running as a program of its own: over the web
// service, through the folder pair, and by request and reply files.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "weatherdownload/test/ManagerTestSupport.h"

namespace korvan::weatherdownload::test {
namespace {

// wxcentre serving until the object goes, its temporary files in the test's program folder.
class Centre {
public:
    // Waits up to 20 seconds for the program's first output line and takes the number after its
    // last colon as the port. If no line comes, the text is empty, the port is 0 and the
    // expectation fails.
    Centre(const Program& program, QStringList arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        fs::create_directories(program.home / "tmp");
        environment.insert("TMPDIR", QString::fromStdString((program.home / "tmp").string()));
        process.setProcessEnvironment(environment);
        // Error output goes straight to the test's own, so the line read below can only come from
        // standard output.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(WXCENTRE_PROGRAM, QStringList{"serve"} + arguments);
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < 20000) process.waitForReadyRead(1000);
        const QByteArray line = process.readLine().trimmed();
        port = line.mid(line.lastIndexOf(':') + 1).toInt();
        EXPECT_GT(port, 0) << line.toStdString();
    }
    // Tests declare the centre after their Program, so it is destroyed first: the process has been
    // killed and waited for before the program folder goes.
    ~Centre()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/datacenterx/DataCenter.asmx"; }

    QProcess process;
    int port = 0;
};

// Polls as the weather window's timer does, until the poll wants no further one; the window
// then clears both flags.
HRESULT PollToTheEnd(WeatherDLManager& m)
{
    // Returns the result of the last poll. The flags are cleared even after a timeout, so a
    // following request does not start with old ones set.
    QElapsedTimer clock;
    clock.start();
    bool again = true;
    HRESULT hr = 0;
    while (again && clock.elapsed() < 30000) {
        // The polls run on this thread, so Qt's pending events, network replies among them, need a
        // chance to be delivered between two polls.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
        // The flag is set afresh for each poll, which clears it when no further one is wanted.
        again = true;
        hr = m.TimerMethod(again);
    }
    EXPECT_FALSE(again) << "still polling after 30 s";
    m.RequestPending = m.SubRequestPending = false;
    return hr;
}

// grib_ls's listing of a file.
std::string GribListing(const fs::path& file)
{
    // A failure is returned as text instead of a listing, so the caller's search does not find its
    // words and, where the listing is streamed, shows the reason.
    QProcess grib;
    grib.start("grib_ls", {QString::fromStdString(file.string())});
    if (!grib.waitForFinished(30000) || grib.exitCode() != 0) return "grib_ls failed: " + grib.readAllStandardError().toStdString();
    return grib.readAllStandardOutput().toStdString();
}

void UseWebService(Program& p, const Centre& centre)
{
    ASSERT_EQ(p.manager->Init(), 0) << p.manager->LastError;
    p.manager->Config.ProtocolType = 1;
    // The port is known only once the centre runs, so the address is filled in here and then put
    // in force through SetConfig.
    p.manager->Config.HttpHost = centre.Url();
    p.manager->Config.HttpCheckReplyInterval = 0;
    ASSERT_EQ(p.manager->SetConfig(), 0) << p.manager->LastError;
}

// Follows one installation through its whole course: no subscription yet, subscription fetched,
// two forecasts received, and both removed again, one by its index and one by its age.
TEST(EndToEnd, OverTheWebServiceASubscriptionAndForecastsArriveAndAreDeleted)
{
    Program p(510, false);
    Centre centre(p, {"--port", "0"});
    UseWebService(p, centre);
    WeatherDLManager& m = *p.manager;
    EXPECT_FALSE(m.Subscription.Loaded);
    ASSERT_EQ(m.RequestSubscription(), 0) << m.LastError;
    EXPECT_EQ(PollToTheEnd(m), 0) << m.LastError;
    // Loaded again from disk, so the product IDs checked next are those in the stored file.
    ASSERT_TRUE(m.Subscription.LoadFromFile(p.home / "Weather/Subscription/Subscription.xml"));
    EXPECT_EQ(m.Subscription.ProductIds, (std::vector<int>{1, 5}));

    ASSERT_EQ(m.RequestData(Program::WindRequest()), 0) << m.LastError;
    EXPECT_EQ(PollToTheEnd(m), 0) << m.LastError;
    ASSERT_EQ(m.LatestDownloads.size(), 1u);
    // Under engine 510 a download is a folder with the GRIB file inside; in the tests with 402 and
    // 450, FileName is the GRIB file itself.
    const fs::path folder = m.LatestDownloads[0].FileName;
    EXPECT_EQ(folder.parent_path(), p.home / "Weather/WeatherGeoDBs");
    const std::string listing = GribListing(folder / "GFS.grb2");
    EXPECT_NE(listing.find("15 of 15 messages"), std::string::npos) << listing;
    EXPECT_NE(listing.find("prmsl"), std::string::npos);
    // The info file carries the name of the download folder with .winfo added.
    EXPECT_TRUE(fs::exists(p.home / "Weather/winfo" / (folder.filename().string() + ".winfo")));

    ASSERT_EQ(m.RequestData(Program::WindRequest(5, {3})), 0) << m.LastError;
    EXPECT_EQ(PollToTheEnd(m), 0) << m.LastError;
    ASSERT_EQ(m.InfoList.size(), 2u);
    // Index into InfoList, whose two entries are the forecasts just received; one remains after
    // this deletion.
    const uint32_t newest = 0;
    EXPECT_EQ(m.DeleteWeatherFile(newest), 0) << m.LastError;
    // Fifteen days ahead of the real time, which is read before the clock is replaced. The
    // remaining forecast is then about 15 days old and beyond the limit of 14.
    StoppedClock clock(UtcNow() + 15);
    int32_t deleted = 0;
    const double limit = 14.0;
    EXPECT_EQ(m.DeleteOldWeatherFiles(limit, deleted), 0) << m.LastError;
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(m.InfoList.empty());
    // Deleting has to remove the data as well as the info files, not just the list entries.
    EXPECT_TRUE(p.Files("Weather/WeatherGeoDBs").empty());
    EXPECT_TRUE(p.Files("Weather/winfo").empty());
}

TEST(EndToEnd, TwoForecastsAskedForWithinOneSecondAreKeptApart)
{
    Program p(402);  // the centre names each forecast after its request's send time
    Centre centre(p, {"--port", "0"});
    // Written before UseWebService calls Init, so the setting is in place when the manager starts.
    p.home.write("Platform.ini", "[Outside]\ndcam_host=127.0.0.1:" + std::to_string(centre.port) + "\n");
    UseWebService(p, centre);
    WeatherDLManager& m = *p.manager;
    // With the clock standing still, both requests carry the same send time, so names built from
    // it alone would collide.
    StoppedClock clock(Date(2026, 12, 20, 13, 13, 21));
    std::vector<std::string> files;
    for (int request = 0; request < 2; ++request) {
        ASSERT_EQ(m.RequestData(Program::WindRequest()), 0) << m.LastError;
        EXPECT_EQ(PollToTheEnd(m), 0) << m.LastError;
        ASSERT_EQ(m.LatestDownloads.size(), 1u);
        files.push_back(m.LatestDownloads[0].FileName);
    }
    EXPECT_NE(files[0], files[1]);
    EXPECT_EQ(m.InfoList.size(), 2u);
    for (const std::string& file : files) EXPECT_NE(GribListing(file).find("10u"), std::string::npos) << file;
}

// A manager is closed in the middle of a request, and a second one in the same program folder has
// to find that request and finish it.
TEST(EndToEnd, ARequestPendingAtExitIsTakenUpAtTheNextStartAndCompleted)
{
    Program p(510);
    Centre centre(p, {"--port", "0", "--mode", "steps"});
    UseWebService(p, centre);
    ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0);
    bool again = true;
    HRESULT hr = 1;
    QElapsedTimer clock;
    clock.start();
    // A result of 1 means keep waiting. The loop ends with the first other result, which must be 0
    // and, with the centre answering in steps, comes at 25 percent.
    while (hr == 1 && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        hr = p.manager->TimerMethod(again);
    }
    ASSERT_EQ(hr, 0);
    EXPECT_EQ(p.manager->DataResponse.Percentage, 25);
    p.manager->Close();
    // A new object, so the pending request can only be known from what the first manager left
    // behind. The window and overlay are connected before Init, as the new manager starts without
    // them.
    p.manager = std::make_unique<WeatherDLManager>();
    p.manager->Connect({&p.window, &p.overlay});
    ASSERT_EQ(p.manager->Init(), 0) << p.manager->LastError;
    ASSERT_TRUE(p.manager->RequestPending);
    // Takes the request up again; polling then goes on as for a new one.
    EXPECT_EQ(p.manager->ContinueRequest(), 0) << p.manager->LastError;
    EXPECT_EQ(PollToTheEnd(*p.manager), 0) << p.manager->LastError;
    ASSERT_EQ(p.manager->LatestDownloads.size(), 1u);
    EXPECT_TRUE(fs::exists(fs::path(p.manager->LatestDownloads[0].FileName) / "GFS.grb2"));
}

TEST(EndToEnd, ThroughTheFolderPair)
{
    Program p(450);
    // Both names are seen from the manager's side: it writes requests to send and collects replies
    // from receive, and the centre is given the same two folders.
    const fs::path send = p.home / "share/to-centre", receive = p.home / "share/from-centre";
    Centre centre(p, {"--port", "0", "--send", QString::fromStdString(send.string()), "--receive",
                   QString::fromStdString(receive.string())});
    ASSERT_EQ(p.manager->Init(), 0) << p.manager->LastError;
    p.manager->Config.ProtocolType = 3;
    p.manager->Config.SendPath = send.string();
    p.manager->Config.ReceivePath = receive.string();
    ASSERT_EQ(p.manager->SetConfig(), 0) << p.manager->LastError;
    ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0) << p.manager->LastError;
    EXPECT_EQ(PollToTheEnd(*p.manager), 0) << p.manager->LastError;
    ASSERT_EQ(p.manager->LatestDownloads.size(), 1u);
    const std::string file = p.manager->LatestDownloads[0].FileName;
    EXPECT_TRUE(file.ends_with("_GFS.prognosis.grb")) << file;
    EXPECT_NE(GribListing(file).find("15 of 15 messages"), std::string::npos);
    // A reply that has been taken in must not stay in the exchange folder.
    EXPECT_TRUE(FileNames(receive).empty());
}

// No centre is serving here: the request is saved as a file, answered by a single run of the
// program, and the reply handed to ContinueRequest.
TEST(EndToEnd, ByRequestAndReplyFiles)
{
    Program p(402);
    p.Start();
    ASSERT_EQ(p.manager->RequestData(Program::WindRequest()), 0) << p.manager->LastError;
    EXPECT_NE(p.window.notice.find("was saved to '" + (p.home / "Requests").string() + "/'"), std::string::npos) << p.window.notice;
    // Reply files that are missing, empty or no reply are refused with their text; the request
    // stays pending and is completed by the right one.
    struct BadReply {
        const char* name;
        std::optional<std::string> bytes;  // none: missing
    };
    // A missing file and an empty one are separate cases. The last entry begins and ends as a GRIB
    // message does, so bare forecast data is refused too.
    for (const BadReply& bad : std::vector<BadReply>{{"missing.zip", std::nullopt}, {"empty.zip", ""},
                                                     {"notes.zip", "this is no reply"}, {"forecast.zip", "GRIB...7777"}}) {
        const fs::path file = p.home / bad.name;
        if (bad.bytes) std::ofstream(file, std::ios::binary) << *bad.bytes;
        // Cleared so that the text found afterwards belongs to this attempt and not to an earlier
        // one.
        p.manager->LastError.clear();
        EXPECT_LT(p.manager->ContinueRequest(file.string()), 0) << bad.name;
        EXPECT_FALSE(p.manager->LastError.empty()) << bad.name;
        if (!bad.bytes) {
            EXPECT_EQ(p.manager->LastError, ComErrorText(win::E_INVALIDARG));
        }
        // A refused file must not use up the request, or the right reply below would have nothing
        // to complete.
        EXPECT_TRUE(p.manager->RequestPending) << bad.name;
    }
    const fs::path reply = p.home / "reply.zip";
    QProcess answer;
    answer.start(WXCENTRE_PROGRAM, {"answer", QString::fromStdString(p.LastRequestFile().string()), QString::fromStdString(reply.string())});
    ASSERT_TRUE(answer.waitForFinished(30000));
    ASSERT_EQ(answer.exitCode(), 0) << answer.readAllStandardError().toStdString();
    EXPECT_EQ(p.manager->ContinueRequest(reply.string()), 0) << p.manager->LastError;
    // The reply file completes the request within that one call; no polling follows, and the
    // manager clears the flag itself.
    EXPECT_FALSE(p.manager->RequestPending);
    ASSERT_EQ(p.manager->LatestDownloads.size(), 1u);
    EXPECT_NE(GribListing(p.manager->LatestDownloads[0].FileName).find("10u"), std::string::npos);
    EXPECT_TRUE(fs::exists(p.home / "Weather/Subscription/Subscription.xml"));
}

}  // namespace
}  // namespace korvan::weatherdownload::test
