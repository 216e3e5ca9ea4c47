#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "chartview/test/ViewFixture.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {
namespace {

constexpr int32_t kOptionBackgroundDrawing = 11;

// A weather layer whose query holds the drawing that asks for it until it is let go (or a
// minute has passed, so that a stop that never speaks still ends the test).
class HeldWeather final : public WeatherLayerForView {
public:
    bool OverlayShown() const override { return true; }
    korvan::win::Guid LayerKey() const override { return {}; }
    std::shared_ptr<ce::Query> LayerQuery(const ce::GeoRect&, uint32_t) override
    {
        std::unique_lock g(lock_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait_for(g, std::chrono::minutes(1), [this] { return letGo_; });
        return nullptr;
    }
    bool waitEntered()
    {
        std::unique_lock g(lock_);
        return changed_.wait_for(g, std::chrono::minutes(1), [this] { return entered_; });
    }
    void letGo()
    {
        std::lock_guard g(lock_);
        letGo_ = true;
        changed_.notify_all();
    }
    bool letGoByStop() const
    {
        std::lock_guard g(lock_);
        return letGo_;
    }

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool letGo_ = false;
};

// A stop that finds the drawing still running after 5 s says so and waits for it: the thread
// never outlives the view it draws.
TEST(DrawThreadStop, ADrawingThatOutlastsTheStopTimeIsNamedAndWaitedFor)
{
    const auto db = noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    HeldWeather weather;
    std::string told;  // what the stop said
    ViewHarness h;
    h.view.SetLogCallback([&](int32_t code, int32_t, MapView*, int32_t, const std::string& text) {
        if (code == kLogTrace && text.find("StopBackgroundDrawing") != std::string::npos) {
            told = text;
            weather.letGo();
        }
    });
    h.view.SetWeatherLayer(&weather);
    h.start(db, firstCellCentre(*db), 2000000);
    ASSERT_TRUE(weather.waitEntered());

    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(h.view.SetOption(kOptionBackgroundDrawing, 0), korvan::win::S_OK);
    EXPECT_FALSE(h.view.backgroundDrawing());
    EXPECT_TRUE(weather.letGoByStop());
    EXPECT_EQ(told, "<MapView::StopBackgroundDrawing> the draw thread still runs after 5000 ms; waiting for it to end");
    EXPECT_GE(waited.elapsed(), 5000);
    h.view.SetWeatherLayer(nullptr);
}

}  // namespace
}  // namespace korvan::chartview::test
