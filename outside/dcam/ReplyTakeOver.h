#pragma once
// Taking over a reply of the web service off the program's main thread: the reply file kept,
// unpacked into the transfer's staging folder and removed, and the transfer saved as taken by
// the data centre when it was not yet. The writes wait for the disk, so a reply that comes
// with a forecast would hold the main thread for several milliseconds; the control starts the
// take-over as the answer arrives and collects its outcome at the next poll.

#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include <QByteArray>

#include "outside/dcam/PendingTransfer.h"
#include "platform/win/Com.h"

namespace korvan::dcam {

using win::HRESULT;

struct ReplyTakeOverJob {
    QByteArray reply;                     // the reply file's bytes as the data centre sent them
    std::filesystem::path replyFile;      // where they are kept until unpacked
    std::filesystem::path staging;        // the transfer's staging folder
    std::optional<PendingTransfer> save;  // the transfer to save as submitted, when it must be
    std::filesystem::path dcamFolder;     // where the transfer is kept
};

struct ReplyTakeOverOutcome {
    HRESULT hr = win::S_OK;
    std::string error;       // the failure's text (the control's error info), empty on S_OK
    bool submitted = false;  // the transfer was saved as submitted
};

// Runs the job on a thread of its own; the future holds its outcome.
std::future<ReplyTakeOverOutcome> StartReplyTakeOver(ReplyTakeOverJob job);

}  // namespace korvan::dcam
