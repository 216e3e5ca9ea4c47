#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "chartview/MapView.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

using ChartScalesTest = test::StartedWindowTest;

// The band buttons of either tool bar and the zoom buttons move the main view through the
// fixed scale steps, and both scale panels show the scale the view took. There is no chart
// database here, so the bands are offered as one with charts at every band would offer them.
void OfferEveryBand(TForm1& form)
{
    for (int32_t band = 0; band < 8; ++band)
        for (QToolButton* button : form.ScaleBandButtons(band)) button->setEnabled(true);
}

TEST_F(ChartScalesTest, BandAndZoomButtonsSetTheMainViewsScale)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    ASSERT_TRUE(form.ScalesConnected());
    OfferEveryBand(form);
    for (const std::string& missing : MissingConnections()) EXPECT_FALSE(missing.starts_with("managers")) << missing;

    const struct {
        QToolButton* button;
        double scale;
        int32_t step, bandLevel;
        const char* text;
    } cases[] = {
        {form.Dbtn, 100000, 10, 4, "1:100000"},    // Coastal
        {form.Gbtn2, 3000, 1, 7, "1:3000"},        // Plan, on the second tool bar
        {form.Wbtn, 20000000, 18, 0, "1:20M"},     // Global sets its own step
        {form.Bbtn, 1000000, 15, 2, "1:1M"},       // Overview
        {form.ZoomInBtn, 500000, 14, 2, "1:500000"},
        {form.ZoomOutBtn2, 1000000, 15, 2, "1:1M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        QTest::mouseClick(c.button, Qt::LeftButton);  // the zoom buttons act on the press
        EXPECT_DOUBLE_EQ(form.MainView->GetScale(), c.scale);
        EXPECT_EQ(form.Scales.ScaleStep, c.step);
        EXPECT_EQ(form.Scales.BandLevel, c.bandLevel);
        EXPECT_EQ(form.ZoomPanel->Caption(), c.text);
        EXPECT_EQ(form.ZoomPanel2->Caption(), c.text);
    }
    // A band press is mirrored on the other tool bar.
    form.Fbtn2->click();
    EXPECT_TRUE(form.Fbtn->isChecked());
    EXPECT_DOUBLE_EQ(form.MainView->GetScale(), 10000);
}

TEST_F(ChartScalesTest, ZoomOutFromAScaleOffTheStepsSnapsToTheStep)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    OfferEveryBand(form);
    form.Dbtn->click();
    ASSERT_TRUE(form.MainView->SetScale(120000, 0));
    QTest::mouseClick(form.ZoomOutBtn, Qt::LeftButton);
    EXPECT_EQ(form.Scales.ScaleStep, 10);
    EXPECT_DOUBLE_EQ(form.MainView->GetScale(), 100000);
    // At the first step zooming in stays there.
    form.Gbtn->click();
    QTest::mouseClick(form.ZoomInBtn, Qt::LeftButton);
    QTest::mouseClick(form.ZoomInBtn, Qt::LeftButton);
    EXPECT_EQ(form.Scales.ScaleStep, 0);
    EXPECT_DOUBLE_EQ(form.MainView->GetScale(), 1500);
    EXPECT_EQ(form.ZoomPanel->Caption(), "1:1500");
}

}  // namespace
}  // namespace korvan::mainwindow
