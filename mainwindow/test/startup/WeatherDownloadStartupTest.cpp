// The weather download manager as the staged start-up makes it, against the stand-in data
// centre: over the web service, through the folder pair and by request and reply files; a
// request pending at exit taken up at the next start; the stored forecasts deleted.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <filesystem>

#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/WxCentreProcess.h"
#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/DownloadDates.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::mainwindow {
namespace {

namespace fs = std::filesystem;
using weatherdownload::HRESULT;
using weatherdownload::WeatherDLManager;
using weatherdownload::WeatherRequest;

class WeatherDownloadStartupTest : public test::StartedWindowTest {
protected:
    ~WeatherDownloadStartupTest() override { centre.Stop(); }

    // wxcentre serving on a free port and through the folder pair, named by the installation.
    void StartCentre() { centre.Start(home(), {"--send", Path(send), "--receive", Path(receive)}); }

    // The first tick with the program's start-up steps, after the splash found the installed
    // engine (510).
    void Start(TForm1& form) { StartShown(form, false); }

    QString Path(const std::string& relative) { return QString::fromStdString((home() / relative).string()); }

    // Polls as the weather window's timer does, until no further poll is wanted; the window
    // then clears both flags.
    static HRESULT PollToTheEnd(WeatherDLManager& m)
    {
        bool again = true;
        HRESULT hr = 0;
        QElapsedTimer clock;
        clock.start();
        while (again && clock.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            hr = m.TimerMethod(again);
        }
        EXPECT_FALSE(again);
        m.RequestPending = m.SubRequestPending = false;
        return hr;
    }

    static WeatherRequest Wind()
    {
        WeatherRequest r;
        r.Products.push_back({1, 6, 1, 60, 50, 0, 10, {1, 2}});
        return r;
    }

    // The request file the control saved in the program folder.
    fs::path RequestFile()
    {
        for (const auto& entry : fs::directory_iterator(home().path()))
            if (entry.path().filename().string().starts_with("WeatherRequest-")) return entry.path();
        return {};
    }

    // wxcentre's answer to the saved request file.
    fs::path Answer(const std::string& name)
    {
        QProcess answer;
        const fs::path reply = home() / name;
        answer.start(WXCENTRE_PROGRAM, {"answer", QString::fromStdString(RequestFile().string()), QString::fromStdString(reply.string())});
        EXPECT_TRUE(answer.waitForFinished(30000));
        EXPECT_EQ(answer.exitCode(), 0);
        fs::remove(RequestFile());
        return reply;
    }

    static std::string GribListing(const fs::path& file)
    {
        QProcess grib;
        grib.start("grib_ls", {QString::fromStdString(file.string())});
        if (!grib.waitForFinished(30000) || grib.exitCode() != 0) return "grib_ls failed: " + grib.readAllStandardError().toStdString();
        return grib.readAllStandardOutput().toStdString();
    }

    test::WxCentreProcess centre;
    const std::string send = "share/to-centre", receive = "share/from-centre";
};

class FifteenDaysOn final : public weatherdownload::DownloadClock {
public:
    FifteenDaysOn() { weatherdownload::UseDownloadClock(this); }
    ~FifteenDaysOn() override { weatherdownload::UseDownloadClock(nullptr); }
    std::chrono::system_clock::time_point Now() const override
    {
        return std::chrono::system_clock::now() + std::chrono::hours(24 * 15);
    }
};

TEST_F(WeatherDownloadStartupTest, ForecastsArriveByEveryTransportAndARequestOutlivesARestart)
{
    StartCentre();
    auto form = std::make_unique<TForm1>();
    Start(*form);
    ASSERT_TRUE(form->WeatherDownload);
    WeatherDLManager* m = form->WeatherDownload.get();
    ASSERT_TRUE(m->Initialised) << m->LastError;
    ASSERT_EQ(viewinggroups::CMapEngineVersion, 510);
    EXPECT_EQ(m->WeatherFolder, (home() / "Weather").string());

    // The web service of the installation's data centre: the subscription, then wind.
    ASSERT_EQ(m->RequestSubscription(), 0) << m->LastError;
    EXPECT_EQ(PollToTheEnd(*m), 0) << m->LastError;
    ASSERT_TRUE(m->Subscription.LoadFromFile(home() / "Weather/Subscription/Subscription.xml"));
    ASSERT_EQ(m->RequestData(Wind()), 0) << m->LastError;
    EXPECT_EQ(PollToTheEnd(*m), 0) << m->LastError;
    ASSERT_EQ(m->LatestDownloads.size(), 1u);
    const fs::path webFolder = m->LatestDownloads[0].FileName;
    EXPECT_NE(GribListing(webFolder / "GFS.grb2").find("15 of 15 messages"), std::string::npos) << webFolder;
    EXPECT_TRUE(fs::exists(home() / "Weather/winfo" / (webFolder.filename().string() + ".winfo")));

    // The folder pair.
    m->Config.ProtocolType = 3;
    m->Config.SendPath = (home() / send).string();
    m->Config.ReceivePath = (home() / receive).string();
    ASSERT_EQ(m->SetConfig(), 0) << m->LastError;
    ASSERT_EQ(m->RequestSubscription(), 0) << m->LastError;
    EXPECT_EQ(PollToTheEnd(*m), 0) << m->LastError;
    ASSERT_EQ(m->RequestData(Wind()), 0) << m->LastError;
    EXPECT_EQ(PollToTheEnd(*m), 0) << m->LastError;
    ASSERT_EQ(m->LatestDownloads.size(), 1u);
    EXPECT_NE(GribListing(fs::path(m->LatestDownloads[0].FileName) / "GFS.grb2").find("prmsl"), std::string::npos);

    // Request and reply files, saved in the program folder while no weather window names another.
    m->Config.ProtocolType = 5;
    ASSERT_EQ(m->SetConfig(), 0) << m->LastError;
    ASSERT_EQ(m->RequestSubscription(), 0) << m->LastError;
    EXPECT_EQ(m->ContinueRequest(Answer("subscription.zip").string()), 0) << m->LastError;
    ASSERT_EQ(m->RequestData(Wind()), 0) << m->LastError;
    EXPECT_EQ(m->ContinueRequest(Answer("reply1.zip").string()), 0) << m->LastError;
    ASSERT_EQ(m->LatestDownloads.size(), 1u);

    // A data request pending when the program ends is there again at the next start.
    ASSERT_EQ(m->RequestData(Wind()), 0) << m->LastError;
    const std::string pending = m->DataRequest.Id;
    form.reset();
    EXPECT_TRUE(fs::exists(home() / "Weather/DCAM/Stored_Req.xml"));
    form = std::make_unique<TForm1>();
    Start(*form);
    m = form->WeatherDownload.get();
    ASSERT_TRUE(m->Initialised) << m->LastError;
    ASSERT_TRUE(m->RequestPending);
    EXPECT_EQ(m->DataRequest.Id, pending);
    EXPECT_EQ(m->ContinueRequest(Answer("reply2.zip").string()), 0) << m->LastError;
    ASSERT_EQ(m->LatestDownloads.size(), 1u);
    EXPECT_EQ(fs::path(m->LatestDownloads[0].FileName).filename(), pending);
    ASSERT_EQ(m->InfoList.size(), 4u);

    // The stored forecasts go: one by its place in the list, the rest by their age.
    const uint32_t newest = 0;
    EXPECT_EQ(m->DeleteWeatherFile(newest), 0) << m->LastError;
    FifteenDaysOn later;
    int32_t deleted = 0;
    const double limit = 14.0;
    EXPECT_EQ(m->DeleteOldWeatherFiles(limit, deleted), 0) << m->LastError;
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(m->InfoList.empty());
    EXPECT_TRUE(fs::is_empty(home() / "Weather/winfo"));
    EXPECT_TRUE(fs::is_empty(home() / "Weather/WeatherGeoDBs"));
}

TEST_F(WeatherDownloadStartupTest, WithTheControlSwitchedOffEveryOperationAnswersNotReady)
{
    home().write("Platform.ini", "[Outside]\ndcam=off\n");
    TForm1 form;
    StartShown(form, false);
    WeatherDLManager& m = *form.WeatherDownload;
    EXPECT_FALSE(m.Initialised);
    EXPECT_EQ(m.LastError, "Class not registered (HR=0x80040154)");
    bool poll = true;
    int32_t deleted = 0;
    const uint32_t first = 0;
    const double limit = 14.0;
    for (HRESULT hr : {m.SetConfig(), m.RequestSubscription(), m.RequestData(Wind()), m.ContinueRequest(),
                       m.ContinueRequest((home() / "x.zip").string()), m.CancelRequest(), m.TimerMethod(poll),
                       m.DeleteWeatherFile(first), m.DeleteOldWeatherFiles(limit, deleted)})
        EXPECT_EQ(hr, weatherdownload::kNotReady);
    EXPECT_EQ(m.LastError, "The device is not ready (HR=0x000015)");
}

}  // namespace
}  // namespace korvan::mainwindow
