// The scale band letters on the started program with a chart in its store: once a drawing has
// judged the bands at own ship, the letter of a band the store has charts of chooses it, the
// letter of one whose button is not offered chooses it all the same, and an edit that keeps its
// keys keeps the letter.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "chartmanager/ScaleSteps.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"

namespace korvan::mainwindow {
namespace {

using chartmanager::FixedScales;

class ScaleBandKeysStartupTest : public test::NoaaImportedChartTest {
protected:
    // Own ship on the cell, an approach chart.
    static constexpr double kLatDeg = 38.9000, kLonDeg = -76.4050, kCourseDeg = 0.0;
    static constexpr int32_t kApproachStep = 7;
};

TEST_F(ScaleBandKeysStartupTest, ALetterChoosesItsBandWhereTheStoreHasChartsOfIt)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no shared data";
    form->AutoBtn->setChecked(true);  // the chart follows own ship: the bands are judged there
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->Ebtn->isEnabled() && !form->Dbtn->isEnabled(); }))
        << "a drawing at own ship offers the approach band alone";
    const int32_t step = chartmanager::ScaleBandButtons[size_t(chartmanager::kBandCoastal)].bandStep;
    ASSERT_NE(form->Scales.ScaleStep, step);
    ASSERT_NE(step, kApproachStep);

    // Coastal has no chart here and its button is not offered: D chooses it all the same.
    QTest::keyClick(form.get(), Qt::Key_D);
    EXPECT_EQ(form->Scales.ScaleStep, step);
    EXPECT_DOUBLE_EQ(form->MainView->GetScale(), FixedScales[size_t(step)]);

    // E typed into the draught edit is the edit's.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edDraught->setFocus();
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return QApplication::focusWidget() == form->edDraught; }, 2000));
    QTest::keyClick(form->edDraught, Qt::Key_E);
    EXPECT_EQ(form->Scales.ScaleStep, step);

    // E on the window, the edit left, chooses the approach band at its step.
    form->edDraught->clearFocus();
    QTest::keyClick(form.get(), Qt::Key_E);
    EXPECT_EQ(form->Scales.BandLevel, chartmanager::kBandApproach);
    EXPECT_EQ(form->Scales.ScaleStep, kApproachStep);
    EXPECT_DOUBLE_EQ(form->MainView->GetScale(), FixedScales[size_t(kApproachStep)]);
}

}  // namespace
}  // namespace korvan::mainwindow
