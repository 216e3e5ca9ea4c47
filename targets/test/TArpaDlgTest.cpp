/*
 * Runs the target data window and the simulated target window against the real target table, with
 * a fake main window and a real message store. A test writes a table slot, selects it and reads
 * the texts, sizes and visible parts of the window; operator actions are then checked in the
 * table, the settings or the calls that reached the fake. The table, the selection, the colour
 * scheme and the connections belong to the whole process. The fixture therefore builds them before
 * the window and takes them down after it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "platform/vcl/Panel.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "platform/vcl/KeyBoard.h"
#include "sentences/targets/TargetIndex.h"
#include "platform/vcl/Service.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/UpDown.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/NeutralTargetLinks.h"
#include "targets/AisMessageManager.h"
#include "targets/AisTextMessage.h"
#include "targets/MetHydroRows.h"
#include "targets/RdvTargets.h"
#include "targets/TArpaDlg.h"
#include "targets/TSimDlg.h"
#include "core/startup/StartupState.h"
#include "targets/TargetSelection.h"
#include "targets/TargetWindowNeeds.h"
#include "tests/NightColours.h"
#include "tests/TestSupport.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::targets {
namespace {

using sentences::Arpa_typ;

// Counts or stores each call that matters to a test and answers queries from plain fields, which a
// test may change while the window is open. The value -1 in keypadMode means that no mode was set.
struct FakeMain : MainWindowForTargetWindow {
    bool marking = false;
    int redraws = 0;
    int layouts = 0;
    std::vector<int32_t> savedTracks;
    int keypadMode = -1;
    AisPortKind port = AisPortKind::None;
    std::vector<std::string> sent;
    int alertTop = 760;
    std::optional<QPoint> targetPointer;

    QRect ChartAreaOnScreen() const override { return {40, 60, 900, 700}; }
    int AlertWindowsTopOnScreen() const override { return alertTop; }
    std::optional<QPoint> ChartPointOnScreen(const ce::GeoPoint&) const override { return targetPointer; }
    bool markingThrows = false;  // the query fails with an exception of no standard kind
    // Throws an int when told to, so that a handler for std::exception alone would not catch it.
    bool ColourMarkingMode() const override {
        if (markingThrows) throw 1;
        return marking;
    }
    void RequestOverlayRedraw() override { ++redraws; }
    int repaints = 0;
    void RepaintOverlay() override { ++repaints; }
    void SaveTargetTrack(int32_t slot) override { savedTracks.push_back(slot); }
    void LayoutPanels() override { ++layouts; }
    void SetKeypadEntryMode(int mode) override { keypadMode = mode; }
    AisPortKind AisPort() const override { return port; }
    // Reports each sentence as sent, so the window goes through its success path.
    bool SendOnAisPort(const std::string& sentence) override {
        sent.push_back(sentence);
        return true;
    }
    bool aisObjectButton = false;
    void SetAisObjectButtonDown(bool down) override { aisObjectButton = down; }
    ce::GeoPoint centre{0x0E000000, 0x1A000000};
    ce::GeoPoint ChartCentre() const override { return centre; }
    int radarButtons = 0;
    void ShowRadarTargetButtons() override { ++radarButtons; }
};

// The object store's Info file with one met/hydro report.
struct MetStore : sentences::NeutralTargetLinks {
    uint32_t station = 0;
    MetRecord record{};
    // Answers for the one station set by the test and leaves the buffer untouched for others. The
    // caller's buffer must hold the whole record, as its full size is copied.
    bool ReadMetHydroBlock(uint32_t key, uint8_t* block50) override {
        if (key != station) return false;
        std::memcpy(block50, record.data(), record.size());
        return true;
    }
};

struct TargetWindow : ::testing::Test {
    MetStore links;
    korvan::test::TempProgramFolder home;
    FakeMain main;
    // The clock of the message store, counted in days. Tests move it forward to give messages
    // different times.
    double now = *DayNumberOf(2026, 12, 17, 8, 0, 0);
    std::unique_ptr<AISMessageManager> store;
    std::unique_ptr<TArpaDlg> w;

    // The table is cleared before the window exists, and the links, the store and the main window
    // are connected first, so the window finds them from its first call on.
    void SetUp() override {
        sentences::InitTargetTable();
        ResetTargetSelection();
        Connect(TargetWindowNeeds{.window = &main});
        sentences::ConnectTargetLinks(&links);
        // The store asks the lambda for the time at each use, so a change of now takes effect at
        // once. The captured fixture outlives the store, which is its member.
        store = std::make_unique<AISMessageManager>(home / "aistextmsgs.txt", [this] { return now; });
        ConnectAisMessageManager(store.get());
        w = std::make_unique<TArpaDlg>();
    }
    void TearDown() override {
        // The window is destroyed while the store and the main window are still connected; only
        // then are the connections emptied.
        w.reset();
        ConnectAisMessageManager(nullptr);
        Connect(TargetWindowNeeds{});
        sentences::ConnectTargetLinks(nullptr);
        sentences::InitTargetTable();
        ResetTargetSelection();
        core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
        korvan::test::ResetProgramState();
    }
    // Writes a slot straight into the shared table and returns a reference to it, so later changes
    // by a test or by the window are seen on both sides. Fields that are not set here keep what
    // the slot held before.
    static Arpa_typ& Slot(int slot, int kind, int stationType, uint32_t mmsi) {
        Arpa_typ& t = sentences::TargetTable[static_cast<size_t>(slot)];
        t.Number = static_cast<int32_t>(mmsi);
        t.Kind = static_cast<int8_t>(kind);
        t.Dynamic.StationType = static_cast<uint8_t>(stationType);
        t.Dynamic.Mmsi = mmsi;
        t.Dynamic.Heading = 4095;
        t.Dynamic.Rot = -128;
        t.Dynamic.Repeat = 0;
        // Marks the measured values as missing, so a test that shows one of them has to set it
        // itself.
        t.Sog = t.Cog = t.Cpa = t.Tcpa = t.Bcr = t.Bct = sentences::kNotAvailable;
        t.Pos = {0x0E000000, 0x1A000000};
        t.Status = 'T';
        return t;
    }
    // Adds a complete set of dynamic and voyage data to the slot. Several fields are in tenths:
    // the heading 1234 stands for 123.4 degrees and the draught 52 for 5.2 m.
    static Arpa_typ& ClassA(int slot) {
        Arpa_typ& t = Slot(slot, 4, 1, 211000001);
        std::strcpy(t.Name, "MARIA");
        std::strcpy(t.Static.CallSign, "DABC");
        std::strcpy(t.Static.Destination, "HAMBURG");
        t.Static.ShipType = 71;
        t.Static.DimA = 100;
        t.Static.DimB = 20;
        t.Static.DimC = 8;
        t.Static.DimD = 8;
        t.Static.Draught = 52;
        t.Static.EtaMonth = 3;
        t.Static.EtaDay = 21;
        t.Static.EtaHour = 14;
        t.Static.EtaMinute = 30;
        t.Dynamic.Heading = 1234;
        t.Dynamic.Rot = 47;
        t.Dynamic.NavStatus = 0;
        t.Dynamic.PosFlags = 3;
        t.Sog = 12.3f;
        t.Cog = 45.6f;
        t.Cpa = 0.42f;
        t.Tcpa = 12.5f;
        t.Bcr = 1.1f;
        t.Bct = 20.0f;
        t.Bearing = 12.0f;
        t.Distance = 3.4f;
        return t;
    }
    // Sets the selection directly and then has the window read it, so the window under test is the
    // one that shows the target.
    void Select(int slot) {
        SelectedTarget = slot;
        w->ShowTarget();
    }
    QString Value(int row) const { return w->rows[static_cast<size_t>(row)].value->text(); }
    // Asks for isHidden and not for isVisible, because a row can be shown while a panel around it
    // is covered or the window is closed.
    bool RowShown(int row) const { return !w->rows[static_cast<size_t>(row)].value->isHidden(); }
    // Saves the picture and loads it again, which proves that a readable image was written and not
    // just a file.
    void Grab(const char* name) {
        const QString file = QString::fromStdString((home / name).string());
        ASSERT_TRUE(w->grab().save(file));
        if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) w->grab().save(QString(keep) + "/" + name);
        EXPECT_FALSE(QImage(file).isNull());
    }
};

TEST_F(TargetWindow, ClassAVesselShowsItsDataAndVoyagePage) {
    ClassA(12);
    Select(12);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "AIS class A target");
    EXPECT_EQ(w->pos(), QPoint(40, 60)) << "the top left corner of the chart";
    EXPECT_EQ(w->txId->text(), "  DABC");
    EXPECT_EQ(w->edArpaId->text(), "MARIA");
    // Courses are padded to three whole digits, as in 045.6.
    EXPECT_EQ(Value(kRowCrs), "045.6 °");
    EXPECT_EQ(Value(kRowSog), "12.3");
    EXPECT_EQ(Value(kRowCpa), "0.42");
    EXPECT_EQ(Value(kRowHdg), "123.4 °");
    // The rate of turn is sent on a square root scale: (47 / 4.733) squared gives 98.6 degrees per
    // minute.
    EXPECT_EQ(Value(kRowRot), "98.6");
    EXPECT_EQ(Value(kRowAcc), "<");
    EXPECT_EQ(Value(kRowRaim), "In use");
    EXPECT_EQ(w->txStatus->text(), "Under way using engine");
    EXPECT_TRUE(RowShown(kRowBcr));
    // Without an opened page the window has its smallest height; INFO adds the page below and a
    // second click takes it away again.
    EXPECT_EQ(w->height(), w->CollapsedHeight());
    EXPECT_FALSE(w->btnMess->isEnabled()) << "no messages";
    EXPECT_TRUE(w->btnOwn->isHidden());

    QTest::mouseClick(w->btnAis, Qt::LeftButton);
    EXPECT_EQ(w->height(), w->PageHeight());
    EXPECT_EQ(w->FrontPage(), w->pnAis);
    // Ship type 71 is split: the tens give the type shown as 70, and the last digit 1 gives the
    // hazard category on the line below.
    EXPECT_EQ(w->pnType->text(), "70  Cargo ship");
    EXPECT_EQ(w->pnCargo->text(), "Hazard or pollutant cat. X");
    EXPECT_EQ(w->pnEta->text(), "21/03 14:30");
    // Length and beam are sums of the distances from the antenna: 100 + 20 = 120 and 8 + 8 = 16.
    EXPECT_EQ(w->pnSize->text(), "L:120   B:16   D:5.2 m");
    EXPECT_EQ(w->pnDte->text(), "Yes");
    Grab("TargetWindowDay.png");
    // The chart's night colours: a dark background with dim text.
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, korvan::test::NightChartColours());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->palette().color(QPalette::Window), core::ToQColor(core::CurrentColours().Sys(core::COLOR_BTNFACE)));
    Grab("TargetWindowNight.png");

    QTest::mouseClick(w->btnAis, Qt::LeftButton);
    EXPECT_EQ(w->height(), w->CollapsedHeight());
}

// A long name shows from its first letter, whole in the line's room.
TEST_F(TargetWindow, ALongNameIsShownFromItsStart) {
    Arpa_typ& t = ClassA(12);
    std::strcpy(t.Name, "SANDY POINT EXPRESS");
    Select(12);
    ASSERT_EQ(w->edArpaId->text(), "SANDY POINT EXPRESS");
    // A line edit puts its caret at the end of a new text and scrolls there, which would cut off
    // the first letters of a long name. The caret at 0 keeps the start in view.
    EXPECT_EQ(w->edArpaId->cursorPosition(), 0);
    const QFontMetrics metrics(w->edArpaId->font());
    // 8 pixels of the width are not counted as room for the text.
    EXPECT_GE(w->edArpaId->width() - 8, metrics.horizontalAdvance("SANDY POINT EXPRESS")) << "the name fits whole";
}

// A caption of a button row that a language makes longer widens its control, moves the controls
// after it along and, when the row no longer fits, widens the window with its panels; the short
// caption again gives the window back its width.
TEST_F(TargetWindow, ALongerCaptionWidensItsButtonRowAndTheWindow) {
    ClassA(12);
    Select(12);
    // Taken after the target is shown, so it is the width the window must come back to once the
    // short caption returns.
    const int built = w->ClientWidth();
    const std::vector<QWidget*> first{w->ckCPA, w->ckBCR, w->ckRDV, w->btnSave, w->btnClear};
    const std::vector<QWidget*> second{w->ckActive, w->btnMess, w->btnAis, w->btnOK};
    // Walks the row from left to right and keeps the right end of the last control, so each one
    // must start where the one before it ended or later. The lists above must therefore name the
    // controls in their order on the screen.
    const auto rowFits = [this](const std::vector<QWidget*>& row) {
        int right = 0;
        for (QWidget* control : row) {
            EXPECT_GE(control->x(), right) << control->objectName().toStdString() << " overlaps the control before it";
            right = control->x() + control->width();
        }
        EXPECT_LE(right, w->ClientWidth());
        for (QWidget* panel : std::initializer_list<QWidget*>{w->Panel1, w->pnCtrls, w->gbTrack, w->pnAis})
            EXPECT_EQ(panel->width(), w->ClientWidth()) << panel->objectName().toStdString();
    };
    // One button from each row is tried, as either row alone must be able to widen the window.
    for (QAbstractButton* longer : std::initializer_list<QAbstractButton*>{w->btnMess, w->ckCPA}) {
        SCOPED_TRACE(longer->objectName().toStdString());
        const QString caption = longer->text();
        longer->setText(caption + " of the station");
        // The new layout may be queued after the caption changes, so the events are run before
        // anything is measured.
        QApplication::processEvents();
        EXPECT_GT(w->ClientWidth(), built);
        // The button must be wider than its bare text, as its border needs room as well.
        EXPECT_GT(longer->width(), longer->fontMetrics().horizontalAdvance(longer->text()));
        rowFits(first);
        rowFits(second);
        longer->setText(caption);
        QApplication::processEvents();
        EXPECT_EQ(w->ClientWidth(), built);
        rowFits(first);
        rowFits(second);
    }
    EXPECT_EQ(w->btnNextPage->geometry(), w->btnMess->geometry()) << "Next page shares its place";
}

TEST_F(TargetWindow, OperatorChangesNameActivationColourAndTrack) {
    ClassA(3);
    Select(3);
    // A change of the text is written to the selected slot at once; no key or button confirms it.
    w->edArpaId->setText("NEW NAME");
    EXPECT_STREQ(sentences::TargetTable[3].Name, "NEW NAME");
    QTest::mouseClick(w->ckActive, Qt::LeftButton);
    EXPECT_EQ(sentences::TargetTable[3].Activated, 1);
    EXPECT_EQ(sentences::TargetTable[3].ActivatedManually, 1);
    // Gives the slot a history, so that the 0 after the click shows that the button cleared it.
    sentences::TargetTable[3].TrackCount = 50;
    QTest::mouseClick(w->btnClear, Qt::LeftButton);
    EXPECT_EQ(sentences::TargetTable[3].TrackCount, 0);
    QTest::mouseClick(w->ckRDV, Qt::LeftButton);
    EXPECT_TRUE(TheRdvManager().IsRdvTarget(3));
    QTest::mouseClick(w->ckRDV, Qt::LeftButton);
    EXPECT_FALSE(TheRdvManager().IsRdvTarget(3));
    // Activation and the cleared history ask for the next overlay; the rendezvous marks repaint it now.
    EXPECT_EQ(main.redraws, 2);
    EXPECT_EQ(main.repaints, 2);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    // The main window is given the slot, 3, and not the MMSI of the target.
    EXPECT_EQ(main.savedTracks, std::vector<int32_t>{3});
    EXPECT_FALSE(w->isVisible()) << "Save hides the window";
}

TEST_F(TargetWindow, AFailedRefreshInTheInfoSwitchLeavesTheSwitchWorking) {
    Slot(5, 4, 1, 211000001);
    // Goes through the same entry that the rest of the program uses to select and show a target.
    SelectAndShowTarget(5);
    w->btnAis->setChecked(true);
    main.markingThrows = true;
    // The handler brings up the page and refreshes the window, which asks for the marking mode and
    // meets the exception. It must stay inside the handler, and its guard against running twice
    // must be released, or the fold below would never happen.
    EXPECT_NO_THROW(w->btnAisClick(w->btnAis));
    EXPECT_EQ(w->FrontPage(), w->pnAis);
    main.markingThrows = false;
    // With INFO up the next refresh runs the switch again, which folds the page away.
    w->btnAis->setChecked(false);
    // Releasing the button by setChecked sends no clicked signal, so the page stays up until this
    // refresh sees the button and runs the switch.
    w->Update();
    EXPECT_EQ(w->FrontPage(), nullptr);
}

TEST_F(TargetWindow, ColourMarkingModeOffersColoursInsteadOfRdvAndBcr) {
    // Set before the target is shown, because the window asks for the mode while it lays out its
    // controls.
    main.marking = true;
    ClassA(1);
    Select(1);
    EXPECT_FALSE(w->colourPanels[0]->isHidden());
    EXPECT_TRUE(w->ckRDV->isHidden());
    EXPECT_TRUE(w->ckBCR->isHidden());
    EXPECT_FALSE(w->ckCPA->isHidden());
    // The panels count from 0 and the stored colours from 1, so panel 4 writes colour 5.
    w->colourPanels[4]->Click();
    EXPECT_EQ(sentences::TargetTable[1].Colour, 5);
    // The panels show the colour scheme's six samples, and follow the scheme when it changes.
    const QColor dayRed = core::ToQColor(core::CurrentColours().samples.red);
    EXPECT_EQ(w->colourPanels[0]->Color(), dayRed);
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, korvan::test::NightChartColours());
    // Makes sure that the night red really differs; otherwise a panel that kept its old colour
    // would pass the next check.
    EXPECT_NE(core::ToQColor(core::CurrentColours().samples.red), dayRed);
    EXPECT_EQ(w->colourPanels[0]->Color(), core::ToQColor(core::CurrentColours().samples.red));
    EXPECT_EQ(w->colourPanels[5]->Color(), core::ToQColor(core::CurrentColours().samples.black));
    if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) w->grab().save(QString(keep) + "/ColourPanels-night.png");
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) w->grab().save(QString(keep) + "/ColourPanels-day.png");
    EXPECT_EQ(w->colourPanels[0]->Color(), core::ToQColor(core::CurrentColours().samples.red));
}

TEST_F(TargetWindow, LocatingDeviceShowsAgeInsteadOfCpa) {
    // Station type 31 is a locating device. The window reuses the CPA row for the seconds since
    // the last report, so label, unit and value have to change together.
    Arpa_typ& sart = Slot(5, 4, 31, 970000001);
    sart.Age = 42;
    sart.Sog = 1.0f;
    sart.Cog = 10.0f;
    Select(5);
    EXPECT_EQ(w->windowTitle(), "AIS AIS-SART");
    EXPECT_EQ(w->rows[kRowCpa].label->text(), "AGE:");
    EXPECT_EQ(w->rows[kRowCpa].unit->text(), "s");
    EXPECT_EQ(Value(kRowCpa), "42");
    EXPECT_FALSE(RowShown(kRowTcpa));
    EXPECT_FALSE(RowShown(kRowBcr));
}

TEST_F(TargetWindow, AidToNavigationPanelCoversTheLowerRows) {
    Arpa_typ& aton = Slot(7, 7, 41, 992110001);
    // For an aid to navigation this field carries the status behind the texts checked below, and
    // no draught.
    aton.Static.Draught = 231;
    Select(7);
    EXPECT_EQ(w->windowTitle(), "AIS AtoN, physical");
    EXPECT_FALSE(w->pnAtoN->isHidden());
    EXPECT_EQ(w->txHealthAtoN->text(), "Unlit");
    EXPECT_EQ(w->txStatusAtoN2->text(), "fail/reduced");
    EXPECT_TRUE(w->gbTrack->isHidden()) << "no options for a station";
    EXPECT_FALSE(RowShown(kRowCrs));
    // On a vessel this click opens the enlarged panel. Here it must do nothing, as the AtoN panel
    // covers the same place.
    QTest::mouseClick(w->Panel1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(w->Panel1X->isHidden()) << "no enlarged panel under the AtoN panel";
    Grab("TargetWindowAtoN.png");
    // A base station shows its MMSI only.
    Slot(8, 7, 23, 2110000);
    Select(8);
    EXPECT_EQ(w->txMmsiAtoN->text(), "2110000");
    // The slot before had a light status, so its text must be hidden and not left over from that
    // station.
    EXPECT_TRUE(w->txHealthAtoN->isHidden());
}

TEST_F(TargetWindow, EnlargedPanelFollowsTheNormalOne) {
    ClassA(2);
    Select(2);
    // A click on the normal panel swaps it for the enlarged one; the two are never shown together
    // here.
    QTest::mouseClick(w->Panel1, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(w->Panel1X->isHidden());
    EXPECT_TRUE(w->Panel1->isHidden());
    EXPECT_EQ(w->rowsX[kRowSog].value->text(), "12.3");
    // Only the table changes, so the new text proves that Update fills the rows of the enlarged
    // panel too.
    sentences::TargetTable[2].Sog = 8.0f;
    w->Update();
    EXPECT_EQ(w->rowsX[kRowSog].value->text(), "8.0");
    Grab("TargetWindowEnlarged.png");
    // The click lands on a value inside the panel and not on the panel itself, and it must still
    // switch back.
    QTest::mouseClick(w->rowsX[kRowSog].value, Qt::LeftButton);
    EXPECT_FALSE(w->Panel1->isHidden());
}

TEST_F(TargetWindow, MessagePageReadsKeepsAndDeletes) {
    Arpa_typ& t = ClassA(4);
    for (const char* text : {"FIRST", "SECOND", "THIRD"}) {
        // One minute in parts of a day. The messages are stored at 08:01, 08:02 and 08:03 and get
        // the ids 1, 2 and 3.
        now += 1.0 / 1440.0;
        store->AddMessage(211000001, 1, true, text);
    }
    // The table holds a copy of the message state, and the window takes the button's look from it.
    // The test copies it by hand after filling the store.
    t.Dynamic.MessageState = store->GetTargetMessageState(211000001);
    Select(4);
    ASSERT_TRUE(w->btnMess->isEnabled());
    EXPECT_TRUE(w->btnMess->font().bold()) << "unread messages";
    QTest::mouseClick(w->btnMess, Qt::LeftButton);
    ASSERT_EQ(w->cmbMess->count(), 3);
    EXPECT_EQ(w->FrontPage(), w->pnMess);
    EXPECT_TRUE(w->cmbMess->itemText(0).endsWith("  (Unread)"));
    // The default locale belongs to the whole process, so it is kept and put back once the date is
    // checked.
    const QLocale system;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    w->btnMessClick(w->btnMess);
    // The newest message stands first, so the last entry, 2, is the one from 08:01.
    EXPECT_EQ(w->cmbMess->itemText(2), "UTC 17/12/2026 08:01:00  (Unread)") << "the system's short date";
    QLocale::setDefault(system);
    EXPECT_EQ(w->memoTxt->toPlainText(), "THIRD") << "newest first";
    EXPECT_EQ(w->lbMess->text(), "MMSI: 211000001 (Addressed)");
    EXPECT_FALSE(store->GetMessageData(3).Read) << "viewing does not mark read";
    Grab("TargetWindowMessages.png");

    w->cmbMess->setCurrentIndex(1);
    // Setting the index in code is not the operator's choice from the list, so the handler is
    // called directly to show the message.
    w->cmbMessChange(w->cmbMess);
    EXPECT_EQ(w->memoTxt->toPlainText(), "SECOND");
    // Keeping a message also marks it as read, although just viewing it did not.
    QTest::mouseClick(w->ckMessKeep, Qt::LeftButton);
    EXPECT_TRUE(store->GetMessageData(2).Keep);
    EXPECT_TRUE(store->GetMessageData(2).Read);
    QTest::mouseClick(w->btnMessDel, Qt::LeftButton);
    // The list ran THIRD, SECOND, FIRST; with SECOND gone, the entry after it moves up and is
    // shown.
    EXPECT_EQ(w->memoTxt->toPlainText(), "FIRST") << "the next entry is shown";
    // Rebuilds the list from the store. The selection is found again by the message id, since
    // positions shift when messages come or go.
    w->btnMessClick(w->btnMess);  // the one-second refresh
    EXPECT_EQ(w->cmbMess->count(), 2);
    EXPECT_EQ(w->memoTxt->toPlainText(), "FIRST") << "the selection stays by id";

    store->DeleteAllMessages(true);
    w->btnMessClick(w->btnMess);
    // With nothing left to show, the page has to close by itself, or an empty page would stay
    // open.
    EXPECT_FALSE(w->btnMess->isChecked()) << "an empty list releases the toggle";
    EXPECT_EQ(w->height(), w->CollapsedHeight());
}

TEST_F(TargetWindow, OwnShipListsAllMessagesAndSelectsTheSender) {
    Arpa_typ& own = Slot(sentences::kOwnShipSlot, 6, 1, 244000000);
    // The own ship's speed is read from the tenths of the dynamic data: 105 becomes 10.5. The Sog
    // of the slot stays marked as missing.
    own.Dynamic.SogTenths = 105;
    own.Dynamic.CogTenths = 900;
    Slot(9, 4, 1, 211000009);
    Slot(10, 4, 31, 970000001);
    // Stored first, so this message has the id 1, by which it is looked up below.
    store->AddMessage(970000001, 31, false, "SART ACTIVE");
    store->AddMessage(211000009, 1, true, "HELLO");
    Select(sentences::kOwnShipSlot);
    EXPECT_EQ(w->windowTitle(), "Own ship AIS data");
    EXPECT_FALSE(w->btnOwn->isHidden());
    EXPECT_TRUE(w->ckActive->isHidden());
    EXPECT_FALSE(RowShown(kRowBrg));
    EXPECT_EQ(Value(kRowSog), "10.5");
    QTest::mouseClick(w->btnMess, Qt::LeftButton);
    ASSERT_EQ(w->cmbMess->count(), 2);
    // The SART message: it cannot be kept.
    const int sart = w->cmbMess->findData(1);
    w->cmbMess->setCurrentIndex(sart);
    w->cmbMessChange(w->cmbMess);
    EXPECT_FALSE(w->ckMessKeep->isEnabled());
    EXPECT_TRUE(w->btnMessSelMMSI->isEnabled());
    // Finds the slot that has the sender's MMSI, here 970000001 in slot 10, and makes it the
    // selected target.
    QTest::mouseClick(w->btnMessSelMMSI, Qt::LeftButton);
    EXPECT_EQ(SelectedTarget, 10);
    EXPECT_EQ(w->windowTitle(), "AIS AIS-SART");
}

TEST_F(TargetWindow, OwnVoyageDataEditorSendsTheVoyageSentence) {
    Arpa_typ& own = Slot(sentences::kOwnShipSlot, 6, 1, 244000000);
    own.Static.ShipType = 36;
    own.Static.Draught = 52;
    own.Dynamic.NavStatus = 5;
    std::strcpy(own.Static.Destination, "OLD PORT");
    own.Static.EtaDay = 9;
    own.Static.EtaMonth = 4;
    own.Static.EtaHour = 6;
    own.Static.EtaMinute = 15;
    core::SettingsBlock.ais_persons = 12;
    core::SettingsBlock.mmsi = 244000000;
    core::IniGlobals.ais_password = "SECRET";
    // A serial port needs the password sentence ahead of the voyage data, which is why two
    // sentences are expected below.
    main.port = AisPortKind::Serial;
    Select(sentences::kOwnShipSlot);
    QTest::mouseClick(w->btnOwn, Qt::LeftButton);
    EXPECT_TRUE(w->EditingOwnData());
    EXPECT_EQ(w->FrontPage(), w->pnOwn);
    EXPECT_EQ(main.keypadMode, 2);
    EXPECT_EQ(w->cmbType->currentText(), "36  Sailing");
    EXPECT_FALSE(w->cmbCargo->isEnabled()) << "sailing has no cargo digit";
    EXPECT_EQ(w->cmbStatus->currentText(), "Moored");
    // The stored tenths fill a fixed pattern of two digits, a point and one digit: 52 becomes
    // 05.2.
    EXPECT_EQ(w->edDraught->text(), "05.2");
    EXPECT_EQ(w->edPersons->text(), "12");
    EXPECT_EQ(w->edEta->displayText(), "09/04  06:15") << "the transponder's ETA, not a blank one";
    // Set stays disabled until a field is changed, so opening the editor alone cannot send
    // anything.
    EXPECT_FALSE(w->btnSet->isEnabled());
    Grab("TargetWindowOwnData.png");

    // The window is frozen while the editor is open.
    ClassA(1);
    // The selection changes, but the window keeps showing the own ship, so the fields being edited
    // are not replaced.
    Select(1);
    EXPECT_EQ(w->windowTitle(), "Own ship AIS data");

    w->cmbType->setCurrentIndex(19);  // 70 Cargo ship
    EXPECT_TRUE(w->cmbCargo->isEnabled());
    // The type sent is made of both boxes: 70 for the cargo ship and 2 for the entry chosen here
    // give the 72 in the sentence.
    w->cmbCargo->setCurrentIndex(2);
    w->edPersons->selectAll();
    QTest::keyClicks(w->edPersons, "9000");
    // The number is limited while it is typed; 8191 is the largest number of persons the field
    // takes.
    EXPECT_EQ(w->edPersons->text(), "8191");
    w->edDraught->selectAll();
    // Only the digits are typed; the point has a fixed place in the field.
    QTest::keyClicks(w->edDraught, "125");
    EXPECT_EQ(w->edDraught->text(), "12.5");
    // The comma separates the fields of a sentence and the star starts its checksum. Both are sent
    // as dashes, so the receiver still counts the fields correctly.
    w->cmbDest->setEditText("ROTTER,DAM*");
    w->edEta->setText("21/03  14:30");
    w->cmbStatus->setCurrentIndex(1);
    ASSERT_TRUE(w->btnSet->isEnabled());
    QTest::mouseClick(w->btnSet, Qt::LeftButton);
    ASSERT_EQ(main.sent.size(), 2U);
    // rfind with position 0 tests the beginning of the sentence only, so the checksum after the
    // star is left out.
    EXPECT_EQ(main.sent[0].rfind("$AISPW,VSD,244000000,1,SECRET*", 0), 0U) << main.sent[0];
    // The arrival time goes out as hours, minutes and seconds in one field, followed by day and
    // month: 21/03 14:30 becomes 143000,21,3.
    EXPECT_EQ(main.sent[1].rfind("$AIVSD,72,12.5,8191,ROTTER-DAM-,143000,21,3,1,*", 0), 0U) << main.sent[1];
    EXPECT_EQ(core::SettingsBlock.ais_persons, 8191);
    EXPECT_EQ(w->RecentDestinations().front(), "ROTTER,DAM*") << "kept as typed";
    EXPECT_FALSE(w->EditingOwnData());
    EXPECT_EQ(w->FrontPage(), w->pnAis);

    // On a network channel the password sentence is not sent.
    main.sent.clear();
    main.port = AisPortKind::Network;
    QTest::mouseClick(w->btnOwn, Qt::LeftButton);
    // A change is needed to enable Set again after the editor is reopened.
    w->cmbStatus->setCurrentIndex(0);
    // A day of one digit leaves its blank in the field: the hour and minute keep their places.
    w->edEta->setFocus();
    w->edEta->selectAll();
    QTest::keyClicks(w->edEta, "5");
    // Steps over the second digit of the day. The next digits then fill month, hour and minute:
    // 03, 14 and 30.
    QTest::keyClick(w->edEta, Qt::Key_Right);
    QTest::keyClicks(w->edEta, "031430");
    QTest::mouseClick(w->btnSet, Qt::LeftButton);
    ASSERT_EQ(main.sent.size(), 1U);
    EXPECT_EQ(main.sent[0].rfind("$AIVSD,", 0), 0U);
    EXPECT_NE(main.sent[0].find(",143000,5,3,0,"), std::string::npos) << main.sent[0];

    // The destinations are remembered in the settings block: a new window offers them, and every
    // "Set" moves them down by one.
    EXPECT_EQ(std::string(core::SettingsBlock.recent_ais_texts[1]), "ROTTER,DAM*");
    // The new window is built before the old one is destroyed, and it has nothing but the settings
    // block to take the list from.
    w = std::make_unique<TArpaDlg>();
    Select(sentences::kOwnShipSlot);
    QTest::mouseClick(w->btnOwn, Qt::LeftButton);
    EXPECT_EQ(w->cmbDest->findText("ROTTER,DAM*"), 1) << "most recent first";
    EXPECT_EQ(w->cmbDest->count(), 10) << "the ten remembered slots, used or not";
    // The table still holds the old destination, as a sent sentence does not change it; only a
    // report from the transponder would.
    EXPECT_EQ(w->cmbDest->currentText(), "OLD PORT") << "the field keeps the transponder's destination";
}

// The editor opens at the full height with the on-screen keyboard below its page: the keys type
// into the destination, then into the field entered; a destination caret left at its start by
// a key goes to the end of the text. "Cancel" goes back to the page height.
TEST_F(TargetWindow, OwnVoyageDataEditorTypesFromTheOnScreenKeyboard) {
    // The slot is set up with no destination, so the text checked below comes from the keys alone.
    Slot(sentences::kOwnShipSlot, 6, 1, 244000000);
    core::SettingsBlock.ais_persons = 12;
    Select(sentences::kOwnShipSlot);
    QTest::mouseClick(w->btnOwn, Qt::LeftButton);
    ASSERT_EQ(w->height(), w->FullHeight());
    EXPECT_TRUE(w->iKeyBoard1->isVisible());
    EXPECT_LE(w->iKeyBoard1->geometry().bottom(), w->height() - 1) << "the keyboard lies inside the window";
    EXPECT_GE(w->iKeyBoard1->geometry().top(), w->pnOwn->geometry().bottom()) << "below the page";
    Grab("TargetWindowOwnDataKeyboard.png");
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, korvan::test::NightChartColours());
    QCoreApplication::processEvents();
    Grab("TargetWindowOwnDataKeyboardNight.png");

    // Clicks the screen button for a virtual key. The ASSERT ends only this lambda, so a missing
    // button is reported and not dereferenced.
    const auto key = [this](int virtualKey) {
        QToolButton* button = w->iKeyBoard1->Key(virtualKey);
        ASSERT_NE(button, nullptr) << virtualKey;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    w->cmbDest->setEditText("");
    key('R');
    key('O');
    // Compared in capitals, so the result does not depend on the shift state of the keyboard.
    EXPECT_EQ(w->cmbDest->currentText().toUpper(), "RO");
    EXPECT_TRUE(w->btnSet->isEnabled()) << "typing is a change";
    // From position 1 the Left key moves the caret to 0, the start, and from there it is put at 2,
    // the end of RO.
    w->cmbDest->lineEdit()->setCursorPosition(1);
    key(vcl::vk::Left);
    EXPECT_EQ(w->cmbDest->lineEdit()->cursorPosition(), 2) << "moved from the start to the end";

    w->activateWindow();
    // Focus is needed to tell the keyboard which field to type into, and a field gets it only in
    // an active window.
    QApplication::setActiveWindow(w.get());
    w->edPersons->setFocus();
    ASSERT_TRUE(w->edPersons->hasFocus());
    // Selects the 12 from the settings, so the two keys replace it and do not add to it.
    w->edPersons->selectAll();
    key('2');
    key('5');
    EXPECT_EQ(w->edPersons->text(), "25");
    EXPECT_EQ(w->cmbDest->currentText().toUpper(), "RO") << "the destination keeps its text";

    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    EXPECT_EQ(w->height(), w->PageHeight());
}

TEST_F(TargetWindow, MetHydroStationShowsItsReportOnTheInfoPage) {
    Arpa_typ& station = Slot(6, 7, 111, 2110050);
    station.Dynamic.NavStatus = 11;
    // The report is looked up by the MMSI, so this must equal the number given to the slot.
    links.station = 2110050;
    links.record.fill(0);
    // Day 14 and hour 23; the minute stays 0 from the fill, which gives 14. 23:00 in the first
    // row.
    links.record[0] = 14;
    links.record[1] = 23;
    links.record[30] = 20;   // wind 20 kt
    links.record[48] = 85;   // function 31
    // The low byte comes first: 0x079C is 1948. As a signed number of 11 bits that is 1948 - 2048
    // = -100 tenths of a degree.
    links.record[8] = 0x9C;  // air temperature raw 1948: -10.0
    links.record[9] = 0x07;
    Select(6);
    EXPECT_EQ(w->windowTitle(), "AIS ASM, meteorogical");
    ASSERT_FALSE(w->btnAis->isHidden());
    QTest::mouseClick(w->btnAis, Qt::LeftButton);
    EXPECT_EQ(w->FrontPage(), w->pnMeto);
    EXPECT_EQ(w->gdAtoN->Cells(1, 0), "14. 23:00");
    // Looks for the label and its value in the same row, so the test does not depend on the
    // position of the row.
    bool airTemperature = false;
    for (int row = 0; row < w->gdAtoN->RowCount(); ++row)
        airTemperature |= w->gdAtoN->Cells(0, row) == "Air temperature" && w->gdAtoN->Cells(1, row) == "-10.0 °C";
    EXPECT_TRUE(airTemperature);
    // No label is cut, "Wave direction" the longest.
    for (int row = 0; row < w->gdAtoN->RowCount(); ++row)
        EXPECT_LE(w->gdAtoN->fontMetrics().horizontalAdvance(w->gdAtoN->Cells(0, row)), w->gdAtoN->ColWidths(0) - 4)
            << w->gdAtoN->Cells(0, row).toStdString();
    Grab("TargetWindowMet.png");
    // The report's age counts by the UTC time of the sentence input: 4 hours is fresh, 7 is old.
    sentences::OwnShipSensors.utcDay = 15;
    // The age runs across midnight: from day 14 at 23:00 to day 15 at 03:00 is 4 hours, and to
    // 06:00 it is 7.
    sentences::OwnShipSensors.utcHour = 3;
    EXPECT_FALSE(w->MetReportOld());
    sentences::OwnShipSensors.utcHour = 6;
    EXPECT_TRUE(w->MetReportOld());
    w->gdAtoN->update();
    Grab("TargetWindowMetOld.png");  // the date in the attention colour
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, korvan::test::NightChartColours());
    QCoreApplication::processEvents();
    Grab("TargetWindowMetOldNight.png");
    // The sensor data are shared, so the hours set here are cleared before the test goes on.
    sentences::InitOwnShipSensors();
    // Without a stored report the grid is empty.
    links.station = 1;
    w->ShowMetPage();
    EXPECT_EQ(w->gdAtoN->Cells(0, 0), "");
}

// A new simulated target takes a clean slot of the range any target may use; a full range is
// refused with a word to the operator.
TEST_F(TargetWindow, NewSimulatedTargetTakesACleanSlotOrIsRefused) {
    vcl::RecordingMessageBoxes boxes;
    // Message boxes go to the recorder while this object lives, so no real box opens and stops the
    // test.
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    TSimDlg sim;
    core::PcClockTime = 1'800'000'000;
    // Slot 0 was an AIS vessel's, freed with its record left as it was.
    Arpa_typ& old = Slot(0, 4, 1, 211000001);
    old.Association = 2;
    sentences::CopyFixedText(old.Static.CallSign, sizeof old.Static.CallSign, "DABC");
    sentences::IndexTargetTable();
    sentences::FreeTargetSlot(0);
    sim.show();
    EXPECT_EQ(sim.txTop->text(), "From chart centre");
    sim.edCourse->setText("90");
    sim.edSpeed->setText("6.0");
    QTest::mouseClick(sim.OKBtn, Qt::LeftButton);
    const Arpa_typ& t = sentences::TargetTable[0];
    EXPECT_NE(t.Number, -1);
    EXPECT_EQ(t.Kind, sentences::kKindSimulated);
    EXPECT_EQ(t.Dynamic.Mmsi, 0u) << "nothing of the vessel stays in the simulated target";
    EXPECT_EQ(t.Association, 0);
    EXPECT_EQ(t.Static.CallSign[0], 0);
    // A left-over MMSI would tie the vessel's next report to the simulated target and overwrite
    // it.
    EXPECT_EQ(sentences::SlotOfMmsi(211000001), -1) << "the returning vessel does not find the simulated target";
    EXPECT_FLOAT_EQ(t.Cog, 90.0f);
    EXPECT_FALSE(sim.isVisible());

    // Every slot any target may take is in use: the slots kept for locating devices and stations
    // stay free and the operator is told.
    for (int s = 1; s < sentences::kAnyTargetSlotsEnd; ++s) Slot(s, 0, 0, static_cast<uint32_t>(1000 + s));
    sentences::IndexTargetTable();
    sim.show();
    QTest::mouseClick(sim.OKBtn, Qt::LeftButton);
    for (int s = sentences::kAnyTargetSlotsEnd; s < sentences::kTargetSlots; ++s)
        ASSERT_EQ(sentences::TargetTable[static_cast<size_t>(s)].Number, -1) << s;
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "No free target slot: the simulated target was not set up.");
    // The window stays open after the refusal, so the operator does not lose the values entered.
    EXPECT_TRUE(sim.isVisible());
}

TEST_F(TargetWindow, SimulatedTargetOpensItsWindowAndIsDeletedThere) {
    TSimDlg sim;
    core::PcClockTime = 1'800'000'000;
    // Kind 3 is a simulated target, and its number 12 is shown with an s in front.
    Arpa_typ& t = Slot(11, 3, 0, 12);
    t.Cog = 123.9f;
    t.Sog = 7.26f;
    // The entry after the history points holds the start of the run. 9000 seconds ago is shown as
    // 2 hours and 30 minutes.
    t.TrackTime[sentences::kTrackHistoryPoints] = static_cast<int32_t>(core::PcClockTime - 9000);
    Select(11);
    ASSERT_TRUE(sim.isVisible());
    EXPECT_EQ(w->windowTitle(), "Simulated target");
    EXPECT_EQ(w->txArpaId->text(), "s12");
    // The course is cut to whole degrees, 123.9 to 123, while the speed is rounded to one decimal,
    // 7.26 to 7.3.
    EXPECT_EQ(sim.edCourse->text(), "123");
    EXPECT_EQ(sim.edSpeed->text(), "7.3");
    EXPECT_EQ(sim.edHour->text(), "2");
    EXPECT_EQ(sim.edMin->text(), "30");
    EXPECT_EQ(sim.CancelBtn->text(), "Delete");
    EXPECT_EQ(sim.pos().x(), w->frameGeometry().right() + 1) << "beside the target window";
    Grab("TargetWindowSimulated.png");
    if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) sim.grab().save(QString(keep) + "/SimulatedTarget.png");
    // A course typed out of range is brought into it; OK restarts the run with the new values.
    sim.edCourse->selectAll();
    QTest::keyClicks(sim.edCourse, "400");
    // Limited during typing, and the arrows take over the same value, so the step below starts at
    // 359.
    EXPECT_EQ(sim.edCourse->text(), "359");
    EXPECT_EQ(sim.udCourse->Position(), 359);
    // Course and minutes wrap at their arrows, the hours stop at 95; the wheel steps the field
    // that has the focus.
    sim.udCourse->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(sim.edCourse->text(), "0");
    sim.udCourse->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(sim.edCourse->text(), "359");
    sim.edHour->selectAll();
    QTest::keyClicks(sim.edHour, "200");
    EXPECT_EQ(sim.edHour->text(), "95");
    sim.udHour->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(sim.edHour->text(), "95");
    sim.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sim));
    sim.edMin->setFocus();
    // One notch of the wheel towards the operator is -120 and lowers the focused field by one,
    // from 30 to 29.
    sim.FormMouseWheel(-120);
    EXPECT_EQ(sim.edMin->text(), "29");
    sim.edHour->setText("1");
    sim.edMin->setText("0");
    // At this speed a step is 0.2, so 7.26 becomes 7.46, which is shown as 7.5.
    sim.udSpeed->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(sim.edSpeed->text(), "7.5") << "one speed step from 7.26";
    EXPECT_EQ(sim.udSpeed->Position(), 0) << "the speed arrows keep no position of their own";
    QTest::mouseClick(sim.OKBtn, Qt::LeftButton);
    EXPECT_FLOAT_EQ(t.Cog, 359.0f);
    EXPECT_NEAR(t.Sog, 7.5f, 1e-4);
    // The run is dated back by the time entered: 1 hour and 0 minutes puts its start 3600 seconds
    // before the clock.
    EXPECT_EQ(t.TrackTime[sentences::kTrackHistoryPoints], static_cast<int32_t>(core::PcClockTime - 3600));
    EXPECT_EQ(main.radarButtons, 1);
    EXPECT_FALSE(sim.isVisible());

    // The same button that cancels a new target deletes a shown one, and both windows close with
    // it.
    Select(11);
    QTest::mouseClick(sim.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(t.Number, -1) << "Delete frees the slot";
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(sim.isVisible());

    // Without a simulated target shown, OK sets one up at the chart centre.
    sim.show();
    EXPECT_EQ(sim.CancelBtn->text(), "Cancel");
    sim.edCourse->setText("90");
    // Text after the number is ignored, so a unit typed along does no harm.
    sim.edSpeed->setText("10.5 kn");  // its leading number
    QTest::mouseClick(sim.OKBtn, Qt::LeftButton);
    const Arpa_typ& added = sentences::TargetTable[0];
    EXPECT_EQ(added.Kind, sentences::kKindSimulated);
    EXPECT_NE(added.Number, -1);
    EXPECT_STREQ(added.Name, "SIM. TARGET");
    EXPECT_EQ(added.TrackGeo[sentences::kTrackHistoryPoints], main.centre);
    EXPECT_FLOAT_EQ(added.Sog, 10.5f);
}

// Return presses OK and Escape the cancel button; an emptied number field stops OK with the
// conversion message and nothing of the target changes.
TEST_F(TargetWindow, SimulatedTargetKeysAndEmptiedFields) {
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    TSimDlg sim;
    core::PcClockTime = 1'800'000'000;
    Arpa_typ& t = Slot(11, 3, 0, 12);
    t.Cog = 10.0f;
    t.Sog = 5.0f;
    Select(11);
    ASSERT_TRUE(sim.isVisible());
    sim.edCourse->clear();
    sim.edSpeed->setText("8.0");
    // The key goes to an edit and not to the button, so the window itself must turn it into a
    // press of OK.
    QTest::keyClick(sim.edSpeed, Qt::Key_Return);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // The course is read as a whole number, which is why the message speaks of an integer. Both
    // fields have to be read before either is stored, or the speed would change alone.
    EXPECT_EQ(boxes.Calls()[0].text, "'' is not a valid integer value");
    EXPECT_FLOAT_EQ(t.Cog, 10.0f);
    EXPECT_FLOAT_EQ(t.Sog, 5.0f) << "nothing is written before the failing field";
    EXPECT_TRUE(sim.isVisible());
    sim.edCourse->setText("45");
    QTest::keyClick(sim.edSpeed, Qt::Key_Return);
    EXPECT_FLOAT_EQ(t.Cog, 45.0f);
    EXPECT_FLOAT_EQ(t.Sog, 8.0f);
    EXPECT_FALSE(sim.isVisible());

    Select(11);
    ASSERT_TRUE(sim.isVisible());
    // With a simulated target shown the cancel button is Delete, so Escape removes the target and
    // does not just close the window.
    QTest::keyClick(sim.edCourse, Qt::Key_Escape);
    EXPECT_EQ(t.Number, -1) << "Escape presses Delete";
    EXPECT_FALSE(sim.isVisible());
}

// A typed speed is taken as typed, also one the arrows step beyond 499 kn to; only a speed the
// table would read as "not available" is brought down, with a word in the log.
TEST_F(TargetWindow, SimulatedTargetTakesTheTypedSpeed) {
    TSimDlg sim;
    core::PcClockTime = 1'800'000'000;
    Arpa_typ& t = Slot(11, 3, 0, 12);
    t.Sog = 495.0f;
    Select(11);
    ASSERT_TRUE(sim.isVisible());
    // From 100 kn up a step is 10, so 495.0 goes to 505.0.
    sim.udSpeed->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(sim.edSpeed->text(), "505.0");
    QTest::mouseClick(sim.OKBtn, Qt::LeftButton);
    EXPECT_FLOAT_EQ(t.Sog, 505.0f);

    Select(11);
    sim.edSpeed->setText("2000");
    ::testing::internal::CaptureStderr();
    // The log goes to the error stream, which is captured around this click only, so the text
    // found belongs to it.
    QTest::mouseClick(sim.OKBtn, Qt::LeftButton);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // 2000 is too high for the table and is replaced by 499, although 505 was taken unchanged
    // above.
    EXPECT_FLOAT_EQ(t.Sog, 499.0f);
    EXPECT_NE(log.find("speed 2000.0 kn typed, 499.0 kn taken"), std::string::npos) << log;
}

}  // namespace
}  // namespace korvan::targets
