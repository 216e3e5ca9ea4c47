#pragma once
// The chart import manager, as far as the program uses it today: the list of outdated S-57
// cells, loaded from "S63SYS\S57 outdated.csv" in the program folder at set-up, and the question
// whether a cell of a chart database is on it. One instance, made at program start by the chart
// loading set-up; the alerts and the chart legend ask it. Media import, certificates and the
// installed-media list are not part of it yet.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "chartimport/S57Records.h"

namespace korvan::chartimport {

class S63Manager {
public:
    // `programFolder`: the folder whose S63SYS folder holds the lists.
    explicit S63Manager(std::filesystem::path programFolder);

    // Set-up after construction: loads the list of outdated S-57 cells. 0, or the negative
    // result of the step that failed, or kExceptionOccurred.
    int32_t Initialize();

    // Empties the list, then reads it from the file: kSkipped when the file does not exist,
    // kOutdatedListFormatError for another first line or a bad row (the list then holds the rows
    // before it), 0 otherwise.
    int32_t LoadS57OutdatedList();

    // The list holds the cell (name without extension) of that database. False when either
    // text is empty.
    bool IsCellOutdated(const std::string& databaseName, const std::string& cellName) const;

    // By database name followed by cell name.
    const std::map<std::string, S57_OutdatedEntry>& s57Outdated() const { return s57Outdated_; }

private:
    std::filesystem::path programFolder_;
    std::map<std::string, S57_OutdatedEntry> s57Outdated_;
};

}  // namespace korvan::chartimport
