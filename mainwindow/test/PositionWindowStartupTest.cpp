// The position entry window through the program's start-up: made with the store over the main
// chart view, filled with the chart centre, and a typed position moves the chart there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TPositionDlg.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {
namespace {

class PositionWindowStartupTest : public test::StartedWindowTest {
protected:
    // Members are destroyed in reverse order, the harness before the window, so the window must
    // let go of the harness's view first. The form is still null if the test ended before making
    // it.
    ~PositionWindowStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
    }
    std::unique_ptr<TForm1> form;
    std::unique_ptr<chartview::test::ViewHarness> harness;
};

TEST_F(PositionWindowStartupTest, TypedPositionMovesTheMainChart)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    auto* dlg = form->findChild<objects::TPositionDlg*>("PositionDlg");
    ASSERT_NE(dlg, nullptr) << "the settings stage makes the window";
    harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
    // The longitude comes first in a GeoPoint: 10.5 E, then 59.0 N.
    harness->start(nullptr, ce::GeoPoint{ce::geo::deg2nrm(10.5), ce::geo::deg2nrm(59.0)}, 50000);
    // The view is attached before the window is shown, because the fields are expected to hold
    // this chart's centre right after show().
    form->MapBoxView = &harness->view;

    dlg->show();
    EXPECT_EQ(dlg->windowTitle(), "Enter position");
    EXPECT_EQ(dlg->edLon->displayText(), QString::fromUtf8("010°30.000' E")) << "the chart's centre";
    dlg->edLat->setText(QString::fromUtf8(" 59°30.000' N"));
    // The test calls the change handler itself after setting the text, before it reads the typed
    // position back.
    dlg->edLatChange();
    ce::GeoPoint typed{};
    ASSERT_TRUE(dlg->TypedPosition(typed)) << dlg->edLat->displayText().toStdString();
    ASSERT_TRUE(harness->view.ready());
    dlg->OKBtn->click();
    EXPECT_EQ(dlg->Step(), 1) << "nothing is being drawn";
    int32_t lat = 0;
    harness->view.GetViewParameters(nullptr, nullptr, &lat, nullptr, nullptr);
    // 59°30.000' is 59.5 degrees. The chart started at 59.0, so the tolerance of 0.01 cannot pass
    // for a chart that stayed put.
    EXPECT_NEAR(ce::geo::nrm2deg(lat), 59.5, 0.01);
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) dlg->grab().save(QString(keep) + "/PositionDlgStarted.png");
    dlg->hide();
}

}  // namespace
}  // namespace korvan::mainwindow
