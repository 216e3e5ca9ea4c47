#pragma once
// The report printer's work: started once from the program's first idle moment, it reads the
// exchange files, asks the chart report component, turns the answer into the report and
// delivers it as the command line asks, then ends the program. Every failure is one text in
// Repolin_error.txt ("Repolin: " and the reason); a success removes that file.
//
// Command line: "screen [fg_col bg_col bg_col_header]", "print" or "pdf <file>", the verb in any
// letter case; further arguments are ignored; without any the program ends at once (exit code
// -1, no error file written).

#include <QObject>

#include <chrono>
#include <string>
#include <vector>

#include "apps/repolin/ReportChartsData.h"

namespace korvan::repolin {

class TReportCharts;

// Writes "Repolin: " and the reason as the whole error file; failures to write are logged only.
void WriteErrorReport(const std::string& reason);

class TMainWin : public QObject {
public:
    // `arguments` are the command line's arguments after the program's name. The work waits
    // `pause` before it starts.
    TMainWin(std::vector<std::string> arguments, TReportCharts* report,
             std::chrono::milliseconds pause = std::chrono::milliseconds(500));

    // The work routine; later calls return at once. It ends by asking the application to quit.
    void RunReportCommand();

    bool Succeeded() const { return succeeded_; }
    TReportChartsData Data;

private:
    // The work after the pause; false when it failed (its reason is in the error file).
    bool Work();

    std::vector<std::string> arguments_;
    TReportCharts* report_;
    std::chrono::milliseconds pause_;
    bool started_ = false;
    bool succeeded_ = false;
};

}  // namespace korvan::repolin
