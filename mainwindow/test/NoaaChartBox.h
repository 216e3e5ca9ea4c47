#pragma once
// The chart box of a started main window showing the NOAA cell (at 1:15000 unless asked
// otherwise) through the chart view tests' harness, for tests that click the chart.

#include <memory>

#include "chartview/test/ViewFixture.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/loop/ViewScale.h"
#include "outside/chartengine/store/DataSet.h"

namespace korvan::mainwindow::test {

struct NoaaChartBox {
    std::shared_ptr<ce::Database> db;
    std::unique_ptr<chartview::test::ViewHarness> harness;

    // False without the shared data (the test skips).
    bool Show(TForm1& form, uint32_t scale = 15000)
    {
        db = chartview::test::noaaDatabase();
        if (!db) return false;
        harness = std::make_unique<chartview::test::ViewHarness>(form.MapBox->size());
        harness->start(db, chartview::test::firstCellCentre(*db), scale);
        EXPECT_TRUE(harness->waitForScene());
        form.MapBoxView = &harness->view;
        form.ScaleIndex = form.Scales.ScaleStep = loop::ScaleIndexOf(scale);
        form.ChartCursorShown = loop::kCursorEcdis;
        return true;
    }
};

}  // namespace korvan::mainwindow::test
