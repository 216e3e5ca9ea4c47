// The scale panel and the band buttons on a first start (no stored settings, no chart): the
// panel shows the scale the chart is shown in from the settings stage on, the zoom steps from
// it, and the band buttons offer only the bands that have charts.

#include <gtest/gtest.h>

#include <QToolButton>

#include <memory>

#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow::test {
namespace {

class ScalePanelStartupTest : public StartedWindowTest {
protected:
    ~ScalePanelStartupTest() override { form.reset(); }
    std::unique_ptr<TForm1> form;
};

TEST_F(ScalePanelStartupTest, AFirstStartStepsFromTheScaleItShows)
{
    form = std::make_unique<TForm1>();
    // Before the start-up has a chart view no band is offered.
    for (QToolButton* band : form->ScaleBandButtons(0)) EXPECT_FALSE(band->isEnabled());
    StartShown(*form, false);
    // No chart to zoom to: the chart stays at the start's 1:10 000 000, and so does the step,
    // before anything is drawn.
    EXPECT_DOUBLE_EQ(form->MainView->GetScale(), 10000000.0);
    EXPECT_EQ(form->Scales.ScaleStep, 17);
    EXPECT_EQ(form->ScaleIndex, 17);
    EXPECT_EQ(form->ZoomPanel->Caption(), "1:10M");
    for (int band = 0; band < 8; ++band)
        for (QToolButton* button : form->ScaleBandButtons(band)) EXPECT_FALSE(button->isEnabled()) << band;
    // The first zoom in is one step from there.
    form->ZoomInBtnClick(form->ZoomInBtn);
    EXPECT_EQ(form->Scales.ScaleStep, 16);
    EXPECT_DOUBLE_EQ(form->MainView->GetScale(), 3000000.0);
    form->iTimers1Timer1(nullptr);
    EXPECT_EQ(form->ZoomPanel->Caption(), "1:3M");
}

}  // namespace
}  // namespace korvan::mainwindow::test
