/*
 * Supplies the chart view tests with databases imported from cell folders and with a running
 * MapView in a real window. Imports are cached for the whole run, so tests that name the same
 * folder share one database. A test constructs the harness, calls start to set the view up, then
 * waitForScene, which handles the window's events until the background drawing is on screen; only
 * then is the shown picture worth reading.
 */
#include "chartview/test/ViewFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <cstdlib>
#include <map>

#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {

namespace {

// Owns the imported databases for the whole run; the scratch folder goes at exit.
class ImportedCharts {
public:
    static ImportedCharts& instance()
    {
        static ImportedCharts charts;
        return charts;
    }
    std::shared_ptr<ce::Database> get(const std::filesystem::path& cells, const std::string& name)
    {
        // The folder alone is the key, so name counts only for the first import of a folder. A
        // failed import is kept as null and returned again, not retried.
        const std::string key = cells.string();
        if (auto it = databases_.find(key); it != databases_.end()) return it->second;
        // The import works in a program folder of its own; the caller's program folder (a
        // test's started program) is the current one again afterwards.
        const char* callerHome = std::getenv("KORVAN_HOME");
        // Copied, because a later setenv may invalidate the text getenv points to. The pointer
        // itself is used below only to tell an unset variable from an empty one.
        const std::string savedHome = callerHome != nullptr ? callerHome : "";
        if (!home_) home_ = std::make_unique<korvan::test::TempProgramFolder>();
        ::setenv("KORVAN_HOME", home_->path().c_str(), 1);
        ce::import::CatalogueManager manager;
        std::shared_ptr<ce::Database> db;
        if (manager.selectDatabase(name) == 0 && manager.importFolder(cells.string()) >= 0) db = manager.database();
        databases_[key] = db;
        if (callerHome != nullptr)
            ::setenv("KORVAN_HOME", savedHome.c_str(), 1);
        else
            ::unsetenv("KORVAN_HOME");
        return db;
    }
    ~ImportedCharts() { databases_.clear(); }

private:
    std::unique_ptr<korvan::test::TempProgramFolder> home_;
    std::map<std::string, std::shared_ptr<ce::Database>> databases_;
};

}  // namespace

std::shared_ptr<ce::Database> importedDatabase(const std::filesystem::path& cells, const std::string& name)
{
    if (!std::filesystem::exists(cells)) return nullptr;
    return ImportedCharts::instance().get(cells, name);
}

std::shared_ptr<ce::Database> noaaDatabase()
{
    const auto cell = korvan::test::sharedDataFile("enc-noaa/US4MD81M");
    return cell.empty() ? nullptr : importedDatabase(cell, "(S57-noaa)");
}

GeoPoint firstCellCentre(ce::Database& db)
{
    std::shared_ptr<ce::DataSetIterator> it;
    std::shared_ptr<ce::DataSet> set;
    uint32_t got = 0;
    if (db.dataSets(it) != 0 || it->next(1, &set, &got) != 0 || got != 1) return {};
    const GeoRect b = set->record().info.bounds;
    // Longitude is computed in unsigned 32-bit arithmetic so that it wraps at the end of the
    // range: from 2147483000 to -2147483000 the width is 1296 and the centre -2147483648, not 0.
    // Latitude does not wrap; its sum is taken in 64 bits so that it cannot overflow.
    return GeoPoint{int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2), int32_t((int64_t(b.south) + b.north) / 2)};
}

ViewHarness::ViewHarness(QSize size)
{
    window.resize(size);
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.show();
    view.SetLogCallback([this](int32_t code, int32_t value, MapView*, int32_t, const std::string& text) {
        if (code != kLogTrace) return;
        // Both vectors grow under one lock, so equal indexes belong to the same trace.
        std::lock_guard g(traceLock);
        traces.push_back(text);
        traceValues.push_back(value);
    });
}

ViewHarness::~ViewHarness()
{
    // The manager and the trace vectors are declared after view and so are destroyed before it.
    // The view is therefore shut down, and the callback that captures this removed, while they
    // still exist.
    view.UnInit();
    view.SetLogCallback(nullptr);
}

void ViewHarness::start(std::shared_ptr<ce::Database> db, GeoPoint centre, double scale, double rotation, const std::string& dbName)
{
    // A failed assertion only returns from start; the calling test goes on.
    ASSERT_TRUE(view.Init(&window, kMainView, nullptr));
    view.BeginUpdate();
    view.SetMapManager(&manager);
    view.PutDraw(draw);
    view.PutPresentationLibrary(std::make_shared<ce::PresentationLibrary>("S52"));
    if (db) view.AddDatabase(TMapViewDatabase{dbName, {}, db, true, false, {}});
    view.SetOption(kOptionBackgroundDrawing, 1);
    TMapViewInitialValues start = defaultInitialValues();
    start.centre = centre;
    start.scale = scale;
    start.rotation = rotation;
    start.northArrowOn = 1;
    start.screenWidth = 1280;
    start.screenHeight = 1024;
    // Safety contour 10 m, safety depth 10 m.
    start.displayParameters.setReal4(1, 10.0f);
    start.displayParameters.setReal4(3, 10.0f);
    view.ApplyInitialValues(&start);
    view.SetPresentationReady(true);
    view.EndUpdate();
}

bool ViewHarness::waitForScene(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    // Has to run on the window's thread, since the scene is taken over while events are handled. A
    // timeout of 0 returns false without looking.
    while (t.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The drawing thread commits the scene; the window thread takes it, picture and
        // conversions together, when it handles the commit's posted event.
        if (view.IsSceneCurrent(1) && !view.ShownImage().isNull() && view.CanvasShowsCurrentScene()) {
            QCoreApplication::processEvents();  // the window's repaint the canvas asked for
            return true;
        }
        QThread::msleep(2);
    }
    return false;
}

}  // namespace korvan::chartview::test
