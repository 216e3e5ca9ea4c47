// The object information window over a store: what it shows of routes, symbols and own-track
// points, the route password lock, the route texts stored when it hides, its place above the
// route editor, and picture links to missing files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <cstdlib>
#include <cstring>

#include "core/colours/ColourScheme.h"
#include "core/colours/test/SysColourGuard.h"
#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"
#include "chartmanager/test/GrabAtDayAndNight.h"
#include "objects/test/StoreFixture.h"
#include "platform/vcl/KeyBoard.h"
#include "platform/vcl/KeyboardLayoutSwitch.h"
#include "objects/windows/TQueryDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "routefiles/tags/TextTagManager.h"

namespace korvan::objects {
namespace {

// Exercises the object information window over a real store, with a fake main window that lends it
// one route in memory and records its requests. The fixture writes records into the store, shows
// them through ShowObject, edits the fields or clicks the on-screen keyboards, then reads the
// store back after the window hides, since that is when the edits are written. Route tests
// therefore check two copies, the stored text and the route held by the fake. The store has to be
// open before the window is built and closed after it is gone.
struct FakeQueryWindow final : MainWindowForQueryWindow {
    // The same route for whatever id is asked; the fixture's Route helper sets its id to match the
    // stored one. The fake keeps ownership and lends a plain pointer.
    core::R_typ* PickedRoute(int32_t) override { return route.get(); }
    bool RouteStoredForward() const override { return true; }
    void ReloadRoute(int32_t id) override { reloaded = id; }
    void RouteRemarksChanged() override { ++remarksChanged; }
    std::string EnteredRoutePassword() const override { return entered; }
    void SetEnteredRoutePassword(const std::string& p) override { entered = p; }
    ce::GeoPoint LastPickPosition() const override { return pickPosition; }
    void SetLastPickPosition(const ce::GeoPoint& p) override { pickPosition = p; }
    QRect RouteEditorFrame() const override { return editor; }
    void UpdateRouteEditor() override { ++editorUpdates; }
    void ShowRouteEditorAgain() override { ++editorShown; }
    // Its lower edge is at 1000, the value the placement tests expect while no route editor is
    // open.
    QRect MainWindowFrame() const override { return {0, 0, 1280, 1000}; }
    int OverlayWidth() const override { return overlayWidth; }
    std::string LanguageShown() const override { return language; }
    void HideChartInspectors() override { ++inspectorsHidden; }
    void FocusPositionWindow() override {}
    void LayoutPanels() override {}
    void SetOverlayDirty() override { ++dirty; }
    void ShowChartObjectsAt(const ce::GeoPoint& p) override { queried = p; }
    int KeypadEntryMode() const override { return keypadMode; }
    void SetKeypadEntryMode(int mode) override { keypadMode = mode; }
    // A fixed time, so that the time stamped on a changed object can be compared exactly.
    uint32_t StationTimeUtc() const override { return 1'800'000'600u; }
    bool RouteReplicationActive() const override { return false; }
    int ReplicationCountdown() const override { return countdown; }
    void SetReplicationCountdown(int ticks) override { countdown = ticks; }
    bool CurrentTrack(int32_t, double&, int&) const override { return false; }
    // Any index is answered with the same course and speed. The index counts from 0 while the
    // window numbers points from 1, so index 4 is shown as point 5.
    std::optional<OwnTrackPointInfo> OwnTrackPoint(int index) const override
    {
        OwnTrackPointInfo p;
        p.index = index;
        p.courseDeg = 45;
        p.speedKn = 12.5;
        return p;
    }
    bool SecondPastTrackShown() const override { return false; }
    bool ShowPicture(const std::string&) override { return false; }
    void HidePicture() override {}

    std::unique_ptr<core::R_typ> route = std::make_unique<core::R_typ>();
    std::string entered;
    ce::GeoPoint pickPosition{};
    // Empty by default, which stands for no route editor open; a test gives it a rectangle to have
    // the window placed above it.
    QRect editor;
    int32_t reloaded = 0;
    int remarksChanged = 0;
    int editorUpdates = 0, editorShown = 0, inspectorsHidden = 0, dirty = 0 , countdown = 0;
    int overlayWidth = 1280;
    int keypadMode = 0;
    std::string language = "english";
    ce::GeoPoint queried{};
};

class TQueryDlgTest : public test::StoreTest {
protected:
    void SetUp() override
    {
        // Base set-up and Open come first because the window is constructed with a reference to
        // the open store.
        StoreTest::SetUp();
        Open();
        dlg = std::make_unique<TQueryDlg>(*db, main, layouts);
    }
    void TearDown() override
    {
        // The window goes before the base class closes the store it refers to.
        dlg.reset();
        StoreTest::TearDown();
    }
    // Writes a header record to the store and returns a pick holding the same header, as if the
    // object had been picked on the chart. The id also shifts the position, so objects with
    // different ids do not coincide.
    ObjectPick Stored(int16_t kind, int32_t id, const char* name, int16_t count = 0)
    {
        IdRecord h = Header(kind, id, 35000000 + id, 6000000);
        h.count = count;
        h.type = 4;
        std::strncpy(h.text, name, sizeof h.text - 1);
        EXPECT_EQ(Add(h), 0);
        return {.header = h};
    }
    // Prepares both sides of a route: header, point 1 and its text in the store, and id and count
    // in the fake's route. An empty text writes no text record at all. The count is reset to 2 on
    // every call, so a test wanting another number must set it afterwards.
    ObjectPick Route(int32_t id, const std::string& text)
    {
        ObjectPick pick = Stored(kKindRoute, id, "Coastal");
        EXPECT_EQ(AddPoint(id, 1), 0);
        if (!text.empty()) {
            EXPECT_EQ(AddText(id, 1, text), 0);
        }
        main.route->routeId = id;
        main.route->count = 2;
        // Information number 1 selects the first waypoint: its text is stored under number 1 and
        // its remarks are waypoints[0] in memory.
        pick.infoNumber = 1;
        pick.storedPoint = true;
        return pick;
    }

    // Declared before the service that refers to it, and both before the window, so message boxes
    // raised by the window are recorded instead of shown.
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    FakeQueryWindow main;
    vcl::ProcessKeyboardLayout layouts;
    std::unique_ptr<TQueryDlg> dlg;
};

TEST_F(TQueryDlgTest, RouteTextsAreShownAndStoredOnHide)
{
    // The stored text is lines of braced tags followed by free text: {FR} and {TO} go to their own
    // fields, and only the rest, "hello", to the remarks.
    dlg->ShowObject(Route(700, "{FR}A\r\n{TO}B\r\nhello"));
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->pnRouteInfo->isVisible());
    EXPECT_EQ(dlg->edFR->text(), "A");
    EXPECT_EQ(dlg->edTO->text(), "B");
    EXPECT_EQ(dlg->ObjInfo->toPlainText(), "hello");
    EXPECT_TRUE(dlg->WpBtn->isVisible());
    EXPECT_EQ(dlg->WpBtn->text(), "WP info");
    EXPECT_TRUE(dlg->windowTitle().startsWith("ROUTE WP  (id: 700)")) << dlg->windowTitle().toStdString();

    dlg->edOW->setText("Mate");
    dlg->OKBtn->click();
    EXPECT_FALSE(dlg->isVisible());
    std::string stored;
    ASSERT_TRUE(db->ReadText(700, 1, stored));
    // The owner typed above has become a new {OW} line after the existing tags and ahead of the
    // free text; fields left empty write no tag.
    EXPECT_EQ(stored, "{FR}A\r\n{TO}B\r\n{OW}Mate\r\nhello");
    EXPECT_EQ(main.route->routeOwner, "Mate");
    EXPECT_EQ(main.editorUpdates, 1);
    EXPECT_STREQ(dlg->metaObject()->className(), "korvan::objects::TQueryDlg") << "found by the floating-window rule";
    // Only with this variable set, to a folder, are pictures of the window saved for looking at;
    // an ordinary run writes none.
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
        dlg->ShowObject(Route(701, "{FR}Bergen\r\n{TO}Stavanger\r\n{TG}coastal pilot\r\nPilot boards at Feistein."));
        dlg->grab().save(QString(keep) + "/QueryDlgRoute.png");
    }
}

// The recent tags are the program's one list in UTF-8 (the object list and the recent-tag
// window read them so): a Norwegian route tag goes in and comes back as the letters it is.
TEST_F(TQueryDlgTest, NorwegianRouteTagsReachTheRecentTagsAndComeBackWhole)
{
    routefiles::TextTagManager& recent = routefiles::TheTextTagManager();
    // The list is shared by the whole program, so it is emptied for an exact count below and put
    // back at the end.
    const std::vector<std::string> before = recent.RecentTags;
    recent.RecentTags.clear();
    dlg->ShowObject(Route(705, "{TG}Bod\xF8\r\nhello"));  // the store holds the single-byte code page
    ASSERT_TRUE(dlg->RoutePanelShown());
    EXPECT_EQ(dlg->edTG->text(), QString::fromUtf8("Bod\u00F8"));
    // Tags are passed in UTF-8 and joined in the field with a comma and a blank; removing one
    // takes its separator too, and one added again goes to the end.
    dlg->AddTag("\u00C5lesund");
    EXPECT_EQ(dlg->edTG->text(), QString::fromUtf8("Bod\u00F8, \u00C5lesund"));
    dlg->RemoveTag("Bod\u00F8");
    EXPECT_EQ(dlg->edTG->text(), QString::fromUtf8("\u00C5lesund"));
    dlg->AddTag("Bod\u00F8");
    dlg->OKBtn->click();
    ASSERT_EQ(recent.RecentTags.size(), 2u);
    EXPECT_EQ(recent.RecentTags[0], "\u00C5lesund");
    EXPECT_EQ(recent.RecentTags[1], "Bod\u00F8");
    std::string stored;
    ASSERT_TRUE(db->ReadText(705, 1, stored));
    // Back to one byte per letter. The escape \xC5 ends at the l because that is no hexadecimal
    // digit; in front of a letter from a to f the literal would have to be split.
    EXPECT_EQ(stored, "{TG}\xC5lesund, Bod\xF8\r\nhello");
    recent.RecentTags = before;
}

// The route monitoring panel shows a waypoint's remarks: it is told when they are stored, and
// only then. (The window's own side of the connection; the main window's answer is the panel's
// refresh that route edits use.)
TEST_F(TQueryDlgTest, StoredRemarksRefreshTheRouteMonitoringPanel)
{
    dlg->ShowObject(Route(702, "{FR}A\r\nhello"));
    // Typed into the name field only. The window still stores on OK, but the remarks are as they
    // were, so the panel must not be told.
    QTest::keyClicks(dlg->Text, " 2");
    dlg->OKBtn->click();
    EXPECT_EQ(main.remarksChanged, 0) << "only the name changed";

    dlg->ShowObject(Route(703, "hello"));
    // The cursor may stand at the start after the text is loaded; at the end the typing gives
    // "hello pilot".
    dlg->ObjInfo->moveCursor(QTextCursor::End);
    QTest::keyClicks(dlg->ObjInfo, " pilot");
    dlg->OKBtn->click();
    EXPECT_EQ(main.route->waypoints[0].remarks, "hello pilot");
    EXPECT_EQ(main.remarksChanged, 1);
}

// A route joined on load to the waypoints held is no stored route: the window calls it
// extended, gives the joined route's length and waypoints, and leaves its critical point alone.
TEST_F(TQueryDlgTest, ARouteJoinedOnLoadIsShownExtended)
{
    ObjectPick pick = Route(720, "");
    // After Route(), which sets the count to 2. The length is then 1.25 + 2.0 + 4.5 = 7.75, shown
    // as 7.8; had the leg of the third and last waypoint been counted it would be 16.75.
    main.route->count = 3;
    main.route->waypoints[0].turnArc = 1.25;
    main.route->waypoints[0].legStraight = 2.0;
    main.route->waypoints[1].legStraight = 4.5;
    main.route->waypoints[2].legStraight = 9.0;  // past the last waypoint: no leg
    main.route->joinOnLoad = 1;
    dlg->ShowObject(pick);
    EXPECT_TRUE(dlg->windowTitle().startsWith("ROUTE WP (extended)  (id: 720)")) << dlg->windowTitle().toStdString();
    EXPECT_TRUE(dlg->ObjData->toPlainText().contains("Length: 7.8 Nm.  3 points")) << dlg->ObjData->toPlainText().toStdString();
    EXPECT_FALSE(dlg->ckWarning->isEnabled());
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
        core::test::SysColourGuard look;
        dlg->grab().save(QString(keep) + "/QueryDlgExtended-day.png");
        core::SourceColours night;
        night.background = 0x080808;
        night.text = 0x405050;
        core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, night);
        QApplication::processEvents();
        dlg->grab().save(QString(keep) + "/QueryDlgExtended-night.png");
        // The colour scheme belongs to the whole program, so day is applied again before the test
        // goes on.
        core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, {});
    }
    dlg->hide();

    // The same route in memory, no longer joined: the title and the check box must follow the flag
    // on each showing and not keep the state of the route before.
    main.route->joinOnLoad = 0;
    dlg->ShowObject(Route(721, ""));
    EXPECT_TRUE(dlg->windowTitle().startsWith("ROUTE WP  (id: 721)")) << dlg->windowTitle().toStdString();
    EXPECT_TRUE(dlg->ckWarning->isEnabled());
}

TEST_F(TQueryDlgTest, APasswordLocksTheRouteUntilItIsTyped)
{
    // The lock compares the route's password with the one the main window remembers as entered,
    // which is still empty here. It must be set before the route is shown.
    main.route->routePassword = "pw";
    dlg->ShowObject(Route(710, "{FR}A\r\n{PW}pw\r\nhello"));
    EXPECT_TRUE(dlg->Locked());
    EXPECT_TRUE(dlg->windowTitle().endsWith(" (locked)"));
    EXPECT_FALSE(dlg->edFR->isEnabled());
    EXPECT_TRUE(dlg->ObjInfo->isReadOnly());
    EXPECT_EQ(dlg->btnPWSet->text(), "Unlock");
    // The field stays empty although the stored text has the password, so a locked route does not
    // give it away.
    EXPECT_TRUE(dlg->edPW->text().isEmpty());

    dlg->edPW->setText("wrong");
    EXPECT_TRUE(dlg->btnPWSet->isEnabled());
    dlg->btnPWSet->click();
    // A wrong password keeps the window open and only clears the field for another try.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->edPW->text().isEmpty());
    // Read-only stops the user's typing but not setPlainText, so the remarks really differ here.
    // The stored text checked below must be the old one: a locked route is not written when the
    // window hides.
    dlg->ObjInfo->setPlainText("not stored while locked");
    dlg->edPW->setText("pw");
    dlg->btnPWSet->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(main.entered, "pw");
    EXPECT_EQ(main.editorShown, 1);
    std::string stored;
    db->ReadText(710, 1, stored);
    EXPECT_EQ(stored, "{FR}A\r\n{PW}pw\r\nhello");

    dlg->ShowObject(Route(711, ""));
    // The fake's route still carries "pw", so it is the remembered entry that opens it, not a
    // missing password.
    EXPECT_FALSE(dlg->Locked()) << "the typed password opens every route with it";
    EXPECT_TRUE(dlg->edFR->isEnabled());
}

TEST_F(TQueryDlgTest, BracesNeverReachTheStoredPassword)
{
    dlg->ShowObject(Route(720, "{FR}A\r\n"));
    ASSERT_FALSE(dlg->Locked());
    EXPECT_EQ(dlg->btnPWSet->text(), "Set");
    // Braces mark the tags in the stored text, so one inside a password could be read as the start
    // of another tag. The button is disabled as soon as the field contains one.
    dlg->edPW->setText("se{cret");
    EXPECT_FALSE(dlg->btnPWSet->isEnabled());
    dlg->edPW->setText("secret");
    ASSERT_TRUE(dlg->btnPWSet->isEnabled());
    dlg->btnPWSet->click();
    EXPECT_FALSE(dlg->isVisible());
    std::string stored;
    db->ReadText(720, 1, stored);
    // Setting the password closes the window and stores at once: the {PW} line joins the tags, and
    // with no remarks nothing follows it.
    EXPECT_EQ(stored, "{FR}A\r\n{PW}secret\r\n");
    EXPECT_EQ(main.route->routePassword, "secret");
}

TEST_F(TQueryDlgTest, SitsAboveTheRouteEditorOrAtTheBottomOfTheMainWindow)
{
    dlg->ShowObject(Stored(kKindSymbol, 730, "Buoy"));
    // QRect::bottom() is top + height - 1, hence the + 1 to compare it with an edge.
    EXPECT_EQ(dlg->frameGeometry().bottom() + 1, 1000);
    dlg->hide();
    main.editor = {0, 600, 800, 300};
    dlg->ShowObject(Stored(kKindSymbol, 731, "Buoy 2"));
    // The editor's rectangle starts at 600 and is 300 high; the window must end at its top, 600,
    // and not at its lower edge.
    EXPECT_EQ(dlg->frameGeometry().bottom() + 1, 600);
}

// With [Options] win95_look_enabled the window paints its own frame; its panels fill the client
// area inside it.
TEST_F(TQueryDlgTest, WithTheProgramsOwnFrameThePanelsStayInsideIt)
{
    // Replaces the window from SetUp with one built while the setting is on, which is when it gets
    // its frame. The setting is switched off again straight after.
    dlg.reset();
    core::SetWin95LookEnabled(true);
    dlg = std::make_unique<TQueryDlg>(*db, main, layouts);
    core::SetWin95LookEnabled(false);
    EXPECT_NE(dlg->findChild<core::FrameDecorator*>(), nullptr);
    dlg->ShowObject(Stored(kKindSymbol, 732, "Buoy"));
    QApplication::processEvents();
    const QRect client = dlg->contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    EXPECT_EQ(dlg->frameGeometry().bottom() + 1, 1000) << "still at the main window's bottom";
    for (QWidget* c : dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) EXPECT_TRUE(client.contains(c->geometry())) << c->objectName().toStdString();
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*dlg, "object-information-framed"));
    dlg->hide();
}

TEST_F(TQueryDlgTest, TheKeyboardOfTheLanguageTypesIntoTheFieldEnteredAndTabMovesOn)
{
    dlg->ShowObject(Route(702, "{FR}A\r\nhello"));
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_TRUE(dlg->iKeyBoard1->isVisible());
    EXPECT_FALSE(dlg->iKeyBoard2->isVisible());
    EXPECT_EQ(dlg->iKeyBoard1->LayoutName(), vcl::kLayoutEnglishUk);
    EXPECT_EQ(dlg->iKeyBoard1->height(), dlg->Panel1->height());

    dlg->edFR->setFocus();
    dlg->edFR->clear();
    ASSERT_EQ(dlg->iKeyBoard1->TypingTarget(), dlg->edFR);
    EXPECT_EQ(dlg->iKeyBoard2->TypingTarget(), dlg->edFR) << "both keyboards follow the focus";
    // Clicks the keys with the mouse as an operator would, so the text has to pass through the
    // keyboard to the field that has the focus.
    auto type = [&](vcl::IKeyBoard* keys, std::initializer_list<int> virtualKeys) {
        for (int k : virtualKeys) QTest::mouseClick(keys->Key(k), Qt::LeftButton);
    };
    // Shift holds for one letter: O, d, d, a gives "Odda", two Backs leave "Od", and d, a complete
    // it again. Tab then moves the focus to the next field.
    type(dlg->iKeyBoard1, {vcl::vk::Shift, 'O', 'D', 'D', 'A', vcl::vk::Back, vcl::vk::Back, 'D', 'A', vcl::vk::Tab});
    EXPECT_EQ(dlg->edFR->text(), "Odda");
    ASSERT_EQ(QApplication::focusWidget(), dlg->edTO);
    EXPECT_EQ(dlg->iKeyBoard1->TypingTarget(), dlg->edTO);
    // Return adds nothing to a one-line field and does not close the window, while in the remarks
    // below it starts a new line.
    type(dlg->iKeyBoard1, {'B', vcl::vk::Return});
    EXPECT_EQ(dlg->edTO->text(), "b");

    dlg->ObjInfo->setFocus();
    dlg->ObjInfo->moveCursor(QTextCursor::End);
    type(dlg->iKeyBoard1, {vcl::vk::Return, 'O', 'K'});
    EXPECT_EQ(dlg->ObjInfo->toPlainText(), "hello\nok");
    dlg->OKBtn->click();
    std::string stored;
    ASSERT_TRUE(db->ReadText(702, 1, stored));
    // 19 characters: 10 for {FR}Odda with its line end, 7 for {TO}b with its line end, and 2 of
    // "hello". The typed line break lies between this and the ending checked next, so its stored
    // form is left open.
    EXPECT_EQ(stored.substr(0, 19), "{FR}Odda\r\n{TO}b\r\nhe");
    EXPECT_TRUE(stored.ends_with("ok")) << stored;

}

TEST_F(TQueryDlgTest, InNorwegianTheNorwegianKeyboardIsShown)
{
    auto type = [&](vcl::IKeyBoard* keys, std::initializer_list<int> virtualKeys) {
        for (int k : virtualKeys) QTest::mouseClick(keys->Key(k), Qt::LeftButton);
    };
    main.language = "norsk";
    dlg->ShowObject(Stored(kKindSymbol, 741, "Skj", 53));
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_FALSE(dlg->iKeyBoard1->isVisible());
    ASSERT_TRUE(dlg->iKeyBoard2->isVisible());
    dlg->Text->setFocus();
    // The focus may arrive only after pending events, and keys clicked before that would go to
    // another field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dlg->Text; }));
    EXPECT_EQ(dlg->iKeyBoard2->TypingTarget(), dlg->Text);
    // Moves to the end without selecting, so that the two keys append to "Skj" instead of
    // replacing it.
    dlg->Text->end(false);
    constexpr int kOem7 = 222;  // "æ" in the Norwegian layout
    type(dlg->iKeyBoard2, {kOem7, 'R'});
    EXPECT_EQ(dlg->Text->text(), QString::fromUtf8("Skjær"));
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) dlg->grab().save(QString(keep) + "/QueryDlgNorsk.png");
    dlg->OKBtn->click();
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(kKindSymbol, 741, h), 0);
    EXPECT_STREQ(h.text, "Skj\xE6r") << "stored in the single-byte code page";
}

TEST_F(TQueryDlgTest, KeyboardsTakeAQuarterOfAWideOverlay)
{
    const struct {
        // The steps around the limit matter most: below 1120 the width is fixed at 320, from 1120
        // on it is a quarter, so it first falls to 1120 / 4 = 280 and is back at 320 for 1280.
        int overlay, width;
    } rows[] = {{1024, 320}, {1119, 320}, {1120, 280}, {1280, 320}, {1600, 400}, {1920, 480}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.overlay);
        main.overlayWidth = r.overlay;
        // Called directly, as the width is taken from the main window's overlay and the window
        // need not be shown or resized.
        dlg->FormResize();
        EXPECT_EQ(dlg->Panel1->maximumWidth(), r.width);
    }
}

TEST_F(TQueryDlgTest, ASymbolIsDescribedAndRenamed)
{
    dlg->ShowObject(Stored(kKindSymbol, 740, "Wreck", 53));
    EXPECT_TRUE(dlg->windowTitle().startsWith("Mariner object: SYMBOL  (id: 740)")) << dlg->windowTitle().toStdString();
    EXPECT_EQ(dlg->Text->text(), "Wreck");
    EXPECT_TRUE(dlg->ObjData->toPlainText().contains("N")) << dlg->ObjData->toPlainText().toStdString();
    EXPECT_FALSE(dlg->WpBtn->isVisible());
    EXPECT_FALSE(dlg->pnRouteInfo->isVisible());
    // isHidden() asks about the check box itself, whereas isVisible() would also be false if only
    // a parent were hidden.
    EXPECT_TRUE(dlg->ckFill->isHidden());
    QTest::keyClicks(dlg->Text, " old");
    dlg->OKBtn->click();
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(kKindSymbol, 740, h), 0);
    EXPECT_STREQ(h.text, "Wreck old");
    // Renaming also stamps the object with the station's time, not the computer's, and asks for
    // the overlay to be redrawn.
    EXPECT_EQ(h.time, main.StationTimeUtc());
    EXPECT_GT(main.dirty, 0);
}

TEST_F(TQueryDlgTest, AnOldLinkToAMissingPictureIsDropped)
{
    ObjectPick pick = Stored(kKindSymbol, 750, "Rock");
    // A picture link stands in angle brackets in front of the remarks; a symbol keeps its text
    // under number 0.
    ASSERT_EQ(AddText(750, 0, "</nowhere/rock.png> seen at low water"), 0);
    dlg->ShowObject(pick);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Link to missing picture file removed.");
    EXPECT_EQ(boxes.Calls()[0].caption, "Removing invalid Picture link");
    EXPECT_EQ(dlg->FileBtn->text(), "Add Picture");
    std::string stored;
    // Read while the window is still open: the link is removed from the store on showing, without
    // waiting for OK. Only the brackets and what they enclose go, so the blank after them remains.
    ASSERT_TRUE(db->ReadText(750, 0, stored));
    EXPECT_EQ(stored, " seen at low water");
}

TEST_F(TQueryDlgTest, OwnTrackPointsAreShownReadOnly)
{
    dlg->ShowOwnTrackPoint(4);
    EXPECT_EQ(dlg->windowTitle(), "Past Track");
    EXPECT_FALSE(dlg->Text->isEnabled());
    EXPECT_FALSE(dlg->ObjInfo->isEnabled());
    EXPECT_TRUE(dlg->ObjData->toPlainText().startsWith(" Point: 5"));
    EXPECT_TRUE(dlg->ObjData->toPlainText().contains("Speed:  12.5 kn"));
    dlg->OKBtn->click();
    EXPECT_FALSE(dlg->isVisible());
    // The window is reused, so showing a stored object has to undo the disabling done for the
    // track point.
    dlg->ShowObject(Stored(kKindSymbol, 760, "After"));
    EXPECT_TRUE(dlg->Text->isEnabled()) << "a stored object is editable again";
}

}  // namespace
}  // namespace korvan::objects
