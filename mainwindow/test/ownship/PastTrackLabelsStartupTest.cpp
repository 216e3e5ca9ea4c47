// Time labels of stored past tracks through the program's start-up, on the NOAA cell: a track
// shown by pick gets them while track time labels are on, and loses them when they are off.

#include <QToolButton>
#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>

#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StoredObjectAt.h"

namespace korvan::mainwindow {
namespace {

class PastTrackLabelsStartupTest : public test::NoaaChartStartupTest {
protected:
    // The chart box after a chart repaint that measured the track.
    QImage ChartWithTrack(int32_t id)
    {
        form->RepaintChart();
        objects::IdRecord h;
        QElapsedTimer clock;
        clock.start();
        MarinerObjects* mariners = form->MarinerObjectStore();
        while (clock.elapsed() < 10000 &&
               !(mariners->store.ReadHeader(objects::kKindTrack, id, h) == rec::kNoError && h.count == 3))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(h.count, 3) << "the chart repaint draws the track";
        form->PaintOverlay(false);
        QCoreApplication::processEvents();
        return form->MapBox->grab().toImage();
    }
};

TEST_F(PastTrackLabelsStartupTest, AShownTrackGetsTimeLabelsWhileTheyAreOn)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    constexpr int32_t kTrack = 9201;
    // Ten minutes apart on the ten-minute label interval; the last point marked by the operator.
    const std::vector<QPoint> pixels = {{300, 300}, {500, 350}, {700, 420}};
    ASSERT_TRUE(test::StoreObjectAt(*form, objects::kKindTrack, kTrack, pixels, [](objects::PointRecord& p, int n) {
        p.time = 1'500'000'000u + uint32_t(n) * 600u;
        p.course = 1100;
        p.mark = n == 2 ? 1 : 0;
    }));
    mariners->store.ShownObjectList[0] = kTrack;
    ASSERT_TRUE(mariners->store.IsShown(kTrack));
    form->TrackBtn->setChecked(true);
    core::SettingsBlock.trk_show_timestep = 1;  // every ten minutes

    core::SettingsBlock.trk_show_mark = 0;
    const QImage without = ChartWithTrack(kTrack);
    core::SettingsBlock.trk_show_mark = 1;
    const QImage with = ChartWithTrack(kTrack);
    test::KeepGrab(*form->MapBox, "past-track-time-labels.png");
    ASSERT_EQ(with.size(), without.size());
    // The labels stand beside the points: pixels there change.
    for (const QPoint at : pixels) {
        int changed = 0;
        for (int dy = -30; dy <= 30; ++dy)
            for (int dx = -10; dx <= 60; ++dx) {
                const QPoint q = at + QPoint(dx, dy);
                if (with.rect().contains(q) && with.pixel(q) != without.pixel(q)) ++changed;
            }
        EXPECT_GT(changed, 20) << "a time label at " << at.x() << "," << at.y();
    }
    core::SettingsBlock.trk_show_mark = 0;
}

}  // namespace
}  // namespace korvan::mainwindow
