/*
 * Reads the data sets of each installed database into a status record and renders the records as
 * the semicolon-separated report. ReadDatabaseStatus turns a failure into the record's error text,
 * and DatabaseStatusText prints that text in place of the data set lines, so one unreadable
 * database does not stop the rest of the report.
 */
#include "outside/chartengine/cdadmin/DatabaseStatus.h"

#include <cstdio>
#include <ctime>
#include <exception>

#include "outside/chartengine/store/InfoRecord.h"

namespace ce {

namespace {

constexpr const char* kHeading = "KORVAN chart database status";
constexpr const char* kLineEnd = "\r\n";
constexpr int64_t kSecondsPerDay = 86400;
constexpr double kUnixEpochOleDate = 25569.0;  // 1970-01-01 as an OLE date

std::string Field(std::string text)
{
    // Replacing one character by one blank keeps the field count and line count intact: "PIRACY;1"
    // becomes "PIRACY 1".
    for (char& c : text)
        if (c == ';' || c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string UtcText(int64_t seconds, bool withTime)
{
    const std::time_t t = std::time_t(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr) return {};
    char text[64];  // room for any year the int can hold
    if (withTime)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                      utc.tm_hour, utc.tm_min, utc.tm_sec);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

std::string DateText(uint64_t fileTime)
{
    // Zero stands for no date and gives an empty field.
    if (fileTime == 0) return {};
    const double days = oleDateFromFileTime(fileTime) - kUnixEpochOleDate;
    // The day fraction survives the conversion to seconds and is then dropped by the date-only
    // format: OLE date 25570.5 is 1.5 days after the epoch, 129600 seconds, printed as 1970-01-02.
    return UtcText(int64_t(days * double(kSecondsPerDay)), false);
}

}  // namespace

std::string DatabaseStatusText(const std::vector<InstalledDatabaseStatus>& databases, int64_t writtenUtc)
{
    std::string out = std::string(kHeading) + ";" + UtcText(writtenUtc, true) + kLineEnd;
    for (const InstalledDatabaseStatus& db : databases) {
        out += "DATABASE;" + Field(db.name) + ";" + std::to_string(db.edition) + ";";
        if (!db.error.empty()) {
            out += kLineEnd;
            out += "ERROR;" + Field(db.error) + kLineEnd;
            // The DATABASE line has ended with an empty count here; data sets read before the
            // failure are not printed.
            continue;
        }
        out += std::to_string(db.dataSets.size()) + kLineEnd;
        for (const Database::DataSetSummary& set : db.dataSets) {
            const std::string cell = Field(cellNameOf(set.id));
            out += "DATASET;" + cell + ";" + std::to_string(set.info.kind) + ";" + std::to_string(set.info.edition) + ";" +
                   std::to_string(set.info.updateNumber) + ";" + DateText(set.info.updateDate) + ";" +
                   DateText(set.info.issueDate) + kLineEnd;
        }
    }
    return out;
}

InstalledDatabaseStatus ReadDatabaseStatus(const std::string& name, int32_t edition, const std::filesystem::path& folder)
{
    InstalledDatabaseStatus status{name, edition, {}, {}};
    // Both ways of failing end in the error field: an exception from opening or reading, and a
    // failed HRESULT from dataSetSummaries.
    try {
        const std::shared_ptr<Database> db = Database::open(folder, false);
        if (korvan::win::FAILED(db->dataSetSummaries(status.dataSets))) status.error = "its data sets cannot be read";
    } catch (const std::exception& e) {
        status.error = e.what();
    }
    return status;
}

}  // namespace ce
