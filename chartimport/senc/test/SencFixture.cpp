/*
 * Sets up a complete program folder for each test and runs jobs in it from queueing to result. The
 * constructor writes the configuration and media first, then creates the facade, publishes it and
 * starts the worker; the destructor takes these down in reverse. Build, Queue and Validate each
 * create a listener, hand it to the worker, poke it and let Poll gather what the listener reports.
 */
#include "chartimport/senc/test/SencFixture.h"

#include <chrono>
#include <thread>

#include "outside/charttoolkit/ToolkitConfig.h"
#include "tools/navstickgen/NavStick.h"
#include "tools/s57gen/TestCells.h"

namespace sorna::test {

// Looks at stage messages only and compares the whole text, so a tool message with the same words
// or a longer stage text does not count.
bool JobOutcome::has(const std::string& stageText) const
{
    for (const auto& message : messages)
        if (message.kind == SencMessageKind::Stage && message.text == NarrowToWide(stageText)) return true;
    return false;
}

SencFixture::SencFixture()
{
    // The configuration has to exist before the facade is created below, because a builder manager
    // reads its roots only once.
    sdk::WriteToolkitConfiguration(folder_.path());
    cells_ = korvan::s57gen::writeTestCells(folder_.path() / "cells");
    authority_ = std::make_unique<s63gen::TestAuthority>(s63gen::WriteTestAuthority(folder_.path() / "authority"));
    s63gen::ExchangeSetPlan plan;
    plan.folder = ExchangeSet();
    plan.cells = cells_;
    plan.dataServer = &authority_->dataServer;
    plan.keySigner = &authority_->administrator;
    s63gen::WriteExchangeSet(plan);
    korvan::navstickgen::WriteEncNavStick(EncStick(), cells_, *authority_, "PM");
    facade_ = std::make_unique<NavtorS63Manager>(NarrowToWide((folder_.path() / "S63SYS" / "CERT").string()));
    PublishNavtorS63Manager(facade_.get());
    worker_ = std::make_unique<TProcessSENCThread>();
}

SencFixture::~SencFixture()
{
    // The order of the program's end: the worker stops first, then the facade goes.
    worker_.reset();
    // Unpublished between the two resets: no worker can look the facade up any more, and the
    // published pointer never outlives the object.
    PublishNavtorS63Manager(nullptr);
    facade_.reset();
    NavtorGeodatabase::Instance().Release();
}

fs::path SencFixture::MakeSencStick(const std::string& database)
{
    const fs::path stick = folder_.path() / ("senc-" + database);
    korvan::navstickgen::WriteSencNavStick(stick, Geodatabase() / database);
    return stick;
}

template <class Listener>
JobOutcome SencFixture::Poll(Listener& listener)
{
    JobOutcome outcome;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    bool finished = false;
    while (!finished && std::chrono::steady_clock::now() < until) {
        finished = worker_->IsJobFinished();  // read first: what the listener holds is then complete
        SencProgress progress;
        listener.GetProgress(progress);
        // Repeats in a row are dropped: polls that read A, A, B, A store A, B, A. The first one is
        // always stored, so tests can use progress.back(). Changes that come and go between two
        // polls are not seen.
        if (outcome.progress.empty() || !(outcome.progress.back() == progress)) outcome.progress.push_back(progress);
        std::vector<CompilationMessage> taken;
        listener.TakeMessages(taken);
        outcome.messages.insert(outcome.messages.end(), taken.begin(), taken.end());
        if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // An ASSERT cannot be used in a function that returns a value, so after a timeout the status
    // is still read and returned.
    EXPECT_TRUE(finished) << "the SENC job did not finish";
    worker_->GetStatus(outcome.resultPath, outcome.code);
    return outcome;
}

JobOutcome SencFixture::Queue(int32_t type, std::vector<std::string> sources, const std::string& name, const std::string& sourcePath)
{
    sdk::SDKRefPtr<SENCBuilderEventsListener> listener(new SENCBuilderEventsListener);
    worker_->QueueBuild(type, listener, false, std::move(sources), name, sourcePath);
    // Poked only after queueing, since a poke that finds no job runs nothing and still ends as a
    // finished job.
    worker_->m_hPoke.Set();
    return Poll(*listener);
}

JobOutcome SencFixture::Build(bool navStick, std::vector<std::string> sources, const std::string& name)
{
    sdk::SDKRefPtr<SENCBuilderEventsListener> listener(new SENCBuilderEventsListener);
    worker_->QueueBuild(kSencJobBuildFromSources, listener, navStick, std::move(sources), name, {});
    worker_->m_hPoke.Set();
    return Poll(*listener);
}

JobOutcome SencFixture::Validate(const std::string& folder, bool installed)
{
    sdk::SDKRefPtr<SENCValidationEventsListener> listener(new SENCValidationEventsListener);
    worker_->QueueValidation(listener, installed, folder);
    worker_->m_hPoke.Set();
    return Poll(*listener);
}

}  // namespace sorna::test
