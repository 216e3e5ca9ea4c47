#include "outside/dcam/ReplyTakeOver.h"

#include <system_error>

#include "outside/dcam/DcamCodes.h"
#include "outside/dcam/ReplyFile.h"
#include "platform/win/AtomicWrite.h"

namespace korvan::dcam {

namespace fs = std::filesystem;

namespace {

ReplyTakeOverOutcome TakeOver(const ReplyTakeOverJob& job)
{
    ReplyTakeOverOutcome outcome;
    std::error_code ec;
    fs::create_directories(job.replyFile.parent_path(), ec);
    const std::string_view bytes(job.reply.constData(), static_cast<size_t>(job.reply.size()));
    if (const auto written = win::AtomicWriteFile(job.replyFile, bytes); !written) {
        outcome.hr = DCAM_E_WRITE_FAULT;
        outcome.error = "The reply cannot be kept: " + written.error;
        return outcome;
    }
    outcome.hr = UnpackReply(job.replyFile, job.staging);
    fs::remove(job.replyFile, ec);
    if (outcome.hr != win::S_OK) {
        // The unpacking said why on this thread; the control says it again on its own.
        outcome.error = win::GetErrorInfo().value_or("The reply cannot be unpacked.");
        return outcome;
    }
    if (job.save) {
        std::string ignored;  // a transfer not saved as submitted is submitted again after a restart
        job.save->Save(job.dcamFolder, ignored);
        outcome.submitted = true;
    }
    return outcome;
}

}  // namespace

std::future<ReplyTakeOverOutcome> StartReplyTakeOver(ReplyTakeOverJob job)
{
    return std::async(std::launch::async, [job = std::move(job)] { return TakeOver(job); });
}

}  // namespace korvan::dcam
