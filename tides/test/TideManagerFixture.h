#pragma once
// A tide manager on the server of the fixture stations (outside/tideserver/fixtures): Alpha
// Harbour "0", Beta Quay "1", Delta Point "3" and Date Line Bay "4" are tide stations, Gamma
// Narrows "2" a stream station.

#include <gtest/gtest.h>

#include <memory>

#include "outside/tideserver/fixtures/FixtureStations.h"
#include "tests/TestSupport.h"
#include "tides/TTManager.h"
#include "tides/TTTimeBase.h"
#include "tides/test/TideServerProbe.h"

namespace korvan::tides::test {

class TideManagerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new korvan::test::TempProgramFolder;
        ASSERT_TRUE(tideserver::fixtures::WriteFixtureStations(*folder_ / "stations.tcd"));
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override { TideTimeBase() = {}; }
    void TearDown() override
    {
        manager_.reset();
        TideTimeBase() = {};
    }

    // A started manager.
    TTManager& Started()
    {
        manager_ = std::make_unique<TTManager>(install_);
        manager_->Init(window_);
        return *manager_;
    }

    static inline korvan::test::TempProgramFolder* folder_ = nullptr;
    ServerJournal journal_;
    ProbeInstall install_{(*folder_ / "stations.tcd").string(), journal_};
    CountingWindow window_;
    std::unique_ptr<TTManager> manager_;
};

}  // namespace korvan::tides::test
