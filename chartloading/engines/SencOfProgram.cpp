#include "chartloading/engines/SencOfProgram.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartimport/senc/ProcessSENCThread.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartloading {

namespace {
constexpr int32_t kSencToolkitVersion = 154;

// Called on the worker when an exception has ended it: the operator is told on the main thread,
// without the worker waiting for the answer. The install manager sees the end on its next poll.
void ShowWorkerEnded()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    QMetaObject::invokeMethod(
        app, [] { vcl::ShowMessageBox(sorna::kSencThreadFailedText, sorna::kSencThreadFailedCaption, vcl::MB_OK | vcl::MB_SYSTEMMODAL); },
        Qt::QueuedConnection);
}
}  // namespace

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
    worker_ = std::make_unique<sorna::TProcessSENCThread>(ShowWorkerEnded);
}

}  // namespace korvan::chartloading
