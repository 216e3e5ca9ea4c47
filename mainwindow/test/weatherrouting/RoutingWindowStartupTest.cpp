// The weather routing window through the program's start-up: the route bar's routing button
// shows, enabled, only while SWRouting.ini enables routing, with its picture of held route data
// while route 1 holds a routing result; it opens the request page, or the table page once the
// selected route slot holds a routing result, and closes the window; the route 1, route 2 and
// swap buttons choose the slot shown; every hide writes the settings back; the pages grabbed by
// day and at night.

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>
#include <string>

#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EditBarPictures.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/links/overlay/ForEditingLayers.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/overlay/ForRoutePainting.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/weatherrouting/RoutingButton.h"
#include "objects/windows/TDbObjWindow.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/IniFile.h"
#include "routingformats/test/SWRoutingFixtures.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/TSWRoutingDlg.h"
#include "xmlbinding/xmlTextFile.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

namespace fs = std::filesystem;
using namespace routingformats::SWRouting::test;

// Drives the real main window and the routing window together in a temporary home folder. The
// settings and any canned files are written first, then StartShown runs, then a test makes its
// TSWRoutingDlg, and OfferRoutingButton brings the button up to date before it is clicked. Time
// never has to pass: a test calls the timer handlers itself, so one call to iTimers1Timer4 is one
// collection of answers. The program's global route records are shared with the windows, so
// writing a route there is how a test gives the request page something to send.
class RoutingWindowStartupTest : public test::StartedWindowTest {
protected:
    // NavboxDir is what turns demo mode off; the same file without that key leaves the window in
    // DemoMode. Only the settings file is written here, so a test that lists the exchange folder
    // has to see to it that the folder exists. The draught 10.25 turns up again on the request
    // page and in the MeanDraught of a sent request.
    void EnableRouting()
    {
        home().write("SWRouting.ini", "[Settings]\r\nEnabled=1\r\nNavboxDir=" + (home() / "exchange").string() +
                                          "\r\n[LoadingConditions]\r\nMeanDraught=10.25\r\n");
    }
    // The fixture result "REQ-FULL" in the program's Routing folder.
    fs::path StoreResult()
    {
        // Request and response go in as a pair under one base name; the path handed back is the
        // response's, the one LoadResponseFile takes.
        home().write("Routing/REQ-FULL.prc", FullRequest());
        return home().write("Routing/REQ-FULL.rsp", FullResponse());
    }
    // The fixture answer under a request id of its own.
    static std::string ResponseFor(const std::string& id)
    {
        // The fixture text carries REQ-FULL inside it, so renaming the file alone would leave the
        // contents naming another request. Only the response is rewritten; the tests store the
        // .prc beside it with its text unchanged.
        std::string text = FullResponse();
        // The 8 replaced below is the length of "REQ-FULL". The search resumes behind the inserted
        // id: with a 36-character id and a match at 20, it goes on from 56. Inserted text is
        // therefore not searched again, and the loop ends even for an id that contains REQ-FULL
        // itself.
        for (size_t at = text.find("REQ-FULL"); at != std::string::npos; at = text.find("REQ-FULL", at + id.size()))
            text.replace(at, 8, id);
        return text;
    }
    // isHidden tells whether the button itself was hidden, whatever the state of the bar around
    // it; isVisible would also be false whenever a parent is not on screen.
    bool ButtonShown() const { return !form.btnSWRouting->isHidden(); }
    // Drawn at the same size as RoutingDataPicture, so that the two images can be compared pixel
    // by pixel.
    QImage ButtonPicture() const { return form.btnSWRouting->icon().pixmap(form::kEditBarPictureSize).toImage(); }
    QImage RoutingDataPicture() const
    {
        return form.ImageList4.Icon(form::kWeatherRoutingDataPicture).pixmap(form::kEditBarPictureSize).toImage();
    }
    // The current route: three waypoints in the Chesapeake Bay.
    static void SetCurrentRoute(const char* name, int waypoints)
    {
        // Writes into whichever record ActiveRoute points to at the time, replacing what that slot
        // held. The request page takes its route name from here when it opens, so this has to come
        // before the click on the routing button.
        core::R_typ& route = *core::ActiveRoute;
        route.routeId = 7;
        route.count = waypoints;
        route.defaultSpeed = 120;
        // snprintf cuts a name that is too long for the record and still ends it with a null.
        std::snprintf(route.name, sizeof route.name, "%s", name);
        for (int i = 0; i < waypoints; ++i) {
            // Each waypoint lies 0.1 degree of latitude south of the one before: 38.9, 38.8, 38.7
            // for three. A tenth of a degree is 6 minutes, or 6 nautical miles, which is why the
            // legs below say distance 6 and course 180. Change the step and those two must change
            // with it.
            route.waypoints[i].lat = ce::geo::deg2nrm(38.9 - 0.1 * i);
            route.waypoints[i].lon = ce::geo::deg2nrm(-76.4);
            route.waypoints[i].legDistance = 6;
            route.waypoints[i].legCourse = 180;
        }
    }
    // Gives bare file names, so that a test can compare them with literals. The folder must exist,
    // since directory_iterator throws on a missing one; an empty folder gives an empty list.
    std::vector<fs::path> Files(const fs::path& folder) const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
        // The order of a directory listing is unspecified; without the sort, comparing with a
        // literal list could fail by chance.
        std::sort(files.begin(), files.end());
        return files;
    }

    // A fresh main window for each test. The routing window is a local of the test body, so it is
    // made after this one and destroyed before it.
    TForm1 form;
};

TEST_F(RoutingWindowStartupTest, WithoutTheSettingsFileRoutingIsNotOffered)
{
    StartShown(form, true);
    weatherrouting::TSWRoutingDlg window;  // made after the main window, as the program does
    test::OfferRoutingButton(form);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(window.DemoMode);
    EXPECT_TRUE(fs::is_directory(home() / "Routing Navbox Directory")) << "the demo exchange folder, made on first start";
    EXPECT_FALSE(form.btnSWRouting->isEnabled()) << "hidden and disabled";
    // click() does nothing on a disabled button, so neither the window nor the checked state may
    // change.
    form.btnSWRouting->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(form.btnSWRouting->isChecked());
    EXPECT_FALSE(fs::exists(home() / "SWRouting.ini")) << "the program never makes the file";
}

TEST_F(RoutingWindowStartupTest, TheRoutingButtonOpensThePagesAndTheRouteButtonsChooseTheSlot)
{
    EnableRouting();
    StartShown(form, true);
    weatherrouting::TSWRoutingDlg window;
    // The program reaches the routing window through this global accessor, so the window made here
    // has to be the one it returns.
    ASSERT_EQ(weatherrouting::SWRoutingDlg(), &window);
    EXPECT_FALSE(window.DemoMode);
    EXPECT_EQ(window.NavboxDir, home() / "exchange");
    test::OfferRoutingButton(form);
    EXPECT_TRUE(ButtonShown()) << "shown once a second while routing is enabled";

    // No routing result yet: the request page.
    form.btnSWRouting->click();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.IsRequestPageActive());
    EXPECT_EQ(window.size(), QSize(337, 430));
    // The longest long date of a year fits its field beside the time.
    window.dtpReqDepartDate->setDate(QDate(2027, 9, 29));
    // Wednesday is the longest weekday name and September the longest month name, here with a
    // two-digit day, so any other date takes fewer characters.
    const QString longest = window.dtpReqDepartDate->text();
    EXPECT_EQ(longest.toStdString(), "Wednesday, 29. September 2027");
    // The text is measured against the inner line edit, because the date field's own width also
    // counts its frame and button.
    const QLineEdit* dateText = window.dtpReqDepartDate->findChild<QLineEdit*>();
    ASSERT_NE(dateText, nullptr);
    EXPECT_LE(QFontMetrics(dateText->font()).horizontalAdvance(longest) + 4, dateText->width()) << "the text and its margins";
    EXPECT_TRUE(form.btnSWRouting->isChecked());
    EXPECT_EQ(window.edtReqDraught->text(), "10.25");
    test::ReviewDayAndNight(window, "routing-request");
    // Differs from the 10.25 in the settings file, so that reading 9.5 back proves the hide wrote
    // the edited value and did not just leave the old one.
    window.edtReqDraught->setText("9.5");
    form.btnSWRouting->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(form.btnSWRouting->isChecked());
    EXPECT_EQ(win::IniFile(home() / "SWRouting.ini").ReadString("LoadingConditions", "MeanDraught", ""), "9.5")
        << "written back at the hide";

    // A result in slot 1 (of route 1): the table page.
    core::PrimaryRoute.routeId = 1;
    weatherrouting::SWRoutingManager& manager = *window.Manager();
    // Taken before any result is loaded and kept to the end of the test, where the button must
    // show this picture again after the swap.
    const QImage withoutData = ButtonPicture();
    // Loads straight into slot 1 without the exchange folder. The button's picture follows only at
    // the next OfferRoutingButton, hence the call after it.
    ASSERT_TRUE(manager.LoadResponseFile(StoreResult(), 1)) << manager.GetLastError();
    test::OfferRoutingButton(form);
    EXPECT_EQ(ButtonPicture(), RoutingDataPicture()) << "the picture of held route data";
    EXPECT_NE(ButtonPicture(), withoutData);
    form.btnSWRouting->click();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabSheetTable);
    EXPECT_EQ(window.height(), weatherrouting::TSWRoutingDlg::kDisplayPageHeight);
    EXPECT_GT(window.sgRouteSum->RowCount(), 1);
    EXPECT_EQ(window.sgRouteSum->ColCount(), 2) << "one route: no comparison column";
    EXPECT_EQ(window.sgRouteTab->Cells(0, 0), "WP");
    EXPECT_EQ(window.sgRouteTab->RowCount(), 5) << "the header and four route points";
    // The sum of all column widths must not exceed the viewport: that is the condition for no
    // horizontal scrolling.
    int summaryColumns = 0;
    for (int c = 0; c < window.sgRouteSum->ColCount(); ++c) summaryColumns += window.sgRouteSum->columnWidth(c);
    EXPECT_LE(summaryColumns, window.sgRouteSum->viewport()->width()) << "nothing scrolls: the labels stand whole";
    EXPECT_GE(window.sgRouteSum->ColWidths(0), QFontMetrics(window.sgRouteSum->font()).horizontalAdvance("Route name"));
    test::ReviewDayAndNight(window, "routing-table");
    window.hide();
    EXPECT_FALSE(MainWindowForRoutePainting(form).Choices().weatherRoutingShown) << "only while the window shows";
    // Opened again so that the next click has a visible window to hide.
    form.btnSWRouting->click();

    // Route 2 has no result: the window hides, slot 2 stays selected.
    form.btnR2->click();
    EXPECT_FALSE(window.isVisible());
    // The window and the manager each keep a selected slot; the two must agree after every choice.
    EXPECT_EQ(window.SelectedSlot, 2);
    EXPECT_EQ(manager.GetSelectedSlot(), 2);
    // Hidden, route 1 only selects.
    form.btnR1->click();
    EXPECT_FALSE(window.isVisible());
    // Slot 1 does hold a result here, yet choosing it does not bring a hidden window up; that is
    // left to the routing button.
    EXPECT_EQ(window.SelectedSlot, 1);

    // The swap takes the result to slot 2; shown on slot 1 the window hides.
    form.btnSWRouting->click();
    ASSERT_TRUE(window.isVisible());
    // The results travel with their routes while the selection stays on slot 1. That slot is now
    // empty, so the window has nothing to show and hides, just as when an empty slot is chosen.
    form.RtSwapExecute(form.btnRx);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(manager.HasRouteData(2));
    EXPECT_FALSE(manager.HasRouteData(1));
    EXPECT_EQ(window.SelectedSlot, 1) << "the swap keeps the selected slot";
    test::OfferRoutingButton(form);
    EXPECT_EQ(ButtonPicture(), withoutData) << "route 1 holds no route data now";
}

TEST_F(RoutingWindowStartupTest, TheRoutingAndWeatherWindowsCloseEachOther)
{
    EnableRouting();
    StartShown(form, true);
    weather::TWeatherDlg2 weatherWindow;
    weatherrouting::TSWRoutingDlg window;
    test::OfferRoutingButton(form);
    form.WeatherBtn->click();
    ASSERT_TRUE(weatherWindow.isVisible());
    form.btnSWRouting->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(weatherWindow.isVisible());
    // The weather window has two buttons, and both must come up when it is closed from elsewhere.
    EXPECT_FALSE(form.WeatherBtn->isChecked());
    EXPECT_FALSE(form.WeatherBtn2->isChecked());
    // And the other way round: the weather window closes the routing window.
    form.WeatherBtn->click();
    EXPECT_TRUE(weatherWindow.isVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(form.btnSWRouting->isChecked());
    form.WeatherBtn->click();
    form.btnSWRouting->click();
    ASSERT_TRUE(window.isVisible());
    // The routing button is not clicked here, so its unchecked state has to come from the window's
    // own closing.
    window.btnReqCancel->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(form.btnSWRouting->isChecked());
}

TEST_F(RoutingWindowStartupTest, SendRequestWritesTheRequestOfTheCurrentRoute)
{
    EnableRouting();
    // Made beforehand because Files is called on it even in the case where nothing gets written.
    fs::create_directories(home() / "exchange");
    StartShown(form, true);
    weatherrouting::TSWRoutingDlg window;
    test::OfferRoutingButton(form);
    // Replaces the id generator, so that the request's file name and the requestID inside it are
    // known in advance.
    window.NextRequestId = [] { return std::string("6a1b2c3d-0000-4000-8000-00000000abcd"); };

    // One waypoint: no file, the failure notice.
    SetCurrentRoute("Bay run", 1);
    form.btnSWRouting->click();
    ASSERT_TRUE(window.IsRequestPageActive());
    EXPECT_EQ(window.edtReqRtName->text(), "Bay run");
    window.btnReqSend->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(Files(home() / "exchange").empty());
    EXPECT_EQ(form.PanelMessageLine1->text(), "Request was not saved successfully");
    // The failure notice is dismissed first, so that the text checked next belongs to the second
    // sending.
    form.PanelMessageButton1->click();

    SetCurrentRoute("Bay run", 3);
    form.btnSWRouting->click();
    // The enum value serves as the list index, so the entries of the combo box must stand in the
    // order of RoutingGoal. The Priority element checked below would show a mismatch.
    window.cmbReqPriority->setCurrentIndex(int(weatherrouting::RoutingGoal::ShortestSailingTime));
    window.btnReqSend->click();
    EXPECT_FALSE(window.isVisible()) << "hidden after sending";
    EXPECT_EQ(form.PanelMessageLine1->text(), "Request has been created and sent to SeaWare.");
    EXPECT_EQ(form.PanelMessageLine2->text(), "You will receive the response in a few minutes.");
    EXPECT_EQ(form.MessagePanelCountdown, 60);
    ASSERT_EQ(Files(home() / "exchange"), std::vector<fs::path>{"6a1b2c3d-0000-4000-8000-00000000abcd.req"});
    std::string text;
    // LoadTextFile gives decoded text that can be searched; the encoding itself is checked further
    // down on the raw bytes.
    ASSERT_TRUE(xmlb::LoadTextFile(home() / "exchange/6a1b2c3d-0000-4000-8000-00000000abcd.req", text));
    EXPECT_NE(text.find("<requestID>6a1b2c3d-0000-4000-8000-00000000abcd</requestID>"), std::string::npos);
    EXPECT_NE(text.find("<RouteId>Bay run</RouteId>"), std::string::npos);
    EXPECT_NE(text.find("<Priority>ShortestSailingTime</Priority>"), std::string::npos);
    EXPECT_NE(text.find("<MeanDraught>10.25</MeanDraught>"), std::string::npos) << text;
    const std::string bytes = korvan::test::readFile(home() / "exchange/6a1b2c3d-0000-4000-8000-00000000abcd.req");
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE")) << "UTF-16 with its mark";
}

TEST_F(RoutingWindowStartupTest, DemoModeCopiesTheCannedAnswerOfADemonstrationRoute)
{
    // Enabled without a NavboxDir: routing is offered, but in demo mode, with the exchange folder
    // inside the home folder.
    home().write("SWRouting.ini", "[Settings]\r\nEnabled=1\r\n");
    // The test never hands this id to the window. The window itself has to lead from the route's
    // name and the goal to the pair with this name, so renaming the pair here would break the
    // match.
    const std::string canned = "f41ec8c2-b982-4577-a872-1a89989773c0";
    home().write("Routing Demo/" + canned + ".prc", FullRequest());
    home().write("Routing Demo/" + canned + ".rsp", FullResponse());
    StartShown(form, true);
    weatherrouting::TSWRoutingDlg window;
    test::OfferRoutingButton(form);
    ASSERT_TRUE(window.DemoMode);
    const fs::path exchange = home() / "Routing Navbox Directory";
    SetCurrentRoute("Case1 EU-US test", 3);
    form.btnSWRouting->click();
    window.btnReqSend->click();
    EXPECT_EQ(form.PanelMessageLine1->text(), "Request has been created and sent to SeaWare.");
    EXPECT_EQ(Files(exchange), (std::vector<fs::path>{canned + ".prc", canned + ".rsp"})) << "no request file";
    form.PanelMessageButton1->click();

    // Another goal for that route: a request like any other.
    form.btnSWRouting->click();
    window.cmbReqPriority->setCurrentIndex(int(weatherrouting::RoutingGoal::LowestTotalCost));
    window.btnReqSend->click();
    // The canned pair still lies there, as no poll has run, and the new request makes three.
    EXPECT_EQ(Files(exchange).size(), 3u);
}

TEST_F(RoutingWindowStartupTest, AnAnswerIsCollectedImportedAndTakenAsPrimaryRoute)
{
    EnableRouting();
    const std::string id = "5d1c0b4a-1111-4222-8333-944455556666";
    home().write("exchange/" + id + ".prc", FullRequest());
    home().write("exchange/" + id + ".rsp", ResponseFor(id));
    StartShown(form, true);
    weatherrouting::TSWRoutingDlg window;
    test::OfferRoutingButton(form);

    // One poll: moved, converted, imported, and the question asked.
    form.iTimers1Timer4(nullptr);
    EXPECT_TRUE(fs::exists(home() / "Routing" / (id + ".rsp")));
    EXPECT_FALSE(fs::exists(home() / "Routing" / (id + ".lst")));
    ASSERT_TRUE(form.IsMessagePanelShown());
    EXPECT_EQ(form.PanelMessageLine1->text(), "Route 'Full route (optimized)'");
    EXPECT_EQ(form.PanelMessageLine2->text(), "received from SeaWare. Select this route as primary now?");
    // The question stays up longer than the notice of a sent request, whose countdown starts at
    // 60.
    EXPECT_EQ(form.MessagePanelCountdown, 300);
    ASSERT_NE(window.ImportedRouteNumber, 0);

    // "Yes": the stored route is route 1, with its result in slot 1.
    form.PanelMessageButton1->click();
    EXPECT_FALSE(form.IsMessagePanelShown());
    // The import stores the route and remembers its number; only "Yes" puts that number into a
    // route slot.
    EXPECT_EQ(core::PrimaryRoute.routeId, window.ImportedRouteNumber);
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);
    EXPECT_TRUE(form.btnR1->isChecked());
    EXPECT_TRUE(form.RouteBtn->isChecked());
    ASSERT_TRUE(window.Manager()->HasRouteData(1)) << "the route's {SW} id names its response";
    form.btnSWRouting->click();
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabSheetTable);
    EXPECT_EQ(window.sgRouteSum->Cells(1, 1).toStdString(), "Full route");

    // The next answer finds route 1 in use: it is offered as route 2.
    window.hide();
    // A different id is needed, since the id names the files in the Routing folder where the first
    // answer still lies.
    const std::string second = "5d1c0b4a-1111-4222-8333-944455557777";
    home().write("exchange/" + second + ".prc", FullRequest());
    home().write("exchange/" + second + ".rsp", ResponseFor(second));
    form.iTimers1Timer4(nullptr);
    ASSERT_TRUE(form.IsMessagePanelShown());
    EXPECT_EQ(form.PanelMessageLine2->text(), "received from SeaWare. Select this route as secondary now?");
    form.PanelMessageButton1->click();
    EXPECT_NE(core::SecondaryRoute.routeId, 0);
    EXPECT_EQ(window.SelectedSlot, 2);
    EXPECT_TRUE(window.Manager()->HasRouteData(2));
    form.btnSWRouting->click();
    // The label column and one column for each route; with a single result there are two.
    EXPECT_EQ(window.sgRouteSum->ColCount(), 3) << "both routes compared";
    test::ReviewDayAndNight(window, "routing-comparison");

    // While the window shows, the overlay colours route 1 by slot 1's points, and the marker of
    // the route the window does not show (route 1: slot 2 is selected) takes the other symbol.
    const MainWindowForRoutePainting painting(form);
    EXPECT_TRUE(painting.Choices().weatherRoutingShown);
    EXPECT_EQ(painting.WeatherWindowRoute(true), window.Manager()->GetRoutePoints(1));
    ASSERT_NE(painting.WeatherWindowRoute(true), nullptr);
    EXPECT_FALSE(painting.WeatherWindowRoute(true)->empty());
    const MainWindowForRoutePositionMarkers markers(form);
    EXPECT_TRUE(markers.Marker(overlay::MarkedRoute::Primary).weatherRoutingOnOther);
    EXPECT_FALSE(markers.Marker(overlay::MarkedRoute::Secondary).weatherRoutingOnOther);

    // "Save...": both tables as semicolon-separated text, the summary of the route shown.
    vcl::RecordingFileDialogs dialogs;
    // Stands in for the file dialog while in scope, and the answer is set before the click, so
    // that saving gets its path without waiting for a user.
    vcl::ScopedService<vcl::FileDialogs> useDialogs(dialogs);
    dialogs.Answer((home() / "tables.csv").string());
    window.btnTabSave->click();
    EXPECT_EQ(form.PanelMessageLine1->text(), "Routing data has been saved successfully.");
    const std::string saved = korvan::test::readFile(home() / "tables.csv");
    // rfind with position 0 can match only at the very start, so this tests how the file begins.
    EXPECT_EQ(saved.rfind("WP;ETA;Speed (kn);", 0), 0u) << saved;
    // A speed of 6.0 is saved as 6,0, while the point in "Wednesday. 6 March" below must survive:
    // the change applies to numbers, not to each point in the text.
    EXPECT_NE(saved.find("\r\n1;5/Mar 00:00;6,0;"), std::string::npos) << "numbers with commas";
    EXPECT_NE(saved.find("\r\n\r\n\r\n;Route 2 (Optimized);\r\nRoute name;Full route;\r\n"), std::string::npos) << "the summary of the route shown, slot 2";
    EXPECT_NE(saved.find("\r\nArrival;Wednesday. 6 March 2024 06:00;"), std::string::npos) << "dates keep their points";
}

// A routing result that no longer loads (its response damaged in the Routing folder) is told as
// the route is chosen again from the store's list: the slot stays empty.
TEST_F(RoutingWindowStartupTest, ARouteWhoseResultDoesNotLoadIsTold)
{
    EnableRouting();
    const std::string id = "5d1c0b4a-1111-4222-8333-944455558888";
    home().write("exchange/" + id + ".prc", FullRequest());
    home().write("exchange/" + id + ".rsp", ResponseFor(id));
    StartShown(form, true);
    weatherrouting::TSWRoutingDlg window;
    test::OfferRoutingButton(form);
    form.iTimers1Timer4(nullptr);
    ASSERT_TRUE(form.IsMessagePanelShown());
    form.PanelMessageButton1->click();  // "Yes"
    ASSERT_TRUE(window.Manager()->HasRouteData(1));

    // Damaged only after the import, so the first load succeeds. The text breaks off inside
    // evaluatedRoute and is no longer well-formed XML. The result already held in slot 1 does not
    // notice; the file must be read again for the damage to show.
    home().write("Routing/" + id + ".rsp", "<Response><requestID>" + id + "</requestID><evaluatedRoute>");
    // Opening the list gives up route 1 and its result, which forces the new load when the route
    // is chosen again.
    PressShown(form.RouteBar->findChild<QToolButton*>("btnPickRt"));
    EXPECT_FALSE(window.Manager()->HasRouteData(1)) << "no route 1 while the list is open";
    objects::TDbObjWindow* list = form.MarinerObjectStore()->objectList.get();
    ASSERT_TRUE(list != nullptr && list->isVisible());
    list->TabControlMain->setCurrentIndex(0);
    form.iTimers1Timer1(nullptr);  // the chart update collects the routes
    QTreeWidgetItem* row = nullptr;
    // Matched by the start of the name, as the stored name goes on after "Full route". With
    // several matches the last one is taken; with none, row stays null and the test stops below.
    for (int i = 0; i < list->lbListObj->topLevelItemCount(); ++i)
        if (list->lbListObj->topLevelItem(i)->text(0).startsWith("Full route")) row = list->lbListObj->topLevelItem(i);
    ASSERT_NE(row, nullptr);
    list->lbListObj->setCurrentItem(row);
    // Two steps: the first button takes the highlighted row, the second closes the choice and
    // makes it the route.
    QTest::mouseClick(list->btnSelect, Qt::LeftButton);
    QTest::mouseClick(list->btnOK, Qt::LeftButton);

    ASSERT_TRUE(form.IsMessagePanelShown()) << "the route chosen again: its result is loaded, and fails";
    EXPECT_EQ(form.PanelMessageLine1->text(), "Failed to load routing data. Reason:");
    // Only the beginning is compared, so the parser may add its own details after it.
    EXPECT_TRUE(form.PanelMessageLine2->text().startsWith("XML parser failed to accept response file."))
        << form.PanelMessageLine2->text().toStdString();
    EXPECT_EQ(form.PanelMessageButton1->text(), "OK");
    EXPECT_FALSE(window.Manager()->HasRouteData(1));
}

}  // namespace
}  // namespace korvan::mainwindow
