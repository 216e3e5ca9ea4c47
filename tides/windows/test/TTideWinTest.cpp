// The chart engine's tide window on harmonic tide and stream objects: the next high and low
// water, the stream's read-outs, the time bases, the date that follows midnight, the mouse
// read-out and its return, the tide layer it switches on and back off, and the objects it
// does not show.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>
#include <map>
#include <numbers>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/tide/Harmonics.h"
#include "outside/chartengine/tide/StreamCalculator.h"
#include "outside/chartengine/tide/TidalCalculator.h"
#include "core/frame/WinXPLook.h"
#include "platform/win/Com.h"
#include "tides/windows/EngineTideWindowNeeds.h"
#include "tides/windows/TTideWin.h"

namespace korvan::tides::windows {
namespace {

using korvan::win::Variant;

// Drives a real TTideWin with tide and stream objects whose harmonic data is a short text in the
// test. A fixture test sets the fake main window's clock, hands an object to ShowObject and reads
// labels, buttons and dates back; after moving the clock it calls UpdateDisplay itself. The
// expected heights and times follow from a single cosine, M2, that peaks at midnight on 1 January
// 2000. The fixture connects the fake before a test and disconnects it afterwards, while the frame
// test at the end builds its windows without it.
constexpr double kM2HalfPeriodHours = 180.0 / 28.9841042;

// Stands in for the main window: queries answer from public fields that a test may change midway,
// and commands leave a count or a list entry to check.
class FakeMainWindow final : public MainWindowForEngineTideWindow {
public:
    ce::tide::TidalCalculator tides;
    ce::tide::StreamCalculator streams;
    double now = 0;
    std::map<std::string, bool> layers;  // kinds with layer 183
    std::vector<std::string> switched;
    int released = 0, activity = 0;

    ce::tide::TidalCalculator* TideCalculator() override { return &tides; }
    ce::tide::StreamCalculator* StreamCalculator() override { return &streams; }
    double MainViewDateTime() const override { return now; }
    std::optional<bool> SupplementaryLayerOn(const std::string& kind, int id) override
    {
        // nullopt means that the kind has no such layer, which differs from false, a layer that is
        // off. Asking count first keeps operator[] from adding the missing kind.
        if (id != 183 || !layers.count(kind)) return std::nullopt;
        return layers[kind];
    }
    void SetSupplementaryLayer(const std::string& kind, int, bool on) override
    {
        // Writing the state back lets a later query see the switch, and the list keeps the order
        // of the switches.
        layers[kind] = on;
        switched.push_back(kind + (on ? " on" : " off"));
    }
    int MainWindowHeight() const override { return 1000; }
    void LayoutPanels() override {}
    void ReleaseTideButton() override { ++released; }
    void OperatorActivity() override { ++activity; }
    std::string LocalTimeText() const override { return "(local time)"; }
};

double At(int y, int mo, int d, int h = 0, int mi = 0) { return *win::EncodeOleDate({y, mo, d, h, mi, 0, 0}); }

// A null name, null harmonics or an empty zone leaves the attribute out altogether, which is how
// the tests make incomplete objects. A zone of 0.0 is present and means GMT.
std::shared_ptr<ce::ChartObject> Object(int32_t classCode, const char* name, const char* harmonics, Variant zone)
{
    ce::ObjectRecord r;
    r.classCode = classCode;
    if (name) r.attributes.push_back({116, Variant(name)});
    if (harmonics) r.attributes.push_back({ce::tide::kAttrHarmonics, Variant(harmonics)});
    if (!zone.IsEmpty()) r.attributes.push_back({ce::tide::kAttrTimeZoneHours, zone});
    return std::make_shared<ce::ChartObject>(nullptr, r);
}

class TTideWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConnectEngineTideWindow({.mainWindow = &main});
        main.now = At(2000, 1, 1, 1, 0);  // an hour after a high water of 2 m at the epoch
        main.layers = {{"ENC+", false}, {"JeppesenPRIMAR", false}};
    }
    // Runs before the members are destroyed, so the window's destructor finds the fake already
    // disconnected. The window is declared after main and is therefore destroyed first.
    void TearDown() override { ConnectEngineTideWindow({}); }

    FakeMainWindow main;
    TTideWin window;
};

TEST_F(TTideWinTest, ShowsATidePortWithItsNextHighAndLowWater)
{
    window.ShowObject(Object(ce::tide::kClassTidePort, "Fixture Harbour", "Z0=1.0;M2=1.0/0", Variant(0.0)));
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.TidePageShown());
    EXPECT_EQ(window.windowTitle().toStdString(), " Fixture Harbour  (GMT)");
    EXPECT_FALSE(window.m_rbTimeLocal->isEnabled()) << "an object without local time offers GMT only";
    EXPECT_EQ(window.m_pnlCurTime->text(), "01:00");
    // One hour of M2 is 28.98 degrees, so the height is 1.0 + 0.87, shown as "1.87 m."
    const double height = 1.0 + std::cos(28.9841042 * std::numbers::pi / 180.0);
    EXPECT_EQ(window.m_pnlCurTide->text(), QString::asprintf("%.2f m.", height));
    // The next low water half a period after the epoch, the next high water a period after it.
    const auto clock = [](double h) { return QString::asprintf("%02d:%02d", int(h), int((h - int(h)) * 60)); };
    // Minutes are cut off, not rounded: 6.2103 h gives "06:12" and twice that gives "12:25".
    EXPECT_EQ(window.m_pnlMinTide->text(), clock(kM2HalfPeriodHours) + " 0.00 m.");
    EXPECT_EQ(window.m_pnlMaxTide->text(), clock(2 * kM2HalfPeriodHours) + " 2.00 m.");
    EXPECT_FALSE(window.m_axTide->Samples().empty());
    // The tide layer of the first kind that has it goes on, and back off when the window hides.
    EXPECT_EQ(main.switched, std::vector<std::string>{"ENC+ on"});
    window.m_btnClose->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(main.switched, (std::vector<std::string>{"ENC+ on", "ENC+ off"}));
    EXPECT_EQ(main.released, 1);
}

TEST_F(TTideWinTest, ObjectsItDoesNotShow)
{
    window.ShowObject(Object(ce::tide::kClassTidePort, "No zone", "M2=1.0/0", {}));
    EXPECT_FALSE(window.isVisible()) << "without the time-zone attribute";
    // Carries harmonics and a zone, so that the class code alone keeps it from being shown.
    window.ShowObject(Object(75, "A light", "M2=1.0/0", Variant(0.0)));
    EXPECT_FALSE(window.isVisible());
    window.ShowObject(nullptr);
    EXPECT_FALSE(window.isVisible());

    // Without harmonic data (or with absurd values) the window shows the object with "---".
    window.ShowObject(Object(ce::tide::kClassTidePort, nullptr, "M2=1e9/0", Variant(0.0)));
    ASSERT_TRUE(window.isVisible());
    // The null name also brings the general title in place of the object's own.
    EXPECT_EQ(window.windowTitle().toStdString(), " Tide Info  (GMT)");
    EXPECT_EQ(window.m_pnlCurTide->text(), "---");
    EXPECT_EQ(window.m_pnlMaxTide->text(), "---");
    EXPECT_EQ(window.m_pnlMinTide->text(), "---");
    EXPECT_TRUE(window.m_axTide->Samples().empty());
}

TEST_F(TTideWinTest, AStreamShowsItsRateDirectionAndType)
{
    window.ShowObject(Object(ce::tide::kClassTidalStreamHarmonic, nullptr, "FLOOD=20;EBB=200;M2=1.5/0", Variant(0.0)));
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.TidePageShown());
    EXPECT_EQ(window.windowTitle().toStdString(), " Stream Info  (GMT)");
    EXPECT_EQ(window.m_pnlStreamDirection->text(), QString::fromUtf8("20 \u00b0"));
    EXPECT_EQ(window.m_btnFloodEbb->text(), "Flood");
    EXPECT_FALSE(window.m_btnFloodEbb->isHidden());
    // By 07:00 M2 has turned about 203 degrees and its cosine is negative, so the stream runs the
    // other way, towards 200 degrees.
    main.now = At(2000, 1, 1, 7, 0);
    window.UpdateDisplay();
    EXPECT_EQ(window.m_btnFloodEbb->text(), "Ebb");
    EXPECT_EQ(window.m_pnlStreamDirection->text(), QString::fromUtf8("200 \u00b0"));

    // A stream without flood and ebb hides the type.
    window.ShowObject(Object(ce::tide::kClassTidalStreamPanel, "Narrows", "FLOOD=90;M2=1.0/0", Variant(0.0)));
    EXPECT_EQ(window.m_btnFloodEbb->text(), "---");
    EXPECT_TRUE(window.m_btnFloodEbb->isHidden());
    EXPECT_TRUE(window.m_lblFloodEbb->isHidden());
}

TEST_F(TTideWinTest, LocalTimeAndTheDateAcrossMidnight)
{
    // Two hours east of GMT's clock (GMT = local - 2), shown at 23:30 GMT.
    main.now = At(2026, 3, 1, 23, 30);
    window.ShowObject(Object(ce::tide::kClassTidePort, "Harbour", "Z0=1.0;M2=1.0/0", Variant(-2.0)));
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.m_rbTimeLocal->isEnabled());
    EXPECT_EQ(window.m_dtpDate->date(), QDate(2026, 3, 1));
    // With a zone of -2, GMT is local time plus -2, so 23:30 GMT reads 01:30 on 2 March. The click
    // must keep the instant and change the date shown.
    window.m_rbTimeLocal->click();
    EXPECT_FALSE(window.GmtMode());
    EXPECT_TRUE(window.m_rbTimeLocal2->isChecked());
    EXPECT_EQ(window.windowTitle().toStdString(), " Harbour  (local time)");
    EXPECT_EQ(window.m_dtpDate->date(), QDate(2026, 3, 2)) << "01:30 local is the next day";
    EXPECT_EQ(window.m_pnlCurTime->text(), "01:30");
    // The heights agree between the bases: the calculator is asked in the window's base.
    ce::tide::TidalCalculator gmt;
    gmt.setGeoObject(Object(ce::tide::kClassTidePort, "Harbour", "Z0=1.0;M2=1.0/0", Variant(-2.0)));
    // 23.5 is the same instant in GMT, while the window's own height was asked for in local time.
    gmt.setDateTime(2026, 3, 1, 23.5);
    double height = 0;
    gmt.getHeight(height);
    EXPECT_EQ(window.m_pnlCurTide->text(), QString::asprintf("%.2f m.", height));
    window.m_rbTimeGMT2->click();
    EXPECT_TRUE(window.GmtMode());
    EXPECT_EQ(window.m_dtpDate->date(), QDate(2026, 3, 1));

    // Midnight: the date moves on with the clock, but a date the officer chose stays.
    main.now = At(2026, 3, 2, 0, 10);
    window.UpdateDisplay();
    EXPECT_EQ(window.m_dtpDate->date(), QDate(2026, 3, 2));
    EXPECT_EQ(window.m_dtpDate2->date(), QDate(2026, 3, 2));
    // The picked date no longer matches the clock's day, so the midnight that follows must not
    // move it.
    window.m_btnPrevDate->click();
    EXPECT_EQ(window.m_dtpDate2->date(), QDate(2026, 3, 1));
    main.now = At(2026, 3, 3, 0, 10);
    window.UpdateDisplay();
    EXPECT_EQ(window.m_dtpDate->date(), QDate(2026, 3, 1));
}

TEST_F(TTideWinTest, TheMouseReadOutAndItsReturn)
{
    window.ShowObject(Object(ce::tide::kClassTidePort, "Harbour", "Z0=1.0;M2=1.0/0", Variant(0.0)));
    ASSERT_TRUE(window.CurrentShown());
    window.resize(600, 280);
    // Taken after the resize, as the middle of the plot moves with its size.
    const QPoint inPlot(window.m_axTide->width() / 2, window.m_axTide->height() / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(inPlot), window.m_axTide->mapToGlobal(QPointF(inPlot)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent calls the handler directly, so no real pointer or running event loop is needed.
    QCoreApplication::sendEvent(window.m_axTide, &move);
    EXPECT_FALSE(window.CurrentShown());
    EXPECT_NE(window.m_pnlCurTime->text(), "01:00");
    EXPECT_FALSE(window.m_pnlCurTime->styleSheet().isEmpty()) << "in the read-out colour";
    // Over the window's other controls the current values come back.
    QMouseEvent over(QEvent::MouseMove, QPointF(2, 2), window.m_pnlMaxTide->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.m_pnlMaxTide, &over);
    EXPECT_TRUE(window.CurrentShown());
    EXPECT_EQ(window.m_pnlCurTime->text(), "01:00");
    EXPECT_TRUE(window.m_pnlCurTime->styleSheet().isEmpty());
    EXPECT_GE(main.activity, 1);
}

TEST(TTideWinFrame, PaintsItsOwnFrameWhileTheProgramPaintsFrames)
{
    const bool before = core::Win95LookEnabled();
    core::SetWin95LookEnabled(true);
    TTideWin framed;
    // Put back before the assertions, since a failed ASSERT leaves the test at once and would
    // carry the setting into later tests. The window takes its look when it is built, so framed
    // keeps its frame afterwards.
    core::SetWin95LookEnabled(before);
    ASSERT_NE(framed.FrameLook, nullptr);
    EXPECT_TRUE(framed.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_GT(framed.contentsRect().top(), 0) << "the pages stand below the painted caption";
    // Built under the restored setting, which has to be off for these two checks.
    TTideWin plain;
    EXPECT_EQ(plain.FrameLook, nullptr);
    EXPECT_FALSE(plain.windowFlags().testFlag(Qt::FramelessWindowHint));
}

}  // namespace
}  // namespace korvan::tides::windows
