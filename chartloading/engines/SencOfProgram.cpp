#include "chartloading/engines/SencOfProgram.h"

#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartimport/senc/ProcessSENCThread.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartloading {

namespace {
constexpr int32_t kSencToolkitVersion = 154;
}

SencOfProgram::SencOfProgram() = default;

SencOfProgram::~SencOfProgram()
{
    worker_.reset();
    if (sorna::TheNavtorS63Manager == facade_.get()) sorna::PublishNavtorS63Manager(nullptr);
    facade_.reset();
    sorna::NavtorGeodatabase::Instance().Release();
}

void SencOfProgram::Start()
{
    if (facade_ || viewinggroups::AioSdkVersion != kSencToolkitVersion) return;
    facade_ = std::make_unique<sorna::NavtorS63Manager>(
        sorna::NarrowToWide((win::ProgramFolder() / "S63SYS" / "CERT").string()));
    if (!facade_->m_bAvailable) win::LogError("TCIMainWin::InitializeChartLoading", "the chart toolkit has no SENC builder");
    sorna::PublishNavtorS63Manager(facade_.get());
    worker_ = std::make_unique<sorna::TProcessSENCThread>();
}

}  // namespace korvan::chartloading
