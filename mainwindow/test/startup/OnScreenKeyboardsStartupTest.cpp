// The on-screen keyboards of the text-entry windows in the started program: the position
// window's keypad, the route editor's keypad and the object information window's keyboard of
// the language the main window shows, each typing into its field, grabbed by day and at night;
// the object information window's keyboard layout, pointer and keypad text entry while shown.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreKeys.h"
#include "objects/windows/TPositionDlg.h"
#include "navtools/marcalc/TMarCalc.h"
#include "mainwindow/keys/KeyCommands.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/KeyBoard.h"
#include "platform/vcl/KeyboardLayoutSwitch.h"

namespace korvan::mainwindow {
namespace {

namespace vk = vcl::vk;

class OnScreenKeyboardsStartupTest : public test::StartedWindowTest {
protected:
    // Members are destroyed in reverse order, so the harness with its view goes before the form.
    // Clearing the pointer first keeps the form from holding a view that no longer exists. The
    // form is null if a test ends before Start().
    ~OnScreenKeyboardsStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
    }
    // The form is shown first because the harness takes its size from the laid-out MapBox. The
    // form only borrows the view; the harness owns it. The chart starts at 59 N, 10.5 E, with the
    // longitude given first.
    void Start()
    {
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
        harness->start(nullptr, ce::GeoPoint{ce::geo::deg2nrm(10.5), ce::geo::deg2nrm(59.0)}, 50000);
        form->MapBoxView = &harness->view;
    }
    // Keyboard focus belongs to the active window only, so the tests that wait for a focused field
    // call this first.
    static void Activate(QWidget& window)
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Clicks the keyboard's own buttons instead of sending key events, so the path from button to
    // field is tested. A missing key ends only this function, not the calling test, which then
    // fails on the text.
    static void Type(vcl::IKeyBoard* keys, std::initializer_list<int> virtualKeys)
    {
        for (int k : virtualKeys) {
            ASSERT_NE(keys->Key(k), nullptr) << k;
            QTest::mouseClick(keys->Key(k), Qt::LeftButton);
        }
    }
    // A mark named `name` in the started program's store.
    objects::IdRecord StoredMark(const char* name)
    {
        MarinerObjects* mariners = form->MarinerObjectStore();
        EXPECT_TRUE(mariners != nullptr && mariners->open);
        objects::IdRecord mark{};
        // ASSERT cannot be used in a function that returns a value, so a missing store is reported
        // above and an empty record returned.
        if (mariners == nullptr) return mark;
        mark.kind = objects::kKindSymbol;
        mark.id = mariners->store.NewObjectId(objects::kKindSymbol);
        // Positions in the record are in 1/10000 minute: one degree is 60 x 10000 = 600000, so
        // this is 59 N and, with the half degree of 300000, 10.5 E, the centre of the chart.
        mark.lat1 = mark.lat2 = 59 * 600000;
        mark.lon1 = mark.lon2 = 10 * 600000 + 300000;
        mark.count = 52;
        std::strcpy(mark.text, name);
        EXPECT_EQ(mariners->store.AddHeaderNudged(mark, false, 1), 0);
        return mark;
    }
    // May return null after reporting it, so each caller asserts the pointer before use.
    objects::TQueryDlg* InformationWindow()
    {
        auto* dlg = form->findChild<objects::TQueryDlg*>("QueryDlg");
        EXPECT_NE(dlg, nullptr) << "the program makes the object information window";
        return dlg;
    }
    // The order of the entries matters: index 0 is English and 1 Norwegian, and the tests select
    // by index.
    void OfferLanguages()
    {
        form->cmbLanguage->clear();
        form->cmbLanguage->addItems({"english", "norsk"});
        form->cmbLanguage->setCurrentIndex(0);
    }
    std::unique_ptr<TForm1> form;
    std::unique_ptr<chartview::test::ViewHarness> harness;
};

TEST_F(OnScreenKeyboardsStartupTest, ThePositionKeypadMovesTheChartToTheTypedPosition)
{
    Start();
    auto* dlg = form->findChild<objects::TPositionDlg*>("PositionDlg");
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(harness->view.ready());
    dlg->show();
    Activate(*dlg);
    QTest::mouseClick(dlg->btnKbd, Qt::LeftButton);
    ASSERT_TRUE(dlg->iKeyBoard1->isVisible());
    // The keypad types into the focused field, and focus may arrive only after some events, so the
    // test waits before the first key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dlg->edLat; }));
    dlg->edLat->setCursorPosition(0);
    // Number pad key codes are 96 plus the digit, so 101 is 5 and 105 is 9.
    Type(dlg->iKeyBoard1, {101, 105, 99, 96, 96, 96, 96});  // 5 9 3 0 0 0 0: 59°30.000'
    EXPECT_EQ(dlg->edLat->displayText(), QString::fromUtf8(" 59°30.000' N"));
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    int32_t lat = 0;
    harness->view.GetViewParameters(nullptr, nullptr, &lat, nullptr, nullptr);
    // The chart started at 59.0, so 59.5 shows that OK moved it.
    EXPECT_NEAR(ce::geo::nrm2deg(lat), 59.5, 0.01);
    test::KeepDayAndNight(*dlg, "PositionDlgKeypad");
    dlg->hide();
}

// The bridge keypad types digits while the position window or the calculation window is open:
// its key 5 then runs no command; once the window is closed it opens the scroll panel again.
TEST_F(OnScreenKeyboardsStartupTest, KeypadKeysTypeDigitsWhileThePositionOrCalculationWindowIsOpen)
{
    Start();
    auto* position = form->findChild<objects::TPositionDlg*>("PositionDlg");
    auto* calculation = form->findChild<navtools::TMarCalc*>("MarCalc");
    ASSERT_TRUE(position != nullptr && calculation != nullptr);
    constexpr int kKeyFive = 22;
    const auto pressFive = [&] {
        form->MainLoopWork().keyCommands.HandleKeypadKey(kKeyFive, 0);
        // At 20 ms a tick this is 800 ms. Without the wait the press in the next step could count
        // as a repeat of this one.
        for (int tick = 0; tick < 40; ++tick) form->iThreadTimers1Timer1(nullptr);  // past the repeat window
    };
    const struct {
        const char* name;
        QWidget* window;
        QAbstractButton* opener;
    } cases[] = {{"position", position, form->findChild<QToolButton*>("btnPosition")}, {"calculation", calculation, form->CalcBtn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.opener, nullptr);
        // Hidden at the start of each case, so that the panel's state shows whether key 5 ran its
        // command.
        form->pnScroll->hide();
        c.opener->click();
        ASSERT_TRUE(c.window->isVisible());
        // Opening the window switches the shared entry mode to digits and hiding it switches back
        // to commands; the key handler works by this mode.
        EXPECT_EQ(form->MainLoopWork().keypadPress.entryMode, keys::kEntryDigits);
        pressFive();
        EXPECT_TRUE(form->pnScroll->isHidden()) << "the key typed a digit";
        c.window->hide();
        EXPECT_EQ(form->MainLoopWork().keypadPress.entryMode, keys::kEntryCommands);
        pressFive();
        EXPECT_FALSE(form->pnScroll->isHidden()) << "the key is the scroll panel's again";
    }
}

TEST_F(OnScreenKeyboardsStartupTest, TheRouteEditorKeypadTypesASpeedIntoTheGrid)
{
    Start();
    core::R_typ& route = core::PrimaryRoute;
    // The route is program-wide, so it is emptied before use and again at the end.
    route = core::R_typ{};
    for (int i = 0; i < 3; ++i) {
        route.waypoints[i].lat = ce::geo::deg2nrm(59.0 + 0.1 * i);
        route.waypoints[i].lon = ce::geo::deg2nrm(10.5);
    }
    route.count = 3;
    route.state = 1;
    route.routeId = core::kRouteIdSkipsBearingTest;  // a route without a stored object
    // Speeds are in tenths of a knot: 100 is 10.0 kn, and the typed 20.5 is stored as 205.
    route.defaultSpeed = 100;
    route.defaultXtd = 10;
    route.defaultRadius = 10;
    std::strcpy(route.name, "Keypad");
    core::ActiveRoute = &route;
    ASSERT_NE(form->WpDlg, nullptr) << "the program makes the route editor";
    objects::TWpDlg& editor = *form->WpDlg;
    editor.show();
    Activate(editor);
    QTest::mouseClick(editor.btnKbd, Qt::LeftButton);
    ASSERT_TRUE(editor.iKeyBoard1->isVisible());
    // Row 0 is the heading, so grid row 1 is waypoint 0, and three waypoints make four rows.
    editor.Grid->FocusCell(objects::kColSpeed, 1);
    editor.Grid->setFocus();
    // The keypad follows the focus with a delay; keys clicked before the grid is its target would
    // not reach the cell.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.iKeyBoard1->TypingTarget() == editor.Grid; }));
    Type(editor.iKeyBoard1, {98, 96, vk::OemPeriod, 101, vk::Return});  // 2 0 . 5 Enter
    // Lets pending events run before the route and the grid are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(route.waypoints[0].legSpeed, 205);
    EXPECT_EQ(editor.Grid->Cells(objects::kColSpeed, 1), "20.5 kn");
    EXPECT_EQ(editor.Grid->RowCount(), 4) << "every waypoint listed";
    test::KeepDayAndNight(editor, "WpDlgKeypad");
    editor.btnXClick(editor.btnX);
    EXPECT_FALSE(editor.iKeyBoard1->isVisible());
    // A language picked while the editor is open shows its keypad again.
    form->cmbLanguageChange(form->cmbLanguage);
    EXPECT_TRUE(editor.iKeyBoard1->isVisible());
    EXPECT_EQ(editor.Grid->Cells(objects::kColSpeed, 1), "20.5 kn") << "the route recalculated and shown";
    editor.hide();
    route = core::R_typ{};
}

TEST_F(OnScreenKeyboardsStartupTest, TheInformationWindowShowsTheKeyboardOfTheLanguageAndTypesTheName)
{
    Start();
    objects::TQueryDlg* dlg = InformationWindow();
    ASSERT_NE(dlg, nullptr);
    const objects::IdRecord mark = StoredMark("Skj");
    // Must come before ShowObject, which chooses the keyboard by the language selected at that
    // moment.
    OfferLanguages();
    dlg->ShowObject({.header = mark});
    Activate(*dlg);
    EXPECT_TRUE(dlg->iKeyBoard1->isVisible());
    EXPECT_FALSE(dlg->iKeyBoard2->isVisible());
    const int overlay = form->MapBox->width();
    // From an overlay width of 1120 the panel takes a quarter, for example 400 of 1600; below that
    // it is fixed at 320.
    EXPECT_EQ(dlg->Panel1->width(), overlay >= 1120 ? overlay / 4 : 320);

    // The operator picks Norwegian while the window is open: it takes the Norwegian keyboard.
    form->cmbLanguage->setCurrentIndex(1);
    form->cmbLanguageChange(form->cmbLanguage);
    EXPECT_FALSE(dlg->iKeyBoard1->isVisible());
    ASSERT_TRUE(dlg->iKeyBoard2->isVisible());
    dlg->Text->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->iKeyBoard2->TypingTarget() == dlg->Text; }));
    // Puts the cursor behind the name without selecting, so the keys add to "Skj" and do not
    // replace it.
    dlg->Text->end(false);
    constexpr int kOem7 = 222;  // "æ" on the Norwegian keyboard
    // No shift key is clicked, so 'R', which is the key's code, types a small r.
    Type(dlg->iKeyBoard2, {kOem7, 'R'});
    EXPECT_EQ(dlg->Text->text(), QString::fromUtf8("Skjær"));
    test::KeepDayAndNight(*dlg, "QueryDlgNorwegianKeyboard");
    dlg->OKBtn->click();
    objects::IdRecord stored{};
    ASSERT_EQ(form->MarinerObjectStore()->store.ReadHeader(objects::kKindSymbol, mark.id, stored), 0);
    // The store keeps one byte for each character: "æ" is E6 there, not the two bytes of UTF-8.
    // The r that follows is no hex digit, so it ends the escape.
    EXPECT_STREQ(stored.text, "Skj\xE6r");
}

TEST_F(OnScreenKeyboardsStartupTest, TheShownInformationWindowTakesLayoutPointerAndKeypadAndGivesThemBack)
{
    Start();
    objects::TQueryDlg* dlg = InformationWindow();
    ASSERT_NE(dlg, nullptr);
    const objects::IdRecord mark = StoredMark("Buoy");
    OfferLanguages();
    vcl::KeyboardLayoutSwitch& layout = CompositionRoot::KeyboardLayoutOf(*form);
    // A copy taken before any window is shown, as the active layout changes in the loop.
    const std::string layoutAtStart = layout.ActiveLayoutName();
    // A reference to the live mode: the loop sets it through this name and reads back what the
    // window did.
    int& keypadMode = form->MainLoopWork().keypadPress.entryMode;
    constexpr int kEnglish = 0, kNorwegian = 1, kNoSwitch = -1;
    struct Case {
        const char* name;
        int language;
        int pickedWhileShown;  // a language picked in the main window while the window is open
        // Differs from case to case, so a window that always went back to one fixed mode on hiding
        // would fail.
        int keypadModeBefore;
        std::string_view layoutShown;
    };
    const Case cases[] = {
        {"english", kEnglish, kNoSwitch, keys::kEntryCommands, vcl::kLayoutEnglishUk},
        {"norsk, keypad typing digits", kNorwegian, kNoSwitch, keys::kEntryDigits, vcl::kLayoutNorwegian},
        // The language change runs the window's show steps again; hiding still gives back
        // what the window found when it was opened, not what it had set itself.
        {"norsk picked while open", kEnglish, kNorwegian, keys::kEntryHemisphere, vcl::kLayoutNorwegian},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->cmbLanguage->setCurrentIndex(c.language);
        // Set before ShowObject, because the window remembers mode, layout and pointer when it
        // opens.
        keypadMode = c.keypadModeBefore;
        const QPoint pointer(700, 300);
        QCursor::setPos(pointer);
        dlg->ShowObject({.header = mark});
        ASSERT_TRUE(dlg->isVisible());
        if (c.pickedWhileShown != kNoSwitch) {
            form->cmbLanguage->setCurrentIndex(c.pickedWhileShown);
            form->cmbLanguageChange(form->cmbLanguage);
        }
        EXPECT_EQ(layout.ActiveLayoutName(), c.layoutShown);
        EXPECT_EQ(keypadMode, keys::kEntryLetters) << "keypad keys type letters";
        // The target is worked out from the window's frame, so it holds wherever the window is
        // placed: 90 pixels in, and 38 below the top of Panel3.
        EXPECT_EQ(QCursor::pos(), dlg->frameGeometry().topLeft() + QPoint(90, dlg->Panel3->y() + 38))
            << "the pointer on the buttons";
        dlg->OKBtn->click();
        ASSERT_FALSE(dlg->isVisible());
        // This also prepares the next case, which again starts from the original layout.
        EXPECT_EQ(layout.ActiveLayoutName(), layoutAtStart);
        EXPECT_EQ(keypadMode, c.keypadModeBefore);
        EXPECT_EQ(QCursor::pos(), pointer);
    }
}

TEST_F(OnScreenKeyboardsStartupTest, KeypadKeysTypeLettersIntoTheShownInformationWindow)
{
    Start();
    objects::TQueryDlg* dlg = InformationWindow();
    ASSERT_NE(dlg, nullptr);
    const objects::IdRecord mark = StoredMark("Skj");
    dlg->ShowObject({.header = mark});
    Activate(*dlg);
    dlg->Text->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dlg->Text; }));
    dlg->Text->end(false);
    // Key 7 of the keypad three times, 400 ms apart: 7, then P over it, then Q over that.
    constexpr int kKeySeven = 24;
    for (int press = 0; press < 3; ++press) {
        form->MainLoopWork().keyCommands.HandleKeypadKey(kKeySeven, 0);
        // 20 ticks of 20 ms are the 400 ms between presses, short enough for each press to replace
        // the last character. The test of key 5 runs 40 ticks to get past that.
        for (int tick = 0; tick < 20; ++tick) form->iThreadTimers1Timer1(nullptr);
    }
    // Three presses leave one character: 7 is added, P replaces it, and Q replaces P.
    EXPECT_EQ(dlg->Text->text(), "SkjQ");
    dlg->OKBtn->click();
    EXPECT_EQ(form->MainLoopWork().keypadPress.entryMode, keys::kEntryCommands) << "keypad keys are commands again";
    objects::IdRecord stored{};
    ASSERT_EQ(form->MarinerObjectStore()->store.ReadHeader(objects::kKindSymbol, mark.id, stored), 0);
    // OK must store the text as shown, without the characters passed through on the way to Q.
    EXPECT_STREQ(stored.text, "SkjQ");
}

}  // namespace
}  // namespace korvan::mainwindow
