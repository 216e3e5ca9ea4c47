// Left clicks with no tool in force, through the program's start-up on the NOAA cell: a click on
// a NAVTEX marker opens that message in the NAVTEX window, a click on AIS targets lying together
// shows them in the target window in turn; neither zooms the chart.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/navtex/NavtexStore.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/helpers/ShipTime.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"

namespace korvan::mainwindow {
namespace {

class DefaultChartClicksStartupTest : public test::NoaaChartStartupTest {
protected:
    DefaultChartClicksStartupTest()
    {
        sentences::ResetDecoder();
        ClearNavtex();
    }
    ~DefaultChartClicksStartupTest() override
    {
        targetWindow.reset();
        sentences::InitTargetTable();
        targets::ResetTargetSelection();
        core::IniGlobals.ais_multiport_input = false;
        ClearNavtex();
    }
    static void ClearNavtex()
    {
        for (auto& r : core::NavtexRing) r = core::navtexmsgtyp{};
        core::NavtexNewestIndex = core::kNavtexRingSize - 1;
    }

    ce::GeoPoint GeoAt(QPoint at) const
    {
        ce::GeoPoint p{};
        EXPECT_TRUE(harness->view.ScreenToGeo(at, p));
        return p;
    }
    QPoint PixelOf(const ce::GeoPoint& p) const
    {
        QPoint at;
        EXPECT_TRUE(harness->view.GeoToScreen(p, at));
        return at;
    }
    void Click(QPoint at)
    {
        MoveTo(at);
        QTest::mouseClick(form->MapBox, Qt::LeftButton, {}, at);
    }

    // A message received an hour ago at ring index `index`, its text naming the position near
    // `near` in the form receivers send (whole tenths of a minute); its marker's pixel.
    QPoint NavtexMessage(int index, const char* code, QPoint near)
    {
        const ce::GeoPoint p = GeoAt(near);
        const double lat = ce::geo::nrm2deg(p.lat), lon = std::abs(ce::geo::nrm2deg(p.lon));
        char position[64];
        std::snprintf(position, sizeof position, "%02d-%04.1fN %03d-%04.1fW", int(lat), (lat - int(lat)) * 60, int(lon),
                      (lon - int(lon)) * 60);
        core::navtexmsgtyp& m = core::NavtexRing[size_t(index)];
        std::snprintf(m.code, sizeof m.code, "%s", code);
        m.text = std::string("NAVIGATIONAL WARNING\nBUOY UNLIT ") + position;
        m.received = core::NowWithOffset() - 1.0 / 24;
        EXPECT_TRUE(core::ParsePositionsInText(m.text, m.positions));
        m.position = m.positions.front();
        m.positions.clear();  // one position: only the first is kept
        return PixelOf(m.position);
    }

    static void Report(uint32_t mmsi, const ce::GeoPoint& at)
    {
        core::IniGlobals.ais_multiport_input = true;
        sentences::DecodeSentences(0, -1,
                                   sentences::WithNmeaChecksum("!AIVDM,1,1,,A," +
                                                               sentences::test::PositionReport(mmsi, ce::geo::nrm2deg(at.lon),
                                                                                               ce::geo::nrm2deg(at.lat)) +
                                                               ",0"));
    }
    static int SlotOf(uint32_t mmsi)
    {
        for (int s = 0; s < sentences::kTargetSlots; ++s)
            if (sentences::TargetTable[size_t(s)].Number != -1 && sentences::TargetTable[size_t(s)].Dynamic.Mmsi == mmsi)
                return s;
        return -1;
    }

    std::unique_ptr<targets::TArpaDlg> targetWindow = std::make_unique<targets::TArpaDlg>();
};

TEST_F(DefaultChartClicksStartupTest, AClickOnANavtexMarkerOpensThatMessageInTheNavtexWindow)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    core::SettingsBlock.show_navtex = 1;
    auto* navtex = ProgramWindow<navtools::TNavtexDlg>();
    ASSERT_NE(navtex, nullptr);
    const QPoint centre = form->MapBox->rect().center();
    const QPoint first = NavtexMessage(0, "LA01", centre + QPoint(-120, 40));
    const QPoint second = NavtexMessage(1, "LA02", centre + QPoint(150, -60));
    ASSERT_TRUE(form->MapBox->rect().contains(first) && form->MapBox->rect().contains(second));
    navtex->RefreshList();  // what the one-second tick does after new messages: listed, so drawn
    ASSERT_EQ(core::NavtexRing[1].listed, 1);
    ASSERT_FALSE(navtex->isVisible());
    const double scale = harness->view.GetScale();

    Click(second + QPoint(7, -6));
    ASSERT_TRUE(navtex->isVisible()) << "the window opens for the message";
    EXPECT_EQ(navtex->SelectedIndex, 1);
    EXPECT_TRUE(navtex->Memo1->isVisible());
    EXPECT_TRUE(navtex->Memo1->toPlainText().startsWith("NAVIGATIONAL WARNING"));
    EXPECT_EQ(navtex->Grid->Cells(0, navtex->Grid->Row()), "LA02");
    EXPECT_TRUE(navtex->btnKeep->isEnabled());
    EXPECT_FALSE(navtex->PanelNote->isVisible());
    EXPECT_EQ(core::NavtexRing[1].aged, 1) << "opened, so read";
    EXPECT_EQ(harness->view.GetScale(), scale) << "the chart did not zoom";

    Click(first);
    EXPECT_EQ(navtex->SelectedIndex, 0) << "the open window takes the other message";
    EXPECT_EQ(navtex->Grid->Cells(0, navtex->Grid->Row()), "LA01");
    EXPECT_EQ(harness->view.GetScale(), scale);
}

TEST_F(DefaultChartClicksStartupTest, AClickOnAisTargetsLyingTogetherShowsThemInTurn)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    // Two targets at one place, a few metres apart.
    const ce::GeoPoint place = GeoAt(form->MapBox->rect().center() + QPoint(90, 70));
    Report(211000140, place);
    Report(211000150, {place.lon + 20, place.lat + 20});
    form->iTimers1Timer1(nullptr);  // the 100 ms pass places the targets on the chart
    const int a = SlotOf(211000140), b = SlotOf(211000150);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    const double scale = harness->view.GetScale();

    // The chart box shows the harness's view, not the program's main view that placed the
    // targets: they take the pixels the chart box's view gives them, as a view change does.
    for (const int slot : {a, b}) {
        sentences::Arpa_typ& t = sentences::TargetTable[size_t(slot)];
        const QPoint pixel = PixelOf(t.Pos);
        t.ScreenPos = {pixel.x(), pixel.y()};
    }
    const QPoint there(sentences::TargetTable[size_t(a)].ScreenPos.x, sentences::TargetTable[size_t(a)].ScreenPos.y);
    ASSERT_TRUE(form->MapBox->rect().adjusted(20, 20, -20, -20).contains(there)) << there.x() << "," << there.y();
    form->AisBtn->setChecked(true);
    form->AisBtn2->setChecked(true);
    Click(there);
    const int firstShown = targets::SelectedTarget;
    EXPECT_TRUE(firstShown == a || firstShown == b);
    EXPECT_TRUE(targetWindow->isVisible());
    Click(there);
    EXPECT_EQ(targets::SelectedTarget, firstShown == a ? b : a) << "the other target lying there";
    Click(there);
    EXPECT_EQ(targets::SelectedTarget, firstShown);
    EXPECT_EQ(harness->view.GetScale(), scale) << "picks do not zoom";

    targets::ResetTargetSelection();
    form->AisBtn->setChecked(false);
    form->AisBtn2->setChecked(false);
    const int32_t step = form->Scales.ScaleStep;
    Click(there);
    EXPECT_EQ(targets::SelectedTarget, -1) << "AIS targets are not picked while AIS is hidden";
    EXPECT_EQ(form->Scales.ScaleStep, step - 1) << "the click zoomed in instead";
}

}  // namespace
}  // namespace korvan::mainwindow
