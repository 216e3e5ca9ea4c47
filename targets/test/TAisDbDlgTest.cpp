// The AIS data window over a real AIS information store: searching from typed keys, stepping
// in the order of each index, the field cycle of the arrow keys, the replay of the shown moment.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "objects/StoreRecords.h"
#include "outside/recordengine/RecordEngine.h"
#include "platform/vcl/UpDown.h"
#include "targets/AisStaticRecords.h"
#include "targets/TAisDbDlg.h"
#include "targets/TargetWindowNeeds.h"
#include "tests/NightColours.h"
#include "tests/TestSupport.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::targets {
namespace {

// Stands in for the main window and keeps what the data window tells it, so a test reads the
// result from plain fields. The button starts as down because the window is shown from the start;
// a false value later proves that hiding released it.
struct Main : MainWindowForAisData {
    rec::RecordEngine* store = nullptr;
    bool button = true;
    bool video = false;
    int activity = 0, monitorRestores = 0, replays = 0;
    uint32_t replayMmsi = 0;
    QDateTime replayMoment;
    QRect MainWindowRect() const override { return {0, 0, 1280, 1024}; }
    void SetAisDbButtonDown(bool down) override { button = down; }
    void RegisterOperatorActivity() override { ++activity; }
    bool ExternalVideoShown() const override { return video; }
    void RestoreMonitorInput() override { ++monitorRestores; }
    void SetReplayTargetMmsi(uint32_t mmsi) override { replayMmsi = mmsi; }
    void StartReplayAt(const QDateTime& moment) override
    {
        ++replays;
        replayMoment = moment;
    }
    // Hands out a pointer that is not owned. The fixture points it at its own engine, and a test
    // may set it to null to take the store away.
    rec::RecordEngine* AisInfoStore() override { return store; }
};

struct Station {
    const char* name;
    int32_t mmsi;
    int32_t imo;
    const char* call;
    uint32_t time;
};
// In name order: ALPHA, MARIA, MARY, NORA, ZULU; in MMSI order: MARIA, NORA, ALPHA, MARY, ZULU.
constexpr Station kStations[] = {
    {"MARIA", 211000001, 1234567, "DABC", 1'700'000'000}, {"ZULU", 366000004, 9000001, "WZUL", 1'700'003'600},
    {"ALPHA", 244000002, 9100000, "PALF", 1'700'007'200}, {"MARY", 255000003, 0, "CQMR", 1'700'010'800},
    {"NORA", 232000005, 9200000, "MNOR", 1'700'014'400},
};

// Each test gets a fresh store with the five stations and a shown window. The window is held by
// pointer so that TearDown can destroy it while the engine and the main window still exist.
struct AisDataWindow : ::testing::Test {
    korvan::test::TempProgramFolder home;
    rec::RecordEngine engine;
    Main main;
    std::unique_ptr<TAisDbDlg> w;

    void SetUp() override
    {
        korvan::test::ResetProgramState();
        ASSERT_EQ(engine.InitISAM(10, 20, 4), 0);
        const rec::FileDef def = objects::AisFileDef(home / "aisinfo");
        ASSERT_EQ(engine.CreateFileSet(def), 0);
        for (const Station& s : kStations) {
            // Zeroing the record first matters: the copies below leave the last byte untouched or
            // fill up with zeros, so the call sign stays terminated.
            objects::AisInfoRecord r{};
            r.mmsi = s.mmsi;
            r.imo = s.imo;
            std::strncpy(r.callSign, s.call, sizeof r.callSign - 1);
            std::strncpy(r.name, s.name, 20);
            r.lastReport = s.time;
            ASSERT_EQ(engine.InsertRecord(objects::kAisFile, rec::Bytes(r)), 0) << s.name;
        }
        main.store = &engine;
        // The window reaches the store only through this connection, so it is made before the
        // window is built and shown.
        Connect(TargetWindowNeeds{.aisData = &main});
        w = std::make_unique<TAisDbDlg>();
        w->show();
        // The key and focus tests need an active window, since a widget reports focus only inside
        // one.
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        // The window goes first, so whatever it does while closing still finds the main window
        // connected.
        w.reset();
        Connect(TargetWindowNeeds{});
        korvan::test::ResetProgramState();
    }
    void Key(QLineEdit* edit, int key) { QTest::keyClick(edit, static_cast<Qt::Key>(key)); }
    // Enters text as an operator would. The click selects the field for the search, and the key
    // events count as typing, which a plain setText would not produce.
    void Type(QLineEdit* edit, const char* text)
    {
        edit->clear();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    }
    QString Name() const { return w->edName->text(); }
};

TEST_F(AisDataWindow, ShownEmptyAtTheMainWindowsFootWithTheNameField)
{
    EXPECT_TRUE(w->edName->text().isEmpty());
    EXPECT_TRUE(w->btnShow->text().isEmpty());
    EXPECT_EQ(w->SelectedField(), AisSearchField::Name);
    // The main window's rectangle starts at 0 and is 1024 high, so its last row is 0 + 1024 - 1 =
    // 1023.
    EXPECT_EQ(w->frameGeometry().bottom(), 1023);
    EXPECT_EQ(w->edName->palette().color(QPalette::Base), w->palette().color(QPalette::Highlight));
    EXPECT_NE(w->edMmsi->palette().color(QPalette::Base), w->palette().color(QPalette::Highlight));
    w->hide();
    EXPECT_FALSE(main.button) << "hiding releases the main window's button";
}

TEST_F(AisDataWindow, TypedNameSearchesThenStepsInNameOrder)
{
    // MAR is not a stored name. The search up takes the first name greater than it, which is
    // MARIA, before MARY.
    Type(w->edName, "mar");
    EXPECT_EQ(Name(), "MAR") << "upper case as typed";
    Key(w->edName, Qt::Key_Up);
    EXPECT_EQ(Name(), "MARIA");
    EXPECT_EQ(w->edMmsi->text(), "211000001");
    EXPECT_EQ(w->edImo->text(), "001234567") << "a seven-digit IMO number in nine digits";
    EXPECT_EQ(w->edCall->text(), "DABC");
    EXPECT_EQ(main.replayMmsi, 211000001u);
    EXPECT_EQ(w->ShownTime(), QDateTime::fromSecsSinceEpoch(1'700'000'000).toLocalTime());
    EXPECT_FALSE(w->btnShow->text().isEmpty());
    // The first search used up the typed key, so this press steps on from the shown record instead
    // of searching again.
    Key(w->edName, Qt::Key_Up);
    EXPECT_EQ(Name(), "MARY") << "up again, without typing: the next name";
    // The up-down arrows step from the shown record in the selected field's order.
    w->udSeek->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(Name(), "NORA");
    w->udSeek->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(Name(), "MARY");
    EXPECT_EQ(w->udSeek->Position(), 0);
    // NORA is greater than the bare N, so the names below the key end with MARY.
    Type(w->edName, "N");
    Key(w->edName, Qt::Key_Down);
    EXPECT_EQ(Name(), "MARY") << "down from a typed key: the last smaller name";
}

TEST_F(AisDataWindow, TypedMmsiFindsTheNeighboursNotItself)
{
    Type(w->edMmsi, "232000005");
    EXPECT_EQ(w->SelectedField(), AisSearchField::Mmsi);
    EXPECT_EQ(w->edMmsi->palette().color(QPalette::Base), w->palette().color(QPalette::Highlight));
    // The key belongs to NORA, and the search leaves out an equal key: the next greater MMSI is
    // 244000002, ALPHA, and the next smaller below is 211000001, MARIA.
    Key(w->edMmsi, Qt::Key_Up);
    EXPECT_EQ(Name(), "ALPHA");
    Type(w->edMmsi, "232000005");
    Key(w->edMmsi, Qt::Key_Down);
    EXPECT_EQ(Name(), "MARIA");
    // Past either end the record read before stays.
    w->udSeek->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(Name(), "MARIA");
    Type(w->edMmsi, "366000004");
    Key(w->edMmsi, Qt::Key_Up);
    EXPECT_EQ(Name(), "MARIA") << "nothing greater: the buffer holds the last record read";
    // One less than ZULU's number, so the search up lands on the last record of the index and the
    // step after it has nowhere to go.
    Type(w->edMmsi, "366000003");
    Key(w->edMmsi, Qt::Key_Up);
    ASSERT_EQ(Name(), "ZULU");
    w->udSeek->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(Name(), "ZULU") << "stepping up past the last record leaves the last shown";
    // An MMSI that is not stored: both directions read the next greater one.
    w->edMmsi->setText("240000000");
    // 240000000 lies between NORA's 232000005 and ALPHA's 244000002, so even a step back shows
    // ALPHA and not NORA.
    w->udSeek->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(Name(), "ALPHA");
}

TEST_F(AisDataWindow, ImoAndCallSignIndexes)
{
    // One less than ZULU's 9000001. In IMO order ALPHA follows with 9100000, although it comes
    // first by name.
    Type(w->edImo, "9000000");
    Key(w->edImo, Qt::Key_Up);
    EXPECT_EQ(Name(), "ZULU");
    w->udSeek->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(Name(), "ALPHA") << "IMO order";
    // The call signs sort as CQMR, DABC, MNOR, PALF, WZUL. The small letter must be raised to M
    // for the search to stop at MNOR.
    Type(w->edCall, "m");
    Key(w->edCall, Qt::Key_Up);
    EXPECT_EQ(w->edCall->text(), "MNOR");
    w->udSeek->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(w->edCall->text(), "PALF") << "call sign order";
}

TEST_F(AisDataWindow, ArrowKeysCycleTheFields)
{
    QTest::mouseClick(w->edCall, Qt::LeftButton);
    w->edCall->setFocus();
    ASSERT_TRUE(w->edCall->hasFocus());
    // The call sign is the last field and the name the first, so right wraps forward to the name
    // and left wraps back. The selection and the keyboard focus have to move together.
    Key(w->edCall, Qt::Key_Right);
    EXPECT_EQ(w->SelectedField(), AisSearchField::Name);
    EXPECT_TRUE(w->edName->hasFocus());
    Key(w->edName, Qt::Key_Left);
    EXPECT_EQ(w->SelectedField(), AisSearchField::CallSign);
    Key(w->edCall, Qt::Key_Left);
    EXPECT_EQ(w->SelectedField(), AisSearchField::Imo);
    EXPECT_TRUE(w->Typed()) << "the key goes on to the edit it was pressed in";
    EXPECT_GT(main.activity, 0);
}

TEST_F(AisDataWindow, EnterStepsWithoutAnMmsiAndReplaysWithOne)
{
    // The empty MMSI field counts as 0, so Return acts as a search for the next greater number.
    // The record it finds fills the field, and the second Return therefore starts the replay at
    // that record's last report.
    Key(w->edName, Qt::Key_Return);
    EXPECT_EQ(main.replays, 0);
    EXPECT_EQ(Name(), "MARIA") << "the first MMSI above 0";
    Key(w->edName, Qt::Key_Return);
    EXPECT_EQ(main.replays, 1);
    EXPECT_EQ(main.replayMoment, QDateTime::fromSecsSinceEpoch(1'700'000'000).toLocalTime());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(main.button);
}

TEST_F(AisDataWindow, ShowWithEmptyMmsiDoesNothingAndVideoTakesTheKey)
{
    w->btnShow->click();
    EXPECT_EQ(main.replays, 0);
    EXPECT_TRUE(w->isVisible());
    main.video = true;
    Key(w->edName, Qt::Key_Up);
    EXPECT_EQ(main.monitorRestores, 1);
    EXPECT_TRUE(Name().isEmpty()) << "the key only switched the monitor back";
    // The video flag is still set here, so the unchanged count shows that Scroll Lock is left out
    // of the keys that bring the monitor back.
    Key(w->edName, Qt::Key_ScrollLock);
    EXPECT_EQ(main.monitorRestores, 1);
}

TEST_F(AisDataWindow, WithoutAStoreNothingIsFound)
{
    main.store = nullptr;
    // Hiding and showing again makes the search run in a window that was opened without a store.
    w->hide();
    w->show();
    Key(w->edName, Qt::Key_Up);
    // The search leaves an empty record, whose number is written as 0 and not as a blank field.
    EXPECT_EQ(w->edMmsi->text(), "0");
}

// WriteAisStatic looks the station up by the MMSI it is given. A known number keeps the record
// count at 5, an unknown one raises it to 6.
TEST_F(AisDataWindow, TargetStoreRewritesAStationsRecordOrAddsOne)
{
    sentences::StoredAisStatic record;
    std::strcpy(record.staticBlock.ShipName, "ALPHA II");
    std::strcpy(record.staticBlock.CallSign, "PALG");
    record.staticBlock.StaticTime = 1'700'100'000;
    record.navStatus = 5;
    record.imo = 9100001;
    EXPECT_EQ(WriteAisStatic(engine, 244000002, record), 0);
    EXPECT_EQ(engine.ActiveRecordCount(objects::kAisFile), 5) << "the station's record rewritten";
    const auto back = ReadAisStatic(engine, 244000002);
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->staticBlock.ShipName, "ALPHA II");
    // The record was written without a StaticMmsi of its own; the number read back is the key
    // passed to WriteAisStatic.
    EXPECT_EQ(back->staticBlock.StaticMmsi, 244000002u);
    EXPECT_EQ(back->staticBlock.StaticTime, 1'700'100'000u);
    EXPECT_EQ(back->imo, 9100001);
    EXPECT_EQ(back->navStatus, 5);
    EXPECT_EQ(WriteAisStatic(engine, 257000001, record), 0);
    EXPECT_EQ(engine.ActiveRecordCount(objects::kAisFile), 6) << "a new station added";
    EXPECT_FALSE(ReadAisStatic(engine, 999));
    // The window finds what the target store wrote.
    Type(w->edName, "ALPHA");
    // Stations 244000002 and 257000001 now share the name and the call sign, so the checks hold
    // whichever of the two is found first.
    Key(w->edName, Qt::Key_Up);
    EXPECT_EQ(Name(), "ALPHA II");
    EXPECT_EQ(w->edCall->text(), "PALG");
}

TEST_F(AisDataWindow, GrabbedAtDayAndNight)
{
    Type(w->edName, "MAR");
    Key(w->edName, Qt::Key_Up);
    // A failed ASSERT leaves only this lambda, so the test goes on and still puts the day colours
    // back at its end. With KORVAN_SHOT_FOLDER set, a copy of the picture is written there too.
    const auto grab = [this](const char* name) {
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QString::fromStdString((home / name).string())));
        if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) image.save(QString(keep) + "/" + name);
    };
    grab("AisDataDay.png");
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, korvan::test::NightChartColours());
    // Palette changes may wait in the event queue, so they are delivered before the colours are
    // read.
    QCoreApplication::processEvents();
    EXPECT_LT(w->edMmsi->palette().color(QPalette::Base).lightness(), 80) << "the other edits follow the scheme";
    EXPECT_EQ(w->edName->palette().color(QPalette::Base), w->palette().color(QPalette::Highlight));
    grab("AisDataNight.png");
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
}

}  // namespace
}  // namespace korvan::targets
