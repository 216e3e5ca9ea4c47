#pragma once
// A program folder with the chart toolkit configured, the test cells of tools/s57gen, an S-63
// exchange set and NavStick media made of them, the SENC chart facade published and a SENC
// worker thread; jobs are run as the chart loading window runs them: queued, poked and polled.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chartimport/senc/NavtorS63Manager.h"
#include "chartimport/senc/ProcessSENCThread.h"
#include "tests/TestSupport.h"
#include "tools/s63gen/ExchangeSet.h"

namespace s63gen = korvan::s63gen;

namespace sorna::test {

namespace fs = std::filesystem;

struct JobOutcome {
    int32_t code = 0;
    WideString resultPath;
    std::vector<CompilationMessage> messages;
    std::vector<SencProgress> progress;  // each change the poller saw
    bool has(const std::string& stageText) const;
};

class SencFixture : public ::testing::Test {
protected:
    SencFixture();
    ~SencFixture() override;

    fs::path Home() const { return folder_.path(); }
    fs::path Geodatabase() const { return folder_.path() / "geodatabase"; }
    fs::path ExchangeSet() const { return folder_.path() / "set"; }
    fs::path EncStick() const { return folder_.path() / "stick"; }
    fs::path MakeSencStick(const std::string& database);

    JobOutcome Build(bool navStick, std::vector<std::string> sources, const std::string& name = {});
    JobOutcome Queue(int32_t type, std::vector<std::string> sources, const std::string& name, const std::string& sourcePath = {});
    JobOutcome Validate(const std::string& folder, bool installed);
    // Polls the worker every 10 ms as the window's timer does, until the job has finished.
    template <class Listener>
    JobOutcome Poll(Listener& listener);

    korvan::test::TempProgramFolder folder_;
    std::vector<fs::path> cells_;
    std::unique_ptr<s63gen::TestAuthority> authority_;
    std::unique_ptr<NavtorS63Manager> facade_;
    std::unique_ptr<TProcessSENCThread> worker_;
};

}  // namespace sorna::test
