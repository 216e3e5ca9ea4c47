// The view's AIO layers with renderers of the test's own: when the main view attaches them,
// what it draws with them into each chart picture and how a detach meets a drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartview {
namespace {

// What the renderers were asked, in order, from any thread.
struct RendererLog {
    // Held for each write to the two lists, since the drawing thread and the test's own threads
    // log at the same time.
    std::mutex lock;
    std::vector<std::string> calls;
    // Replaced at each drawing of the areas, so it describes the latest picture and not the whole
    // run.
    std::vector<std::string> databasesSeen;  // the areas' view of the canvas's databases
    std::atomic<bool> noticesInView{true};   // the areas' answer before a drawing
    void add(std::string call)
    {
        std::lock_guard g(lock);
        calls.push_back(std::move(call));
    }
    // Returns a copy made under the lock, so a test can search it while the drawing thread goes on
    // logging.
    std::vector<std::string> get()
    {
        std::lock_guard g(lock);
        return calls;
    }
};

// Serves as either renderer, told apart by the name it is given. Only the one named "areas" paints
// and records the databases; both log their name once per drawing, which is what the tests count.
class LoggingRenderer final : public sdk::ComponentImpl<AioAreaRenderer> {
public:
    LoggingRenderer(RendererLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    sdk::SDKResult Render(const AioCanvas* canvas, QPainter* dc) override
    {
        if (!canvas || !dc || !canvas->geoInfo) return sdk::SDK_E_POINTER;
        // Keeps the drawing thread here until the test fulfils its promise. The name is logged
        // after the wait, so an entry in the log means that the drawing got past this point.
        if (hold) hold->wait();
        if (name_ == "areas") {
            std::vector<std::shared_ptr<ce::Database>> shown;
            canvas->geoInfo->databases(shown);
            // The guard ends with this block. add() below takes the same mutex, which is not
            // recursive, so holding it any longer would deadlock.
            std::lock_guard g(log_.lock);
            log_.databasesSeen.clear();
            for (const auto& db : shown) log_.databasesSeen.push_back(db->name());
            // Covers the pixels 10 to 29 both ways; the tests look at pixel (20, 20) to see
            // whether the layer reached the shown picture.
            dc->fillRect(QRect(10, 10, 20, 20), Qt::magenta);
        }
        log_.add(name_);
        return sdk::SDK_OK;
    }
    sdk::SDKResult SetLayerGroupVisibility(const uint8_t* t, const uint8_t* p, const uint8_t* ep, const uint8_t* ni,
                                           const uint8_t* areas, const uint8_t* fill, const uint8_t* texts) override
    {
        // One digit for each group in parameter order: on, off, on, off, on, off, on is logged as
        // "groups 1010101".
        std::string flags;
        for (const uint8_t* f : {t, p, ep, ni, areas, fill, texts}) flags += *f ? '1' : '0';
        log_.add("groups " + flags);
        return sdk::SDK_OK;
    }
    sdk::SDKResult SetOverlayShown(const bool*) override { return sdk::SDK_OK; }
    sdk::SDKResult ReadDataSets(AioDataSetTable* out) override
    {
        // Fails before the table is touched, so an entry can come only from a successful read.
        if (readFails) return sdk::SDK_E_INTERNAL;
        (*out)["GB100001"] = {3, 2};
        return sdk::SDK_OK;
    }
    sdk::SDKResult NoticesInView(const AioCanvas* canvas, bool* any) override
    {
        if (!canvas || !canvas->context.projection) return sdk::SDK_E_POINTER;
        log_.add("in view?");
        *any = log_.noticesInView;
        return sdk::SDK_OK;
    }
    sdk::SDKResult HighlightFeature(const AioFeatureId* id) override
    {
        log_.add("highlight " + std::to_string(id->first) + " " + std::to_string(id->second));
        return sdk::SDK_OK;
    }
    sdk::SDKResult ClearHighlight() override
    {
        log_.add("clear");
        return sdk::SDK_OK;
    }
    sdk::SDKResult ListRenderedFeatures(std::vector<sdk::gdb::IFeatureSP>& out) override
    {
        out.clear();
        return sdk::SDK_OK;
    }
    sdk::SDKResult PickFeatures(const QPoint*, std::vector<sdk::gdb::IFeatureSP>& out) override
    {
        out.clear();
        return sdk::SDK_OK;
    }
    bool readFails = false;
    // Null means that drawings do not wait. The future belongs to the test and has to outlive the
    // drawings that use it.
    std::shared_future<void>* hold = nullptr;

private:
    RendererLog& log_;
    std::string name_;
};

// Makes a new pair of renderers at each call and copies readFails and hold into the areas renderer
// at that moment. A test must therefore set these before the view attaches; a later change reaches
// only renderers made by the next attach.
class LoggingManager final : public sdk::ComponentImpl<AioLayerManager> {
public:
    explicit LoggingManager(RendererLog& log) : log_(log) {}
    sdk::SDKResult CreateRenderers(sdk::SDKRefPtr<AioAreaRenderer>& areas, sdk::SDKRefPtr<AioLayerRenderer>& texts) override
    {
        log_.add("create");
        // Thrown before either reference is assigned, so the caller receives no new renderer at
        // all.
        if (throws) throw std::runtime_error("no memory for the renderers");
        auto* a = new LoggingRenderer(log_, "areas");
        a->readFails = readFails;
        a->hold = hold;
        areas = sdk::SDKRefPtr<AioAreaRenderer>(a);
        texts = sdk::SDKRefPtr<AioLayerRenderer>(new LoggingRenderer(log_, "texts"));
        // Both renderers are already handed over when an error is returned, which lets a test tell
        // "attached" from "has renderers".
        return result;
    }
    sdk::SDKResult result = sdk::SDK_OK;
    bool readFails = false;
    bool throws = false;
    std::shared_future<void>* hold = nullptr;

private:
    RendererLog& log_;
};

class MapViewAioLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The version is a global variable, so its old value is put back in TearDown; otherwise
        // later tests in the same process would run with 153.
        before_ = viewinggroups::AioSdkVersion;
        viewinggroups::AioSdkVersion = 153;
        manager = sdk::SDKRefPtr<LoggingManager>(new LoggingManager(log));
    }
    void TearDown() override { viewinggroups::AioSdkVersion = before_; }
    // The view on a test cell, its layer manager given before it starts.
    void start(test::ViewHarness& h)
    {
        // The view attaches while it starts, so a manager given after h.start would come too late
        // for that attach.
        h.view.SetAioLayerManager(sdk::SDKRefPtr<AioLayerManager>(manager.get()));
        const std::shared_ptr<ce::Database> db = cells();
        ASSERT_TRUE(db);
        h.start(db, test::firstCellCentre(*db), 60000, 0, "CAES");
    }
    // The generated test cells as the AVCS database "CAES".
    static std::shared_ptr<ce::Database> cells();
    // Keeps the drawing entries in their order and drops the rest, such as "create", "in view?"
    // and "groups".
    std::vector<std::string> drawings(const std::vector<std::string>& calls)
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c == "areas" || c == "texts") out.push_back(c);
        return out;
    }
    RendererLog log;
    sdk::SDKRefPtr<LoggingManager> manager;

private:
    int32_t before_ = 0;
};

std::shared_ptr<ce::Database> MapViewAioLayers::cells()
{
    // Both statics last until the process ends: the cells are written once, on the first call, and
    // the folder stays in place for the databases opened from it. The folder comes first because
    // the initializer below writes into it.
    static korvan::test::TempProgramFolder home;
    static const bool written = [] {
        korvan::s57gen::writeTestCells(home / "cells");
        return true;
    }();
    (void)written;
    return test::importedDatabase(home / "cells", "CAES");
}

TEST_F(MapViewAioLayers, TheMainViewAttachesAndDrawsBothLayersOncePerPictureWhileLayer80IsOn)
{
    test::ViewHarness h(QSize(400, 300));
    start(h);
    ASSERT_TRUE(h.view.aioAttached());
    EXPECT_EQ(h.view.aioDataSets().size(), 1u);
    EXPECT_EQ(h.view.aioDataSets().at("GB100001").edition, 3);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_TRUE(drawings(log.get()).empty()) << "layer 80 is off";

    h.view.SetAioShown(true);
    h.view.Refresh();
    ASSERT_TRUE(h.waitForScene());
    // The exact list proves three things at once: both layers were drawn, the areas came first,
    // and one refresh drew each of them a single time.
    EXPECT_EQ(drawings(log.get()), (std::vector<std::string>{"areas", "texts"}));
    EXPECT_EQ(log.databasesSeen, std::vector<std::string>{"CAES"}) << "the canvas lists what the picture shows";
    EXPECT_EQ(h.shown().pixelColor(20, 20), QColor(Qt::magenta));

    EXPECT_TRUE(h.view.SetAioLayerVisibility({true, false, true, false, true, false, true}));
    h.view.HighlightAioFeature({7, 9});
    ASSERT_TRUE(h.waitForScene());
    h.view.ClearAioHighlight();
    ASSERT_TRUE(h.waitForScene());
    const std::vector<std::string> calls = log.get();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "groups 1010101"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "highlight 7 9"), calls.end());
    // Six entries are three pictures of two layers: the refresh, the highlight and its clearing.
    // The change of the groups adds no picture of its own.
    EXPECT_EQ(drawings(calls).size(), 6u) << "the highlight and its clearing redraw";

    // A failing attach leaves the overlay as it was.
    manager->throws = true;
    // CreateRenderers throws in this call, and AttachAioLayers has to absorb it: an escaping
    // exception would end the test before the checks below.
    h.view.AttachAioLayers();
    manager->throws = false;
    EXPECT_TRUE(h.view.aioAttached());
    EXPECT_TRUE(h.view.aioShown());
    EXPECT_EQ(h.view.aioDataSets().size(), 1u);

    h.view.DetachAioLayers();
    EXPECT_FALSE(h.view.aioAttached());
    EXPECT_FALSE(h.view.aioShown()) << "a detached overlay is switched off";
    EXPECT_TRUE(h.view.aioDataSets().empty());
    // A picture is forced after the detach, since an unchanged count would prove nothing if no
    // drawing had taken place.
    h.view.Refresh();
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(drawings(log.get()).size(), 6u) << "detached: not drawn";
    EXPECT_TRUE(h.view.SetAioLayerVisibility({})) << "the renderers stay with the view";

    h.view.AttachAioLayers();
    EXPECT_TRUE(h.view.aioAttached());
    EXPECT_EQ(h.view.aioDataSets().size(), 1u) << "the re-attach refills the table";
}

TEST_F(MapViewAioLayers, AViewStartedAgainBeginsWithTheOverlayOff)
{
    test::ViewHarness h(QSize(200, 150));
    start(h);
    ASSERT_TRUE(h.view.aioAttached());
    h.view.SetAioShown(true);
    h.view.UnInit();
    // The manager is not given a second time, so the attach succeeds only if the view kept it
    // through UnInit.
    ASSERT_TRUE(h.view.Init(&h.window, kMainView, nullptr));
    EXPECT_TRUE(h.view.aioAttached()) << "the renderers are made again";
    EXPECT_FALSE(h.view.aioShown()) << "until layer 80 switches the overlay on";
}

TEST_F(MapViewAioLayers, APictureWithoutANoticeLeavesBothLayersOutAndANoticeComingIntoViewIsDrawn)
{
    test::ViewHarness h(QSize(400, 300));
    start(h);
    ASSERT_TRUE(h.waitForScene());
    // Set before the overlay is switched on, or the next picture could already contain the layers.
    log.noticesInView = false;
    h.view.SetAioShown(true);
    h.view.Refresh();
    ASSERT_TRUE(h.waitForScene());
    std::vector<std::string> calls = log.get();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "in view?"), calls.end()) << "asked before the drawing";
    EXPECT_TRUE(drawings(calls).empty()) << "no notice in the picture";
    EXPECT_NE(h.shown().pixelColor(20, 20), QColor(Qt::magenta));

    log.noticesInView = true;
    h.view.Refresh();
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(drawings(log.get()), (std::vector<std::string>{"areas", "texts"}));
    EXPECT_EQ(h.shown().pixelColor(20, 20), QColor(Qt::magenta));
}

TEST_F(MapViewAioLayers, OnlyTheMainViewWithTheToolkitAndBothRenderersAttaches)
{
    {
        // Zero stops the attach before the manager is asked, which is why the log is still empty
        // after this block.
        viewinggroups::AioSdkVersion = 0;
        test::ViewHarness h(QSize(200, 150));
        start(h);
        EXPECT_FALSE(h.view.aioAttached()) << "toolkit not configured";
        EXPECT_FALSE(h.view.SetAioLayerVisibility({}));
        viewinggroups::AioSdkVersion = 153;
    }
    EXPECT_TRUE(log.get().empty()) << "no renderer asked for";
    {
        // The error comes back together with two renderers. The view then counts as not attached
        // but keeps them, so the groups can still be set.
        manager->result = sdk::SDK_E_NOT_FOUND;  // no AIO database installed
        test::ViewHarness h(QSize(200, 150));
        start(h);
        EXPECT_FALSE(h.view.aioAttached());
        EXPECT_TRUE(h.view.aioDataSets().empty());
        EXPECT_TRUE(h.view.SetAioLayerVisibility({})) << "the renderers that came stay";
        // The switch is turned on first so that the failing attach has something to turn off.
        // Compare the next block, where the renderers come without an error and only their data
        // sets cannot be read: there the switch stays on.
        h.view.SetAioShown(true);
        h.view.AttachAioLayers();
        EXPECT_FALSE(h.view.aioShown()) << "no renderers: layer 80 off";
        manager->result = sdk::SDK_OK;
    }
    {
        manager->readFails = true;
        test::ViewHarness h(QSize(200, 150));
        start(h);
        EXPECT_FALSE(h.view.aioAttached()) << "the data sets could not be read";
        EXPECT_TRUE(h.view.aioDataSets().empty());
        h.view.SetAioShown(true);
        h.view.AttachAioLayers();
        EXPECT_TRUE(h.view.aioShown()) << "renderers without their data sets keep the switch";
        manager->readFails = false;
    }
    MapView overview;
    overview.SetAioLayerManager(sdk::SDKRefPtr<AioLayerManager>(manager.get()));
    QWidget window;
    window.resize(200, 150);
    ASSERT_TRUE(overview.Init(&window, kOverviewView, nullptr));
    EXPECT_FALSE(overview.aioAttached());
    EXPECT_TRUE(overview.holdsAioLayerManager());
    // The window is declared after the view and is therefore destroyed first, so the view has to
    // let go of it here.
    overview.UnInit();
    const std::vector<std::string> calls = log.get();
    // The two failing views count twice each, once at their start and once for the explicit
    // AttachAioLayers, which makes 4. The view with version 0 adds none.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "create"), 4) << "two attaches of each main view; the overview view asks for none";
}

TEST_F(MapViewAioLayers, ADetachWaitsForTheDrawingInTheAioLayers)
{
    std::promise<void> release;
    std::shared_future<void> hold = release.get_future().share();
    // Has to be set before start(), where the manager copies it into the new areas renderer.
    manager->hold = &hold;
    test::ViewHarness h(QSize(400, 300));
    start(h);
    ASSERT_TRUE(h.view.aioAttached());
    // Must come before the overlay is switched on: afterwards a drawing can be held at the future,
    // and a wait for its picture would not end before the release.
    ASSERT_TRUE(h.waitForScene());
    h.view.SetAioShown(true);
    h.view.Refresh();  // the drawing thread now waits inside the area layer
    // Runs on a thread of its own because a detach waits for a running drawing. Called directly
    // here, it would block the very thread that has to release that drawing.
    auto detached = std::async(std::launch::async, [&] {
        h.view.DetachAioLayers();
        log.add("detached");
    });
    release.set_value();
    detached.get();
    ASSERT_TRUE(h.waitForScene());
    // Every drawing in the AIO layers ended before the detach returned; none came after it.
    const std::vector<std::string> calls = log.get();
    // The entry is added after DetachAioLayers has returned, so a drawing that outlived the detach
    // would log its name behind it.
    ASSERT_EQ(calls.back(), "detached");
    // One picture gives two entries. There may be none, since the detach can also get in before
    // the drawing begins.
    EXPECT_LE(drawings(calls).size(), 2u);
}

// The inspector's check boxes reach the renderer while a drawing in the AIO layers runs: the
// main thread does not wait for the drawing thread.
TEST_F(MapViewAioLayers, TheLayerGroupsAreSetWithoutWaitingForARunningDrawing)
{
    std::promise<void> release;
    std::shared_future<void> hold = release.get_future().share();
    manager->hold = &hold;
    test::ViewHarness h(QSize(400, 300));
    start(h);
    ASSERT_TRUE(h.view.aioAttached());
    ASSERT_TRUE(h.waitForScene());
    h.view.SetAioShown(true);
    h.view.Refresh();  // the drawing thread now waits inside the area layer
    // The explicit launch policy matters: a deferred call would not start by itself, and wait_for
    // would report it as deferred instead of ready.
    auto set = std::async(std::launch::async, [&] { return h.view.SetAioLayerVisibility({true, true, true, true, true, false, true}); });
    const bool returned = set.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Released before the result is asserted. A failing ASSERT leaves the test at once, and the
    // destructor of the future would then wait for a call that is itself stuck behind the held
    // drawing.
    release.set_value();
    ASSERT_TRUE(returned) << "the groups waited for the drawing";
    EXPECT_TRUE(set.get());
    ASSERT_TRUE(h.waitForScene());
}

}  // namespace
}  // namespace korvan::chartview
