// The piracy information window's texts, periods and handlers: the details line for name, type,
// flag and time combinations; the periods including "today at 00:00" and the month up-down
// across a year; "Select All/None" at four and five types; incidents newest first with an
// unknown type; the compact and wide forms; the note page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

#include <memory>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/test/FramedWindow.h"
#include "navtools/layers/PiracyPeriods.h"
#include "navtools/layers/PiracyTexts.h"
#include "navtools/layers/TPiracyInfo.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Com.h"

namespace korvan::navtools {
namespace {

// An OLE date counts whole days and holds the time as the fraction of a day, so 14:30 adds 14.5 /
// 24, about 0.604. The result is dereferenced without a check: pass real calendar dates only.
double Day(int y, int m, int d, int hh = 0, int mm = 0) { return *win::EncodeOleDate({y, m, d, hh, mm}); }

// Leaves the key at its default; a test that looks at the highlighted incident has to set the keys
// itself.
chartmanager::TMapPiracy Incident(std::string name, std::string type, std::string flag, double time, uint32_t kind = 1)
{
    chartmanager::TMapPiracy p;
    p.vesselName = std::move(name);
    p.vesselType = std::move(type);
    p.flagState = std::move(flag);
    p.time = time;
    p.kind = kind;
    return p;
}

// The first part present carries the word "Vessel": a type after a name reads "Type:", a type
// alone "Vessel Type:". Each of these parts ends with nine spaces, even the last one, while the
// time has none after it. A time of exactly midnight counts as no time and is left out, but 00:01
// is shown. "&amp;" becomes " and " with its own spaces, which join those already around it, hence
// the double spaces in the Trinidad row.
TEST(PiracyTexts, DetailsLineForNameTypeFlagAndTime)
{
    const std::string gap(9, ' ');
    const struct {
        const char* legend;
        chartmanager::TMapPiracy incident;
        std::string line;
    } rows[] = {
        {"all three, at midnight", Incident("Sea Star", "Tanker", "Panama", Day(2026, 12, 1)),
         "Vessel Name: Sea Star" + gap + "Type: Tanker" + gap + "Flag State: Panama" + gap},
        {"type alone", Incident("", "Bulk carrier", "", Day(2026, 12, 1)), "Vessel Type: Bulk carrier" + gap},
        {"flag alone", Incident("", "", "Liberia", Day(2026, 12, 1)), "Vessel Flag State: Liberia" + gap},
        {"name and flag", Incident("Dhow", "", "Oman", Day(2026, 12, 1)), "Vessel Name: Dhow" + gap + "Flag State: Oman" + gap},
        {"time of day", Incident("", "", "", Day(2026, 12, 1, 14, 30)), "Time: 14:30"},
        {"a minute after midnight", Incident("A", "", "", Day(2026, 12, 1, 0, 1)), "Vessel Name: A" + gap + "Time: 00:01"},
        {"&amp; between words", Incident("", "", "Trinidad &amp; Tobago", Day(2026, 12, 1)),
         "Vessel Flag State: Trinidad  and  Tobago" + gap},
        {"nothing, no date", Incident("", "", "", 1.0), ""},
        {"a date of 2200", Incident("", "", "", Day(2200, 1, 1, 9, 5)), "Time: 09:05"},
    };
    for (const auto& row : rows) EXPECT_EQ(IncidentDetailsLine(row.incident), row.line) << row.legend;

    chartmanager::TMapPiracy p;
    p.description = "Boarded at anchor.";
    EXPECT_EQ(IncidentReport(p), "Boarded at anchor.");
    // The reference brings its heading with it: while it was unset, the report above was the bare
    // description.
    p.reference = "IMB 123";
    EXPECT_EQ(IncidentReport(p), "Boarded at anchor.\n\nFor more information, see:\nIMB 123");
    // Each bar is one line break, so two in a row leave an empty line.
    EXPECT_EQ(NoteText("One|Two||Three"), "One\nTwo\n\nThree");
    EXPECT_EQ(IncidentTypeText(3), "Armed Robbery");
    EXPECT_EQ(IncidentTypeText(8), "Suspicious Approach");
    // The values lie just below and just above the known types 1 to 8, and at the top of the
    // unsigned range, where a conversion to a signed number would give -1.
    for (uint32_t t : {0u, 9u, 0xFFFFFFFFu}) EXPECT_EQ(IncidentTypeText(t), "Unknown Type") << t;
}

// Both ends of a period are dates at 00:00, and the tests compare them exactly, so a leftover time
// of day in either end would fail. Twelve weeks are 84 days: from 30 December 2026 back to 7
// October.
TEST(PiracyPeriods, AllWeeksAndMonths)
{
    EXPECT_EQ(PeriodAll(), (PiracyPeriod{Day(2000, 1, 1), Day(2099, 1, 1)}));
    // "Today" at 00:00, whatever the time of the call.
    EXPECT_EQ(PeriodLatestWeeks(Day(2026, 12, 30, 17, 45), 12), (PiracyPeriod{Day(2026, 10, 7), Day(2026, 12, 30)}));
    EXPECT_EQ(PeriodLatestWeeks(Day(2026, 12, 30), 1), (PiracyPeriod{Day(2026, 12, 23), Day(2026, 12, 30)}));
    // The period ends on the month's last day, not on the first of the next; 2028 is a leap year,
    // so February ends on the 29th.
    EXPECT_EQ(PeriodOfMonth({2028, 2}), (PiracyPeriod{Day(2028, 2, 1), Day(2028, 2, 29)}));
    EXPECT_EQ(PeriodOfMonth({2026, 12}), (PiracyPeriod{Day(2026, 12, 1), Day(2026, 12, 31)}));
    // 20 January less 28 days is 23 December, so December is the reference month; 29 January less
    // 28 days is 1 January, the first day on which January itself is.
    EXPECT_EQ(ReferenceMonth(Day(2027, 1, 20)), (YearMonth{2026, 12})) << "28 days back";
    EXPECT_EQ(ReferenceMonth(Day(2027, 1, 29)), (YearMonth{2027, 1}));
    const struct {
        int position;
        YearMonth month;
    } rows[] = {{12, {2027, 3}}, {11, {2027, 2}}, {10, {2027, 1}}, {9, {2026, 12}}, {1, {2026, 4}}};
    // Position 12 is the reference month and each step down is one month earlier, so position 9
    // crosses into December 2026 and position 1 is eleven months back, April 2026.
    for (const auto& row : rows) EXPECT_EQ(MonthAtPosition({2027, 3}, row.position), row.month) << row.position;
    EXPECT_EQ(MonthCaption({2011, 1}), "January 2011");
}

// The program's side, as the window sees it.
class FakeWindow : public MainWindowForPiracy {
public:
    int ChartEngineVersion() const override { return version; }
    bool ChartManagerExists() const override { return true; }
    std::string PiracyNote() const override { return note; }
    // Pairs keys and stored incidents by position and ignores the key values: the first key gets
    // the first stored incident, and keys beyond the stored ones get nothing. The result is 0 when
    // something was delivered and 1 when not.
    int32_t PiracyInfo(const std::vector<ce::GeoId>& keys, std::vector<chartmanager::TMapPiracy>& out) override
    {
        for (size_t i = 0; i < keys.size() && i < stored.size(); ++i) out.push_back(stored[i]);
        return out.empty() ? 1 : 0;
    }
    bool ChartViewExists() const override { return true; }
    chartview::PiracyFilter ViewFilter() const override { return filter; }
    void SetViewFilter(const chartview::PiracyFilter& f) override { filter = f; }
    int32_t IncidentsDrawn() const override { return drawn; }
    void HighlightIncident(const ce::GeoId& key) override { highlighted = key; }
    void ClearHighlight() override { highlighted = ce::GeoId{}; }
    void RefreshView() override { ++refreshes; }
    void RequestChartRedraw() override { ++redraws; }
    void LayoutPanels() override {}
    // The width that the tests below expect of the widened window.
    int AvailableWidth() const override { return 900; }
    int LeftPosition() const override { return 0; }
    int ScreenHeight() const override { return 1024; }
    double Today() const override { return Day(2027, 1, 20); }

    int version = 510;
    std::string note = "Keep watch|Report";
    std::vector<chartmanager::TMapPiracy> stored;
    // All types on, and the 84 days (12 weeks) up to the date that Today() returns. Tests read
    // this member to see what the window has set, and may change it behind the window's back.
    chartview::PiracyFilter filter{{true, true, true, true, true, true, true, true}, Day(2026, 10, 28), Day(2027, 1, 20)};
    int32_t drawn = 0;
    ce::GeoId highlighted;
    int refreshes = 0, redraws = 0;
};

std::vector<ce::GeoId> Keys(size_t n)
{
    std::vector<ce::GeoId> keys(n);
    // Numbering from 1 keeps the first key from being all zero, which the tests take to mean that
    // nothing is highlighted.
    for (size_t i = 0; i < n; ++i) keys[i].bytes[0] = uint8_t(i + 1);
    return keys;
}

// The caption changes when more than half of the eight types are shown. With four ticked it offers
// "Select All" and the click ticks all eight; with five it offers "Select None" and the click
// clears them. After either click the caption offers the opposite.
TEST(PiracyWindow, SelectAllOrNoneAtFourAndFiveTypes)
{
    FakeWindow w;
    TPiracyInfo dlg(w);
    dlg.ShowIncidents(nullptr);
    for (const int shown : {4, 5}) {
        SCOPED_TRACE(shown);
        for (int t = 1; t <= 8; ++t) {
            dlg.CheckBoxType[size_t(t - 1)]->setChecked(t <= shown);
            // setChecked() does not emit clicked(), so the handler is called by hand for each box.
            dlg.CheckBoxTypeClick(t);
        }
        EXPECT_EQ(dlg.ButtonSelectAll->text(), shown > 4 ? "Select None" : "Select All");
        dlg.ButtonSelectAll->click();
        const bool all = shown <= 4;
        for (int t = 0; t < 8; ++t) {
            // The filter in the chart view and the boxes are checked separately, as one could
            // change without the other.
            EXPECT_EQ(w.filter.typeShown[size_t(t)], all);
            EXPECT_EQ(dlg.CheckBoxType[size_t(t)]->isChecked(), all);
        }
        EXPECT_EQ(dlg.ButtonSelectAll->text(), all ? "Select None" : "Select All");
    }
}

TEST(PiracyWindow, IncidentsNewestFirstWideThenCompactByAFilterChange)
{
    FakeWindow w;
    w.stored = {Incident("Old", "", "", Day(2026, 11, 2), 2), Incident("New", "", "", Day(2027, 1, 3, 6, 15), 11),
                Incident("Mid", "", "", Day(2026, 12, 5), 5)};
    // The stored keys are 10, 11 and 12, while the window asks with 1, 2 and 3. A highlighted 11
    // therefore shows that the key came from the delivered incident "New", not from the click's
    // list. Sorted by time, the keys stand in the order 11, 12, 10.
    for (size_t i = 0; i < w.stored.size(); ++i) w.stored[i].key.bytes[0] = uint8_t(10 + i);
    TPiracyInfo dlg(w);
    const auto keys = Keys(3);
    dlg.ShowIncidents(&keys);
    ASSERT_EQ(dlg.Incidents().size(), 3u);
    EXPECT_EQ(dlg.Incidents()[0].vesselName, "New");
    EXPECT_EQ(dlg.Incidents()[2].vesselName, "Old");
    ASSERT_EQ(dlg.TabControlInfo->count(), 3);
    // Kind 11 is outside the known types, yet the incident keeps its tab and its place in the
    // order.
    EXPECT_TRUE(dlg.TabControlInfo->tabText(0).endsWith("  Unknown Type")) << dlg.TabControlInfo->tabText(0).toStdString();
    EXPECT_TRUE(dlg.TabControlInfo->tabText(1).endsWith("  Theft"));
    EXPECT_EQ(w.highlighted.bytes[0], 11) << "the newest highlighted";
    EXPECT_TRUE(dlg.DetailsShown());
    EXPECT_EQ(dlg.width(), 900) << "widened beside the main panel";
    // Changing the tab from code emits currentChanged, as a click would; the third tab is "Old",
    // with key 10.
    dlg.TabControlInfo->setCurrentIndex(2);
    EXPECT_EQ(w.highlighted.bytes[0], 10);

    // The weeks up-down: the period and its caption; the compact form again.
    dlg.UpDownWeeks->SetPosition(2);
    dlg.UpDownWeeksClick(2);
    EXPECT_EQ(dlg.RadioButtonLastWeeks->text(), "Latest 2 weeks");
    EXPECT_TRUE(dlg.RadioButtonLastWeeks->isChecked());
    // Two weeks are 14 days back from 20 January. The filter change also has to drop the
    // incident's highlight, not just narrow the window.
    EXPECT_EQ(w.filter.periodFrom, Day(2027, 1, 6));
    EXPECT_EQ(w.filter.periodTo, Day(2027, 1, 20));
    EXPECT_FALSE(dlg.DetailsShown());
    EXPECT_EQ(dlg.width(), TPiracyInfo::kCompactWidth);
    EXPECT_TRUE(w.highlighted.isZero());

    // The month up-down at position 1: eleven months before the reference month (December 2026).
    dlg.UpDownMonthClick(1);
    EXPECT_EQ(dlg.RadioButtonMonth->text(), "January 2026");
    EXPECT_EQ(w.filter.periodFrom, Day(2026, 1, 1));
    EXPECT_EQ(w.filter.periodTo, Day(2026, 1, 31));
    dlg.RadioButtonAll->click();
    EXPECT_EQ(w.filter.periodFrom, Day(2000, 1, 1));

    // The note page.
    dlg.ButtonPiracyNote->click();
    EXPECT_TRUE(dlg.DetailsShown());
    EXPECT_EQ(dlg.MemoNote->toPlainText(), "Keep watch\nReport");
    dlg.ButtonHideDetails->click();
    EXPECT_FALSE(dlg.DetailsShown());
}

TEST(PiracyWindow, ClosingWhileNothingIsDrawnShowsEverything)
{
    FakeWindow w;
    TPiracyInfo dlg(w);
    dlg.ShowIncidents(nullptr);
    // Set directly in the fake, so the window's own boxes know nothing of it. On closing, the
    // window has to reset both halves of the filter, types and period, and its "all" radio button
    // as well.
    w.filter.typeShown.fill(false);
    w.drawn = 0;
    dlg.FormClose();
    for (bool shown : w.filter.typeShown) EXPECT_TRUE(shown);
    EXPECT_TRUE(dlg.RadioButtonAll->isChecked());
    EXPECT_EQ(w.filter.periodFrom, Day(2000, 1, 1));
    EXPECT_EQ(w.filter.periodTo, Day(2099, 1, 1));
}

TEST(PiracyWindow, NothingWithAnEngineOf402)
{
    FakeWindow w;
    w.version = 402;
    // An incident is on offer, so the empty list below comes from the engine version and not from
    // an empty answer. 402 is the last version without the window's functions.
    w.stored = {Incident("A", "", "", Day(2026, 12, 1))};
    TPiracyInfo dlg(w);
    const auto keys = Keys(1);
    dlg.ShowIncidents(&keys);
    EXPECT_TRUE(dlg.Incidents().empty());
    EXPECT_FALSE(dlg.DetailsShown());
}

// With [Options] win95_look_enabled the window paints a sizeable frame with its close button
// around its client area: compact and wide, its sizes are the client area's, the filters stay
// inside it and the whole frame stands on the screen's bottom edge.
TEST(PiracyWindow, WithTheProgramsOwnFrameTheFiltersStayInsideTheClientArea)
{
    FakeWindow w;
    w.stored = {Incident("Sea Star", "Tanker", "Panama", Day(2026, 12, 1))};
    const std::unique_ptr<TPiracyInfo> framed = korvan::test::BuildFramed<TPiracyInfo>(w);
    ASSERT_TRUE(korvan::test::HasCloseButtonOnly(*framed));
    framed->ShowIncidents(nullptr);
    framed->show();
    // Lets the pending show, resize and layout events run before any geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(framed->contentsRect().size(), QSize(TPiracyInfo::kCompactWidth, TPiracyInfo::kCompactHeight));
    const QRect client = framed->contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    // Each group's bottom right corner is converted to the dialog's coordinates, since its own
    // position is relative to its parent.
    for (QWidget* part : {static_cast<QWidget*>(framed->GroupBoxPeriod), static_cast<QWidget*>(framed->GroupBoxTypes)})
        EXPECT_TRUE(client.contains(part->mapTo(framed.get(), part->rect().bottomRight())))
            << part->objectName().toStdString();
    // QRect::bottom() is top + height - 1, so a frame flush with the edge of a screen 1024 high
    // ends at 1023.
    EXPECT_EQ(framed->frameGeometry().bottom(), 1024 - 1) << "on the screen's bottom edge";
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*framed, "piracy-framed-compact"));

    const auto keys = Keys(1);
    framed->ShowIncidents(&keys);
    QApplication::processEvents();
    EXPECT_EQ(framed->contentsRect().width(), 900) << "widened beside the main panel";
    EXPECT_TRUE(framed->contentsRect().contains(framed->Pages->geometry()));
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*framed, "piracy-framed-wide"));
    // Going back to compact changes the size again, so both the client area and the place at the
    // bottom edge are checked once more.
    framed->HideDetails(false);
    QApplication::processEvents();
    EXPECT_EQ(framed->contentsRect().size(), QSize(TPiracyInfo::kCompactWidth, TPiracyInfo::kCompactHeight));
    EXPECT_EQ(framed->frameGeometry().bottom(), 1024 - 1);
    framed->hide();
}

}  // namespace
}  // namespace korvan::navtools
