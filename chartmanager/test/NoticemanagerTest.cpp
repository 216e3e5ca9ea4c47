/*
 * Exercises the on-screen notices from raising through layout and painting to clicks. RaiseNotices
 * decides from the states and the frame which rows are shown and with what text, PaintNotices
 * places those rows and records their boxes, and HitTest and Click answer from the boxes of the
 * last layout. A test therefore raises first, paints next and only then asks about positions. Rows
 * are addressed by their index in the notices table, which differs from their id.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "chartmanager/Noticemanager.h"
#include "chartview/test/ViewFixture.h"
#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"

using namespace korvan::chartmanager;

namespace {

std::filesystem::path ReviewFolder()
{
    // Without the variable the pictures go under the current directory. Creating a folder that
    // already exists is no error, so repeated runs share it.
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    return folder;
}

// Gives the ids in table order without sorting, so comparing the result checks the order of the
// rows as well as their choice.
std::vector<int32_t> Shown(const NoticeManager& m)
{
    std::vector<int32_t> ids;
    for (const auto& n : m.notices)
        if (n.shown) ids.push_back(n.id);
    return ids;
}

// Notes the name of each remedy in the order called and returns the preset answer, so a test can
// tell which action a click reached and that a refused click reached none.
struct RecordingActions final : NoticeActions {
    std::vector<std::string> calls;
    bool answer = true;
    bool Record(const char* name)
    {
        calls.emplace_back(name);
        return answer;
    }
    bool SwitchToS52() override { return Record("S52"); }
    bool SetMainViewScale(uint32_t) override { return Record("scale"); }
    bool ExtendDateDependentRange() override { return Record("dates"); }
    bool ShowRouteHighlightSettings() override { return Record("route highlights"); }
    bool ShowHighlightSettings() override { return Record("highlights"); }
    bool SwitchUpdateReviewOff() override { return Record("update review"); }
    bool SetTrueVectors() override { return Record("true vectors"); }
    bool RestoreCalibratedBrightness() override { return Record("brightness"); }
    bool RestoreChartBrightness() override { return Record("chart brightness"); }
    bool OpenTargetFilters() override { return Record("filters"); }
};

QImage Blank(int w = 1280, int h = 200)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

void Paint(NoticeManager& m, QImage& image, const NoticeFrame& f = {})
{
    QPainter p(&image);
    PaintNotices(m, f, &p, image.rect());
}

}  // namespace

TEST(OnScreenIndications, RaisedForTheirConditions)
{
    struct Case {
        const char* name;
        SrnNoticeStates states;
        NoticeFrame frame;
        std::vector<int32_t> shown;
    };
    // Fifteen conditions are set here, yet the last case expects thirteen ids, so conditions and
    // shown rows do not match one to one.
    SrnNoticeStates all;
    all.NoEnc = all.NonEcdisPresentation = all.BetterEnc = all.NonEncData = all.Overlap = true;
    all.HighlightsOff = all.RouteHighlightsOff = all.RelativeVectors = all.EcsMode = true;
    all.UncalibratedBrighter = all.UncalibratedDarker = all.EncNotUpToDate = all.ChartInfoNotUpToDate = true;
    all.NotRealTime = all.UpdateReview = true;
    NoticeFrame replay;
    replay.ReplayRunning = true;
    NoticeFrame filtered;
    filtered.AisFiltered = true;
    NoticeFrame nightAdjusted;
    // Neither step nor mode is a state in the record; this notice is raised from the frame alone.
    nightAdjusted.ChartBrightnessAdjust = true;
    nightAdjusted.ChartBrightnessStep = 2;
    nightAdjusted.daylightMode = 2;
    NoticeFrame dragging;
    // Suppresses the notices even though the case using this frame has all those conditions set.
    dragging.withIndications = false;
    SrnNoticeStates noEnc;
    noEnc.NoEnc = true;
    SrnNoticeStates darker;
    darker.UncalibratedDarker = true;
    const std::vector<Case> cases{
        {"nothing", {}, {}, {}},
        {"replay hides the rest", all, replay, {kNoticeReplay}},
        {"no ENC", noEnc, {}, {kNoticeNoEnc}},
        {"AIS filtered", {}, filtered, {kNoticeAisFiltered}},
        {"night chart brightness", {}, nightAdjusted, {kNoticeNonStandardPresentation}},
        {"darker alone", darker, {}, {kNoticeDarker}},
        {"pan drag", all, dragging, {}},
        {"everything in table order", all, {}, {15, 6, 10, 9, 2, 12, 11, 1, 7, 3, 8, 14, 16}},
    };
    for (const auto& c : cases) {
        // A new manager for each case keeps rows raised by one case from showing in the next.
        NoticeManager m;
        RaiseNotices(m, c.states, c.frame);
        EXPECT_EQ(Shown(m), c.shown) << c.name;
    }
}

TEST(OnScreenIndications, HintsFollowTheirConditions)
{
    NoticeManager m;
    SrnNoticeStates s;
    s.BetterEnc = s.AtOwnShip = s.NonEcdisPresentation = s.HighlightsOff = s.EncNotUpToDate = true;
    s.BetterEncScale = 22000;
    s.HighlightsHint = "Depth areas are not highlighted";
    s.EncNotUpToDateText = "2 cells not up to date";
    NoticeFrame f;
    f.int1Presentation = true;
    RaiseNotices(m, s, f);
    // Looks a row up by id, since the hint belongs to the row wherever it stands in the table. An
    // unknown id gives an empty string, which would fail the comparisons below.
    auto hint = [&m](int32_t id) {
        for (const auto& n : m.notices)
            if (n.id == id) return n.hint;
        return std::string();
    };
    EXPECT_EQ(hint(kNoticeBetterEnc), "At own ship. Click to set scale 1:22000");
    EXPECT_EQ(hint(kNoticeNonEcdis), "Click to change to S52 presentation");
    EXPECT_EQ(hint(kNoticeHighlightsOff), "Depth areas are not highlighted");
    EXPECT_EQ(hint(kNoticeEncNotUpToDate), "A New Edition, Re-issue or Update for this cell is missing");  // empty keeps it
    // The text given in the states replaces the row's caption, while the hint above stayed at its
    // default because no hint was given.
    EXPECT_EQ(m.notices[1].text, "2 cells not up to date");

    korvan::test::TempProgramFolder folder;
    // The key is the notice id, not the row index: key 1 changes row 8. Rows without a key keep
    // their built-in text and hint, as the checks on rows 0 and 5 show.
    korvan::win::IniFile language(folder.write("lang.ini", "[Notice]\n1=Keine ENC\n"));
    m.LoadTexts(language);
    EXPECT_EQ(m.notices[0].text, "ECS : NOT TO BE USED FOR NAVIGATION");
    EXPECT_EQ(m.notices[5].text, "Not official presentation");
    EXPECT_EQ(m.notices[5].hint, "Click to change to S52 presentation");
    EXPECT_EQ(m.notices[8].text, "Keine ENC");
}

TEST(OnScreenIndications, LayoutHitsAndClicks)
{
    NoticeManager m;
    QImage image = Blank();
    // Nothing has been raised yet, so the pass places no row and leaves an empty hit area.
    Paint(m, image);
    EXPECT_EQ(m.placedCount, 0);
    EXPECT_TRUE(m.hitArea.isNull());
    EXPECT_FALSE(m.HitTest(640, 10));

    SrnNoticeStates s;
    s.NoEnc = s.BetterEnc = s.UncalibratedBrighter = true;
    // This value marks that there is no scale to offer; the notice is still shown, but a click on
    // it must do nothing.
    s.BetterEncScale = kNoBetterEncScale;
    RaiseNotices(m, s, {});
    Paint(m, image);
    ASSERT_EQ(m.placedCount, 3);
    const QRect noEnc = m.notices[8].box;
    EXPECT_EQ(noEnc.top(), 2);
    EXPECT_TRUE(m.HitTest(noEnc.left(), noEnc.bottom()));  // edges belong to the box
    EXPECT_FALSE(m.HitTest(noEnc.right() + 2, noEnc.top() + 3));  // the gap
    // 640 is half of the 1280-pixel image; the tolerance of 2 allows for rounding in the integer
    // division and the box widths.
    EXPECT_NEAR((m.hitArea.left() + m.hitArea.right()) / 2, 640, 2);  // centred

    RecordingActions actions;
    EXPECT_FALSE(m.Click(noEnc.center().x(), noEnc.center().y(), &actions));  // no remedy
    const QRect better = m.notices[10].box;
    EXPECT_FALSE(m.Click(better.center().x(), better.center().y(), &actions));  // no usable scale
    // The scale is changed in the shared NoticeStates, not in s, and the same box then accepts the
    // click without another raise or paint.
    NoticeStates.BetterEncScale = 12000;
    EXPECT_TRUE(m.Click(better.center().x(), better.center().y(), &actions));
    // The states are global to the process, so they are put back before the scale can reach later
    // tests.
    NoticeStates = SrnNoticeStates();
    const QRect bright = m.notices[14].box;
    EXPECT_TRUE(m.Click(bright.center().x(), bright.center().y(), &actions));
    // Just two entries: the clicks on the row without a remedy and on the one without a scale
    // returned false before any action was called.
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"scale", "brightness"}));

    // A chart narrower than the margins lays nothing out; the last layout still answers.
    QImage narrow = Blank(260, 100);
    Paint(m, narrow);
    EXPECT_EQ(m.placedCount, 3);
    EXPECT_TRUE(m.HitTest(noEnc.center().x(), noEnc.center().y()));

    // A box wider than the usable width sits on a line of its own.
    s = SrnNoticeStates();
    s.NoEnc = s.EncNotUpToDate = s.Overlap = true;
    // 200 wide letters cannot fit into 800 pixels. Row 1 comes first in the table and takes the
    // top line alone, and rows 8 and 11 then share the line below it.
    s.EncNotUpToDateText = std::string(200, 'W');
    RaiseNotices(m, s, {});
    QImage small = Blank(800, 200);
    Paint(m, small);
    EXPECT_EQ(m.placedCount, 3);
    EXPECT_EQ(m.notices[1].box.top(), 2);
    EXPECT_GT(m.notices[8].box.top(), m.notices[1].box.bottom());
    EXPECT_EQ(m.notices[8].box.top(), m.notices[11].box.top());
}

// A manager keeps its font and its rows' layouts from pass to pass: when a row's text, the size
// or the colours change, it draws what a new manager draws, and gives the canvas its pen and
// brush back.
TEST(OnScreenIndications, KeptLayoutsFollowTheTextsSizeAndColours)
{
    SrnNoticeStates s;
    s.NoEnc = s.Overlap = s.EncNotUpToDate = true;
    s.EncNotUpToDateText = "2 cells not up to date";
    NoticeFrame f;
    NoticeManager kept;
    const auto drawn = [&](NoticeManager& m) {
        RaiseNotices(m, s, f);
        QImage image = Blank();
        QPainter p(&image);
        // A pen and brush unlike the painter's defaults, so a pass that reset them instead of
        // restoring them would be noticed.
        const QPen pen(Qt::red, 3);
        const QBrush brush(Qt::yellow);
        p.setPen(pen);
        p.setBrush(brush);
        PaintNotices(m, f, &p, image.rect());
        EXPECT_EQ(p.pen(), pen);
        EXPECT_EQ(p.brush(), brush);
        return image;
    };
    // Gives the kept manager a font and layouts to hold on to before anything changes.
    drawn(kept);
    // The changes add up: the last step still has the longer text and the larger size from the
    // steps before it. Each step changes one thing, so a failing step number tells which change
    // was not followed.
    for (int step = 0; step < 3; ++step) {
        if (step == 0) s.EncNotUpToDateText = "12 cells not up to date";
        if (step == 1) f.pixelsPerMm = 5.0;
        if (step == 2) f.textColour = Qt::darkRed, f.backColour = Qt::lightGray;
        // Has no earlier pass to reuse anything from, so its picture is the reference for the kept
        // one.
        NoticeManager fresh;
        const QImage expected = drawn(fresh);
        EXPECT_EQ(drawn(kept), expected) << "step " << step;
        EXPECT_EQ(kept.notices[1].box, fresh.notices[1].box) << "step " << step;
    }
}

TEST(OnScreenIndications, DrawnOverTheNoaaChartDayAndNight)
{
    auto db = korvan::chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    korvan::chartview::test::ViewHarness h;
    h.start(db, korvan::chartview::test::firstCellCentre(*db), 40000);
    // The picture is taken from the view below, so the scene has to be complete first.
    ASSERT_TRUE(h.waitForScene());
    SrnNoticeStates s;
    s.HighlightsOff = s.NonEncData = s.Overlap = s.RelativeVectors = true;
    NoticeFrame f;
    f.AisFiltered = true;
    for (bool night : {false, true}) {
        f.textColour = night ? QColor(160, 160, 100) : Qt::black;
        f.backColour = night ? QColor(20, 20, 30) : QColor(240, 240, 240);
        NoticeManager m;
        RaiseNotices(m, s, f);
        QImage chart = h.shown().convertToFormat(QImage::Format_RGB32);
        // A deep copy taken before painting, to compare the untouched part of the chart
        // afterwards.
        const QImage before = chart.copy();
        Paint(m, chart, f);
        chart.save(QString::fromStdString((ReviewFolder() / (night ? "indications-night.png" : "indications-day.png")).string()));
        // Four rows come from the states and the fifth from the AIS filter in the frame.
        EXPECT_EQ(m.placedCount, 5);
        const QRect box = m.notices[6].box;  // "Highlights are Off"
        // One pixel in from the left edge at half height lies inside the box but ahead of its
        // text, so it shows the plain background colour.
        EXPECT_EQ(chart.pixelColor(box.left() + 1, box.center().y()), f.backColour);
        EXPECT_EQ(chart.pixel(5, 500), before.pixel(5, 500));  // the chart below stays
    }
}
