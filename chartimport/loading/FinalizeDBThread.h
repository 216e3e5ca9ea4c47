#pragma once
// The finalization of a chart database whose last load was interrupted or whose finalization the
// operator postponed, as a job of its own.

#include <string>

#include "chartimport/loading/ChartLoadThread.h"

namespace korvan::chartimport {

class FinalizeDBThread final : public ChartLoadThread {
public:
    FinalizeDBThread(const ChartJobContext& context, std::string logPath, std::string databaseFolder, std::string databaseName);
    void Execute() override;

private:
    void Run();
    // The job's first line, kept in the window and stamped in the log.
    void WriteStartLine() const;
    // On the main thread: the window shows the job's end.
    void ShowFinished() const;
    std::string databaseName_;
    std::string databaseFolder_;
};

}  // namespace korvan::chartimport
