// The route generation window over a scripted engine and a recorded main window: when "CREATE
// ROUTE" may be pressed, what the created route is called and holds, the option boxes when the
// engine refuses, the port details, the position fields and the keyboards.
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "outside/croutes/PointRecord.h"
#include "outside/croutes/test/ScriptedRouteEngine.h"
#include "platform/vcl/KeyBoard.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "routeexchange/CRoutesManager.h"
#include "routeexchange/routegen/StopTexts.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"
#include "tests/TestSupport.h"

namespace korvan::routeexchange {
namespace {

using namespace korvan::win;

// Runs a TCRoutesDlg through its widgets and click handlers, with a CRoutesManager connected to a
// scripted engine behind it and a recorded main window in front. A test sets what the engine and
// the main window will answer, adds stops through the fixture's helpers, presses a button, then
// reads the dialog's widgets, its Stops and RowStates, and what the main window was given to
// store. Showing the dialog again after it was hidden starts an empty stop list, so the table
// tests hide and show it between cases. Positions are built longitude first, then latitude.
ce::GeoPoint At(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }

// What the dialog may ask is answered from plain fields that a test changes at any moment, even
// while the dialog is open. What it orders is kept in name, stored and finished, which a test must
// clear itself before it counts again.
struct RecordedMainWindow final : MainWindowForRouteGeneration {
    CRoutesManager* link = nullptr;
    ce::GeoPoint own = At(10.0, 54.0);
    // In decimetres: 70 is a draught of 7.0 m, and the 100 used in the tests is 10.0 m, more than
    // the 9.5 m of HAMBURG.
    int draughtDm = 70;
    std::string language = "English";
    std::string layout;
    bool startRoute = true;
    std::string name;
    std::vector<std::pair<ce::GeoPoint, int>> stored;
    bool finished = false;
    int restrictionState = -1, toolState = 0;
    bool night = false;  // the row colours of the night scheme

    CRoutesManager* EngineLink() override { return link; }
    ce::GeoPoint OwnShipPosition() const override { return own; }
    int DraughtDecimetres() const override { return draughtDm; }
    std::optional<ce::GeoPoint> ChartCentre() const override { return At(10.1, 54.05); }
    bool ChartViewExists() const override { return true; }
    bool CentreChartOn(const ce::GeoPoint&) override { return true; }
    void WindowShown(bool) override {}
    void SetKeypadMode(int) override {}
    int RestrictionPointState() const override { return restrictionState; }
    void SetRestrictionDrawState(int s) override { restrictionState = s; }
    int ChartToolState() const override { return toolState; }
    void SetChartToolState(int s) override { toolState = s; }
    void RequestOverlayRedraw() override {}
    bool LineNearCursor(const ce::GeoPoint&, const ce::GeoPoint&) const override { return false; }
    std::string CurrentLanguageName() const override { return language; }
    void ActivateKeyboardLayout(const std::string& n) override { layout = n; }
    void RegisterOperatorActivity() override {}
    // By day the colour follows the state of the row. At night one pair serves every state, so a
    // test can tell the schemes apart on any row.
    StopRowColours RowColours(int state, bool) const override
    {
        if (night) return {Qt::darkYellow, Qt::darkGray};
        return {state == kTooShallow ? Qt::red : state == kDepthUnknownOrIgnored ? Qt::yellow : Qt::green, Qt::black};
    }
    // False plays the officer who declines: the dialog then stays open with its stops.
    bool StartNewRoute() override { return startRoute; }
    void NameNewRoute(const std::string& n) override { name = n; }
    void StoreRoutePoint(const ce::GeoPoint& at, int lane) override { stored.emplace_back(at, lane); }
    void FinishNewRoute() override { finished = true; }
};

class RouteGenerationWindow : public ::testing::Test {
public:
    // The engine's answers are in place before the manager connects, and the manager is linked
    // before the dialog is built on the main window. A failed ASSERT here makes gtest skip the
    // test body, so no test runs with a null dialog.
    void SetUp() override
    {
        // A port row holds the latitude before the longitude, the reverse of At.
        auto port = [](const char* name, double lat, double lon, double depth) {
            return std::vector<Variant>{name, "EUROPE", lat, lon, depth, int32_t(8), int32_t(1), "", ""};
        };
        // The three depths give the three situations the tests need: 24.0 m is deep enough for
        // both draughts used, 9.5 m is too little at 10.0 m, and 0.0 counts as no depth known.
        install.script.ports.rows = {port("ROTTERDAM", 54.02, 10.1, 24.0), port("HAMBURG", 54.08, 10.3, 9.5),
                                     port("KIEL", 54.05, 10.0, 0.0)};
        SetPathRecords(3);
        manager.ConnectEngineInstall(install);
        ASSERT_EQ(manager.Init("NOAA", chart), S_OK);
        main.link = &manager;
        dialog = std::make_unique<TCRoutesDlg>(main);
        dialog->show();
    }
    // Answers a path query with a straight line of evenly spaced records between the two ends. It
    // needs at least 2 records, because the step divides by records - 1. The lambda copies both
    // numbers, so a later call replaces the whole script.
    void SetPathRecords(int records, int32_t laneM = 9)
    {
        install.script.path = [records, laneM](double a, double b, double c, double d, std::optional<std::vector<uint8_t>>& out) {
            std::vector<uint8_t> bytes;
            for (int i = 0; i < records; ++i) {
                // With 3 records f is 0, 0.5 and 1, so the first and last records lie on the ends
                // asked for. The query gives latitude then longitude for each end, hence b and d
                // go into the longitude.
                const double f = double(i) / (records - 1);
                croutes::AppendPointRecord(bytes, {At(b + (d - b) * f, a + (c - a) * f), laneM, 0});
            }
            out = bytes;
            return S_OK;
        };
    }
    // A port stop by country: the country's ports listed, the port chosen, the stop added.
    void AddPort(const char* name)
    {
        // The handlers are called directly after the index is set, since setting an index from
        // code does not emit the activated signal of a user's choice. On a second call the country
        // is the same, its handler does nothing and the list already there is searched.
        dialog->RadioButtonToPort->setChecked(true);
        dialog->ComboBoxToCountry->setCurrentIndex(1);
        dialog->ComboBoxToCountryChange();
        const int i = dialog->ComboBoxToPort->findText(name);
        // A failed ASSERT leaves this helper only. The calling test goes on with the stop missing,
        // so its later failures may be mere consequences of this one.
        ASSERT_GE(i, 0) << name;
        dialog->ComboBoxToPort->setCurrentIndex(i);
        dialog->ComboBoxToPortSelect();
        dialog->ButtonAddWPClick();
    }
    void AddPosition(ce::GeoPoint p)
    {
        dialog->RadioButtonToSpecified->setChecked(true);
        dialog->SetSpecifiedPosition(p);
        dialog->ButtonAddWPClick();
    }
    void AddPresentPosition()
    {
        dialog->RadioButtonToCurrent->setChecked(true);
        dialog->UpdateControls();
        dialog->ButtonAddWPClick();
    }

    // The order of these members matters, as they are destroyed in reverse: the dialog goes first,
    // while the main window, the manager and the message boxes it works with still exist. The
    // chart is opened inside home and so has to follow it.
    test::TempProgramFolder home;
    std::shared_ptr<ce::Database> chart = ce::Database::open(home / "chart", true, "NOAA");
    croutes::test::ScriptedEngineInstall install;
    CRoutesManager manager;
    RecordedMainWindow main;
    vcl::RecordingMessageBoxes boxes;
    // Puts the recorder in place of real message boxes, which would otherwise wait for someone to
    // answer them.
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    std::unique_ptr<TCRoutesDlg> dialog;
};

TEST_F(RouteGenerationWindow, CreateRouteNeedsStopsThatMakeARoute)
{
    struct Case {
        const char* what;
        std::function<void(RouteGenerationWindow&)> stops;
        bool enabled;
    };
    const ce::GeoPoint a = At(10.1, 54.03);
    // A lone port away from own ship is enough, because the route can start at own ship, but a
    // lone specified position is not, even away from it. Repeated stops do no harm as long as
    // another place is left: A, A gives nothing to sail, while A, A, B does. A known depth below
    // the draught blocks the button; an unknown depth does not.
    const std::vector<Case> cases = {
        {"no stop", [](auto&) {}, false},
        {"one present-position stop", [](auto& t) { t.AddPresentPosition(); }, false},
        {"one specified position", [a](auto& t) { t.AddPosition(a); }, false},
        {"one port elsewhere", [](auto& t) { t.AddPort("ROTTERDAM"); }, true},
        {"one port at own ship", [](auto& t) { t.main.own = ce::geo::toGeoPoint(10.1, 54.02); t.AddPort("ROTTERDAM"); }, false},
        {"two stops at one place", [a](auto& t) { t.AddPosition(a); t.AddPosition(a); }, false},
        {"A, A, B", [a](auto& t) { t.AddPosition(a); t.AddPosition(a); t.AddPort("ROTTERDAM"); }, true},
        {"a port of 9.5 m at 10.0 m draught", [](auto& t) { t.main.draughtDm = 100; t.AddPort("ROTTERDAM"); t.AddPort("HAMBURG"); }, false},
        {"a port without a depth", [](auto& t) { t.main.draughtDm = 100; t.AddPort("KIEL"); }, true},
    };
    for (const Case& c : cases) {
        // Hidden first, so that the show below counts as a new opening and empties the list.
        // Position and draught are put back as well, because some cases change them.
        dialog->hide();
        main.own = At(10.0, 54.0);
        main.draughtDm = 70;
        dialog->show();
        c.stops(*this);
        EXPECT_EQ(dialog->ButtonGenerate->isEnabled(), c.enabled) << c.what;
    }
    // The shallow port's row turns from warning to caution with the draught ignored, and the
    // route may be created.
    ASSERT_EQ(dialog->Stops.size(), 1u);
    dialog->hide();
    // 100 dm is 10.0 m, so HAMBURG at 9.5 m is too shallow and ROTTERDAM at 24.0 m is not.
    main.draughtDm = 100;
    dialog->show();
    AddPort("ROTTERDAM");
    AddPort("HAMBURG");
    EXPECT_EQ(dialog->RowStates[1], kTooShallow);
    EXPECT_EQ(dialog->Stops[1].MaxDepth, 9.5);
    // With the draught ignored the row takes the state of an unknown depth, not that of a
    // sufficient one, so the operator still sees a caution.
    dialog->CheckBoxIgnoreDraft->click();
    EXPECT_EQ(dialog->RowStates[1], kDepthUnknownOrIgnored);
    EXPECT_TRUE(dialog->ButtonGenerate->isEnabled());
    dialog->hide();
    dialog->show();
    AddPort("KIEL");
    EXPECT_EQ(dialog->Stops[0].MaxDepth, -1.0) << "a depth field of 0 gives no depth";
    EXPECT_EQ(dialog->RowStates[0], kDepthUnknownOrIgnored);
    // Exactly one stop: delete empties the list with no row current.
    dialog->StringGridStops->clearSelection();
    dialog->ButtonSelDelClick();
    EXPECT_TRUE(dialog->Stops.empty());
}

// Two ports make a single path query, from the first to the second, so the number of stored points
// equals the number of scripted records until the limit of 499 cuts it. The default name joins the
// names of the two ports.
TEST_F(RouteGenerationWindow, TheCreatedRouteItsNameLanesAndWaypointLimit)
{
    struct Case {
        const char* what;
        std::string typedName;
        int records;
        bool deviation;
        int32_t laneM;
        std::string name;
        std::size_t stored;
        int lane;
        bool limitMessage;
    };
    // The lane is the width in hundredths of 1852 m, rounded, and at least 1: 9 m gives 0.49,
    // which rounds to 0 and is raised to 1, while 926 m gives exactly 50. Without deviation the
    // lane is stored as 0, although the records still carry 9 m.
    const std::vector<Case> cases = {
        {"the default name", "", 10, false, 9, "ROTTERDAM-HAMBURG", 10, 0, false},
        {"a typed name cut to 30", std::string(45, 'X'), 10, false, 9, std::string(30, 'X'), 10, 0, false},
        {"lane 9 m: 1", "R", 10, true, 9, "R", 10, 1, false},
        {"lane 1852 m: 100", "R", 10, true, 1852, "R", 10, 100, false},
        {"lane 926 m, a half: up", "R", 10, true, 926, "R", 10, 50, false},
        {"600 waypoints: 499", "R", 600, false, 9, "R", 499, 0, true},
        {"499 waypoints", "R", 499, false, 9, "R", 499, 0, false},
    };
    for (const Case& c : cases) {
        // The creation in the previous round hid the window, so this shows it anew with an empty
        // stop list.
        dialog->show();
        SetPathRecords(c.records, c.laneM);
        manager.SetUseDeviation(c.deviation);
        AddPort("ROTTERDAM");
        AddPort("HAMBURG");
        dialog->EditRouteName->setText(QString::fromStdString(c.typedName));
        main.stored.clear();
        main.finished = false;
        boxes.Clear();
        dialog->ButtonGenerateClick();
        EXPECT_EQ(main.name, c.name) << c.what;
        // An ASSERT, because front() below needs at least one stored point.
        ASSERT_EQ(main.stored.size(), c.stored) << c.what;
        EXPECT_EQ(main.stored.front().second, c.lane) << c.what;
        EXPECT_TRUE(main.finished) << c.what;
        EXPECT_FALSE(dialog->isVisible()) << c.what;
        int limits = 0;
        // The comparison is case-sensitive and has to be: the message of the waypoint limit is
        // captioned with a small "error", that of a failed creation with "Error". Each match adds
        // 1.
        for (const auto& call : boxes.Calls()) limits += call.caption == "C-Routes error";
        EXPECT_EQ(limits, c.limitMessage ? 1 : 0) << c.what;
    }
}

// The order of hiding and message can't be read afterwards from recorded calls, so a message box
// of the test's own looks at the window at the moment it is shown.
TEST_F(RouteGenerationWindow, AFailedCreationHidesTheWindowBeforeItsMessage)
{
    AddPort("ROTTERDAM");
    AddPort("HAMBURG");
    install.script.path = [](double, double, double, double, std::optional<std::vector<uint8_t>>&) { return E_FAIL; };
    // Starts as true, so the check also fails when the expected message never comes.
    bool visibleAtMessage = true;
    boxes.Clear();
    // Notes the visibility only for the caption of the failed creation, and answers yes to
    // whatever else is asked so that the creation can go on.
    struct Probe final : vcl::MessageBoxes {
        TCRoutesDlg& d;
        bool& seen;
        Probe(TCRoutesDlg& dd, bool& s) : d(dd), seen(s) {}
        int Show(const std::string&, const std::string& caption, uint32_t) override
        {
            if (caption == "C-Routes Error") seen = d.isVisible();
            return vcl::IDYES;
        }
    } probe(*dialog, visibleAtMessage);
    // Takes over from the fixture's recorder until the test ends, so the second half of the test
    // is answered by the probe too. Declared after the probe, it is gone before the probe is.
    vcl::ScopedService<vcl::MessageBoxes> use(probe);
    dialog->ButtonGenerateClick();
    EXPECT_FALSE(visibleAtMessage);
    EXPECT_TRUE(main.stored.empty());
    dialog->show();
    EXPECT_TRUE(dialog->Stops.empty()) << "shown again: an empty stop list";
    // An officer who keeps route monitoring on gets no route; the window keeps its stops.
    SetPathRecords(3);
    // The path script works again here, which leaves the main window's refusal as the only thing
    // that stops the route.
    AddPort("ROTTERDAM");
    AddPort("HAMBURG");
    main.startRoute = false;
    dialog->ButtonGenerateClick();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Stops.size(), 2u);
}

TEST_F(RouteGenerationWindow, ARefusedOptionPutsTheBoxBackAsTheEngineHoldsIt)
{
    // The engine keeps every switch off: turning one on is refused and the box goes back.
    install.script.readBack = 0;
    // Turning the switch on reads back 0, which does not match, so it is refused. The dialog then
    // asks for the old state, off, and this time the 0 read back agrees.
    dialog->CheckBoxRivers->click();
    EXPECT_FALSE(dialog->CheckBoxRivers->isChecked());
    EXPECT_FALSE(manager.UseRivers()) << "the previous state asked for again and taken";
    // The engine answers no read-back at all: both calls refused, the box stays put back and
    // does not flip again.
    install.script.readBack.reset();
    // With reading failing, even the request for the old state can't be confirmed. The box must
    // still end unchecked: setting it back may not count as a new click and start another round.
    install.script.readFails = true;
    dialog->CheckBoxDeepwater->click();
    EXPECT_FALSE(dialog->CheckBoxDeepwater->isChecked());
    // With no fixed answer and no failure left in the script, the switch is accepted, which shows
    // that the earlier refusals left the box usable.
    install.script.readFails = false;
    dialog->CheckBoxDeepwater->click();
    EXPECT_TRUE(dialog->CheckBoxDeepwater->isChecked()) << "taken";
}

TEST_F(RouteGenerationWindow, PortDetailsAndTheKeyboardsOfTheLanguage)
{
    TCRoutesPortDetails d;
    d.Name = "KIEL";
    // A size of 3 has no text and a depth of 0.0 is no depth, so both value labels stay empty
    // instead of showing a number.
    d.Size = 3;
    d.MaxDepth = 0.0;
    d.OilTerminal = true;
    dialog->ShowPortDetails(d);
    EXPECT_EQ(dialog->GroupBoxInfo->title(), "Details for KIEL");
    EXPECT_EQ(dialog->LabelPortSizeVal->text(), "");
    EXPECT_EQ(dialog->LabelPortMaxDepthVal->text(), "");
    // isHidden looks at the label's own flag. isVisible would also be false whenever the page
    // around the label is not on show.
    EXPECT_FALSE(dialog->LabelPortOilTerminal->isHidden());
    EXPECT_TRUE(dialog->LabelPortTugs->isHidden());
    d.Size = kPortMedium;
    d.MaxDepth = 9.5;
    dialog->ShowPortDetails(d);
    EXPECT_EQ(dialog->LabelPortSizeVal->text(), "Medium");
    EXPECT_EQ(dialog->LabelPortMaxDepthVal->text(), "9.5 m.");

    // The language name is matched with its case: "norsk" selects the second keyboard and its
    // layout, "Norsk" falls back to the common one. Each round clicks the same toggle, so the
    // layout must also be chosen anew on the click that puts the keyboard away.
    for (auto [language, layout] : {std::pair{"norsk", "00000414"}, {"Norsk", "00000809"}, {"English", "00000809"}}) {
        main.language = language;
        dialog->SpeedButtonKey->click();
        EXPECT_EQ(main.layout, layout) << language;
        EXPECT_EQ(dialog->iKeyBoard2->isHidden(), std::string(layout) != "00000414") << language;
    }
}

// The port "Info" has a group of its own: its details may cover the keyboard page, and releasing
// "Keyboard" then still folds the window.
TEST_F(RouteGenerationWindow, ReleasingTheKeyboardFoldsTheWindowUnderThePortDetails)
{
    dialog->SpeedButtonKey->click();
    dialog->SpeedButtonToPortInfo->click();
    // Makes sure that the details really cover the keyboard page; otherwise the second click would
    // only repeat the plain case.
    ASSERT_EQ(dialog->PageControlBottom->currentWidget(), dialog->TabSheetInfo);
    ASSERT_FALSE(dialog->PageControlBottom->isHidden());
    dialog->SpeedButtonKey->click();
    EXPECT_TRUE(dialog->PageControlBottom->isHidden());
}

// portOpens counts how often the engine's port table is opened, which tells a search from a list
// that merely stayed the same.
TEST_F(RouteGenerationWindow, ThePortSearchRunsAtTheThirdLetter)
{
    struct Case {
        const char* what;
        const char* typed;
        int searches;
        int lines;
    };
    const Case cases[] = {
        {"two letters", "RO", 0, 0},
        {"the third letter", "ROT", 1, 1},
        {"a fourth letter searches no more", "ROTT", 1, 1},
        {"a digit third is no letter of the search", "RO1", 0, 0},
        {"a comma counts", "HA,", 0, 0},
    };
    for (const Case& c : cases) {
        dialog->hide();
        dialog->show();
        // Emptied before the counter is set to 0, so that only the keys typed next are counted.
        dialog->ComboBoxToPort->setEditText({});
        install.script.portOpens = 0;
        QTest::keyClicks(dialog->ComboBoxToPort->lineEdit(), c.typed);
        EXPECT_EQ(install.script.portOpens, c.searches) << c.what;
        EXPECT_EQ(dialog->ComboBoxToPort->count(), c.lines) << c.what;
        // A chosen line is looked up in Ports by its index, so a differing count would pair a name
        // with another port's data.
        EXPECT_EQ(dialog->Ports.size(), std::size_t(c.lines)) << c.what << ": the lines and Ports go together";
        // Only the beginning is compared, since after a search the box may complete the name
        // behind the letters typed.
        EXPECT_TRUE(dialog->ComboBoxToPort->currentText().startsWith(c.typed)) << c.what << ": the letters typed stay: " << dialog->ComboBoxToPort->currentText().toStdString();
    }
    // "ALL" again with two letters typed: no search; the country shown again: nothing.
    dialog->hide();
    dialog->show();
    dialog->ComboBoxToPort->setEditText({});
    QTest::keyClicks(dialog->ComboBoxToPort->lineEdit(), "RO");
    install.script.portOpens = 0;
    dialog->ComboBoxToCountry->setCurrentIndex(0);
    dialog->ComboBoxToCountryChange();
    EXPECT_EQ(install.script.portOpens, 0);
    dialog->ComboBoxToCountry->setCurrentIndex(1);
    dialog->ComboBoxToCountryChange();
    EXPECT_EQ(dialog->ComboBoxToPort->count(), 3) << "a country lists all its ports";
    dialog->ComboBoxToCountryChange();
    // The counter was last set to 0 before the change to "ALL", so this 1 covers that change, the
    // listing of the country and its repetition: only the listing opened the table.
    EXPECT_EQ(install.script.portOpens, 1) << "the same country again does nothing";
}

// The on-screen keys are clicked with the mouse, yet their letters must reach the port box at its
// own caret and search as typed letters do.
TEST_F(RouteGenerationWindow, OnScreenKeysTypeAtThePortBoxCaret)
{
    dialog->SpeedButtonKey->click();
    dialog->activateWindow();
    // Focus is given only inside an active window. Without this wait hasFocus could be false and
    // the clicks would have no box to type into.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->ComboBoxToPort->setFocus();
    QLineEdit* port = dialog->ComboBoxToPort->lineEdit();
    ASSERT_TRUE(dialog->ComboBoxToPort->hasFocus());
    auto click = [&](char letter) { QTest::mouseClick(dialog->iKeyBoard1->Key(letter), Qt::LeftButton); };

    // The keys search the ports as typed ones do.
    dialog->ComboBoxToPort->setEditText({});
    install.script.portOpens = 0;
    for (char letter : std::string("ROT")) click(letter);
    EXPECT_EQ(install.script.portOpens, 1) << "the third letter searches";
    EXPECT_EQ(dialog->ComboBoxToPort->count(), 1);
    EXPECT_TRUE(port->text().startsWith("ROT")) << port->text().toStdString();
    // Letter by letter into the empty box: each key lands after the one before.
    dialog->ComboBoxToPort->setEditText({});
    // Two letters stay below the search's third, so nothing is completed and the text can be
    // compared exactly.
    for (char letter : std::string("KI")) click(letter);
    EXPECT_EQ(port->text(), "KI");
    // Away and back by the tab key, which selects the whole text: the next key types where
    // the last one left the caret.
    dialog->EditRouteName->setFocus();
    dialog->ComboBoxToPort->setFocus(Qt::TabFocusReason);
    click('E');
    EXPECT_TRUE(port->text().startsWith("KIE")) << port->text().toStdString() << ": the third letter searched, the box completes";
    // A completed name wholly selected: the key adds to it instead of replacing it.
    dialog->ComboBoxToPort->setEditText("HAMBURG");
    // The selection covers the whole name, where an ordinary key press would replace it and leave
    // just "X".
    port->selectAll();
    click('X');
    EXPECT_EQ(port->text(), "HAMBURGX");
    // HAMBURG has 7 letters, so the caret stands behind the added eighth.
    EXPECT_EQ(port->cursorPosition(), 8);
    EXPECT_FALSE(port->hasSelectedText());
}

TEST_F(RouteGenerationWindow, TheStopRowsFollowTheColourScheme)
{
    AddPosition(At(10.1, 54.03));
    AddPosition(At(10.2, 54.06));
    // Makes the second row current, so that the first, whose colours are read below, is not.
    dialog->StringGridStops->setCurrentCell(1, 1);
    EXPECT_EQ(dialog->StringGridStops->item(0, 1)->background().color(), QColor(Qt::yellow));
    // Set before the palette, because the palette change is what makes the dialog ask for the row
    // colours again; the flag by itself notifies nobody.
    main.night = true;
    QPalette nightPalette = dialog->palette();
    nightPalette.setColor(QPalette::Window, Qt::black);
    dialog->setPalette(nightPalette);  // as the scheme's palette reaches the window
    EXPECT_EQ(dialog->StringGridStops->item(0, 1)->background().color(), QColor(Qt::darkYellow));
    EXPECT_EQ(dialog->StringGridStops->item(0, 1)->foreground().color(), QColor(Qt::darkGray));
}

// A specified position's row shows both of its coordinates whole, with one stop or with a
// scroll bar beside six.
TEST_F(RouteGenerationWindow, TheStopListShowsAPositionWhole)
{
    for (int stops = 1; stops <= 6; ++stops) {
        // The longitude moves by 0.01 degrees each time, so the stops are distinct places.
        AddPosition(At(10.1 + 0.01 * stops, 54.03));
        const QString text = dialog->StringGridStops->item(0, 1)->text();
        const int needed = QFontMetrics(dialog->StringGridStops->font()).horizontalAdvance(text);
        EXPECT_GE(dialog->StringGridStops->columnWidth(1), needed + 8) << stops << " stops";
        const int right = dialog->StringGridStops->columnViewportPosition(1) + dialog->StringGridStops->columnWidth(1);
        // The viewport leaves out the scroll bar, so once the rows need one the column has to give
        // way to it and still hold the text.
        EXPECT_LE(right, dialog->StringGridStops->viewport()->width()) << stops << " stops";
    }
}

// Captions a third longer than the English ones (a language's), set while the window is shown
// and before it is shown: every caption fits its control in the control's own font, the
// controls of a row do not overlap and all stay inside the window, on both bottom pages.
TEST_F(RouteGenerationWindow, LongerCaptionsWidenTheirControlsAndTheWindow)
{
    const int englishWidth = dialog->width();
    // The addition is a third rounded up: 4 letters get 2 more, 7 get 3. Buttons with a single
    // character are left as they are.
    auto lengthen = [this] {
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->text().size() > 1) b->setText(b->text() + QString((b->text().size() + 2) / 3, 'w'));
        for (QLabel* l : {dialog->LabelRouteName, dialog->LabelToPort, dialog->LabelRestrictions, dialog->LabelPassages})
            l->setText(l->text() + QString((l->text().size() + 2) / 3, 'w'));
    };
    auto check = [this](const char* when) {
        SCOPED_TRACE(when);
        // Changes of caption are laid out through posted events, which must be delivered before
        // any geometry is read.
        QApplication::processEvents();
        for (QWidget* parent : std::initializer_list<QWidget*>{dialog.get(), dialog->GroupBoxAddStop, dialog->TabSheetMore}) {
            if (!parent->isVisible()) continue;
            std::vector<QWidget*> shown;
            // Direct children only, because geometry is relative to the parent: just siblings can
            // be compared with each other and with the parent's rect.
            for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c->isVisible()) shown.push_back(c);
            for (QWidget* c : shown) {
                const std::string name = c->objectName().toStdString();
                EXPECT_TRUE(parent->rect().contains(c->geometry())) << name;
                QString text;
                if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
                if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
                if (!text.isEmpty()) {
                    EXPECT_GE(c->width(), c->fontMetrics().horizontalAdvance(text)) << name << " \"" << text.toStdString() << "\"";
                }
                for (QWidget* o : shown) {
                    // The stop list is left out of the overlap check, though it must still lie
                    // inside the window.
                    if (o == c || o == dialog->StringGridStops || c == dialog->StringGridStops) continue;
                    EXPECT_FALSE(c->geometry().intersects(o->geometry())) << name << " / " << o->objectName().toStdString();
                }
            }
        }
    };
    check("English");
    EXPECT_EQ(dialog->width(), englishWidth) << "the English captions fit the window as built";
    lengthen();
    check("longer, shown");
    EXPECT_GT(dialog->width(), englishWidth);
    EXPECT_LE(dialog->width(), 1280);
    EXPECT_EQ(dialog->SpdBtnSelInfo->x() + dialog->SpdBtnSelInfo->width() + 4, dialog->width())
        << "the stop buttons stay at the right edge, the stop list takes the room gained";
    dialog->SpeedButtonMore->setChecked(true);
    check("longer, options page");
    dialog->hide();
    // The lambdas above reach into this dialog, so neither may be called from here on; the second
    // window gets its own loops.
    dialog.reset();
    TCRoutesDlg fresh(main);
    for (QAbstractButton* b : fresh.findChildren<QAbstractButton*>())
        if (b->text().size() > 1) b->setText(b->text() + QString((b->text().size() + 2) / 3, 'w'));
    fresh.show();
    QApplication::processEvents();
    for (QAbstractButton* b : fresh.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty()) continue;
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
            << "set before the window is shown: " << b->objectName().toStdString();
    }
    fresh.hide();
}

TEST(RouteGenerationTexts, PositionFieldsAndShortNames)
{
    struct Case {
        const char* lat;
        const char* lon;
        double latDeg, lonDeg;
    };
    // Minutes are sixtieths: 59 and 30.000' give 59.5, 10 and 15.500' give 10.258333. A wrong
    // hemisphere letter in either field makes both coordinates 0. With blanks read as 0, " 5 " is
    // 050 and "3 " is 30 minutes, hence 50.5.
    const Case cases[] = {
        {" 59\u00B030.000' N", "010\u00B015.500' E", 59.5, 10.258333},
        {" 59\u00B030.000' S", "010\u00B015.500' W", -59.5, -10.258333},
        {" 59\u00B030.000' X", "010\u00B015.500' E", 0, 0},
        {" 59\u00B030.000' N", "010\u00B015.500' N", 0, 0},
        {" 5 \u00B03 .   ' N", "010\u00B0  .   ' E", 50.5, 10.0},  // blanks read as 0
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        const ce::GeoPoint p = PositionFromFields(c.lat, c.lon);
        EXPECT_NEAR(ce::geo::nrm2deg(p.lat), c.latDeg, 1e-6) << c.lat;
        EXPECT_NEAR(ce::geo::nrm2deg(p.lon), c.lonDeg, 1e-6) << c.lon;
    }
    // The flag chooses the longitude form, with three digits of degrees and E or W. A latitude has
    // a blank in front and N or S.
    EXPECT_EQ(PositionFieldText(ce::geo::deg2nrm(59.5), false), " 59\u00B030.000' N");
    EXPECT_EQ(PositionFieldText(ce::geo::deg2nrm(-10.258333), true), "010\u00B015.500' W");
    EXPECT_EQ(PositionFieldText(ce::geo::deg2nrm(10.2583), true), "010\u00B015.498' E");
    // 0.42 degrees is 25.2 minutes, shown as whole minutes.
    EXPECT_EQ(StopShortName(ce::geo::toGeoPoint(-76.42, 38.5)), "38 30N  76 25W");
    EXPECT_EQ(LaneValueOf(9), 1);
    EXPECT_EQ(LaneValueOf(1852), 100);
    // The least value is 1 even for no width; the 0 stored for a route without deviation does not
    // come from here.
    EXPECT_EQ(LaneValueOf(0), 1);
}

}  // namespace
}  // namespace korvan::routeexchange
