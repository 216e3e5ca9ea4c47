#pragma once
// The removal of one cell with all its updates from a chart database, as a job of its own; an
// S-63 database's contents file follows.

#include <string>

#include "chartimport/loading/ChartLoadThread.h"

namespace korvan::chartimport {

class DeleteDBCellThread final : public ChartLoadThread {
public:
    // `cell`: the cell's name (8 characters).
    DeleteDBCellThread(const ChartJobContext& context, std::string logPath, std::string cell, std::string databaseName);
    void Execute() override;

private:
    void Run();
    // The job's first line, kept in the window and stamped in the log.
    void WriteStartLine() const;
    // On the main thread: the window shows the job's end.
    void ShowFinished() const;
    std::string databaseName_;
    std::string cellName_;
};

}  // namespace korvan::chartimport
