#pragma once
// The chart import manager, as far as the program uses it today: the list of outdated S-57
// cells, loaded from "S63SYS\S57 outdated.csv" in the program folder at set-up, and the question
// whether a cell of a chart database is on it; the trusted certificates that the analysis of an
// exchange set reads; the tests that tell signed S-63 and AIO exchange sets. One instance, made
// at program start by the chart loading set-up; the alerts and the chart legend ask it. Media
// import, the certificate store and the installed-media list are not part of it yet.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "chartimport/S57Records.h"
#include "chartimport/keys/S63PublicKey.h"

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

    // The trusted certificates, the scheme administrator's ("IHO") first. The certificate store
    // fills them; the analysis of an exchange set reads them and needs them unchanged meanwhile.
    const std::vector<S63_PublicKey>& certificates() const { return certificates_; }
    std::vector<S63_PublicKey>& certificates() { return certificates_; }

    // A signed S-63 exchange set: SERIAL.ENC and CATALOG.031 each in the folder or in its
    // ENC_ROOT folder, and a cell file beside its signature file among the first 5000 files of
    // the tree. False for an empty path.
    static bool IsS63ExchangeSet(const std::string& folder);

    // An Admiralty Information Overlay exchange set: SERIAL.AIO and CATALOG.031 each in the
    // folder or its ENC_ROOT folder, or loose AIO cell files there (HasCellFiles).
    static bool IsAIOExchangeSet(const std::string& folder);

    // With `aio`: among the first 51 entries of the folder's ENC_ROOT folder (of the folder
    // itself without one) a 12-character AIO cell name with a numeric extension and no
    // signature file name. Without `aio` the same for any cell file name.
    static bool HasCellFiles(const std::string& folder, bool aio);

private:
    std::filesystem::path programFolder_;
    std::map<std::string, S57_OutdatedEntry> s57Outdated_;
    std::vector<S63_PublicKey> certificates_;
};

}  // namespace korvan::chartimport
