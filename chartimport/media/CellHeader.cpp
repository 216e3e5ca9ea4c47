// A cell file's data set identification (field DSID: edition, update, issue and update dates)
// and, when asked, the text, picture and HTML files that its features name (ATTF values); kept
// by the file, so that the load's link to an analysed cell is not read a second time.
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/iso8211/Iso8211Reader.h"
#include "chartimport/media/S63CD.h"
#include "chartimport/text/MediaText.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

using iso8211::SubfieldType;

// "yyyymmdd" of a header: taken only when it is a day of the calendar.
void HeaderDate(std::string_view text, std::optional<double>& date)
{
    if (text.size() != 8) return;
    const auto [year, month, day] = DateParts(text, {0, 0, 0});
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > 31) return;
    if (const std::optional<double> calendar = CalendarDate(year, month, day)) date = *calendar;
}

bool IsSupportFileName(std::string_view value)
{
    if (value.size() < 4 || value[value.size() - 4] != '.') return false;
    const std::string extension = UpperAscii(value.substr(value.size() - 4));
    return extension == ".TXT" || extension == ".TIF" || extension == ".HTM";
}

// Whether an attribute field's bytes can hold a support file's name: ".TXT", ".TIF" or ".HTM"
// (any case) somewhere in them. Most features name none, and their fields need no walk.
bool MayNameSupportFile(std::string_view data)
{
    for (size_t dot = data.find('.'); dot != std::string_view::npos && dot + 4 <= data.size(); dot = data.find('.', dot + 1))
        if (IsSupportFileName(data.substr(dot, 4))) return true;
    return false;
}

// A file's modification time may be as coarse as this (2 s on FAT media). A header is kept
// only for a file last changed longer ago, so that any change after the read gives it another
// modification time, even within one tick of its clock.
constexpr int64_t kTimestampGranularityNs = 2'000'000'000;

int64_t ReadTimeNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The file's identification and, when `withNames`, the support files its features name.
int32_t ReadHeaderFields(const std::string& cellFile, bool withNames, KeptCellHeader& kept)
{
    iso8211::Module module;
    if (!module.Open(cellFile)) return kCatalogInvalid;
    iso8211::Record record;
    int records = 0;
    while (module.ReadRecord(record)) {
        ++records;
        bool identification = false;
        bool attributes = false;
        for (const iso8211::Field& field : record.fields) {
            if (field.definition() == nullptr) return kCatalogInvalid;
            if (field.tag() == "DSID") identification = true;
            if (field.tag() == "ATTF" && withNames && !identification) attributes = true;
            if (!identification && !attributes) continue;
            if (attributes && field.definition()->complete && !MayNameSupportFile(field.data())) continue;
            const bool walked = iso8211::ForEachSubfield(field, [&](const iso8211::SubfieldDefinition& subfield,
                                                                    const iso8211::SubfieldValue& value) {
                if (value.type != SubfieldType::String) return;
                const std::string& name = subfield.name;
                if (identification) {
                    if (name == "ISDT") HeaderDate(value.text, kept.issueDate);
                    else if (name == "UADT") HeaderDate(value.text, kept.updateDate);
                    else if (name == "EDTN" && !value.text.empty()) kept.edition = IntOr(value.text, -1);
                    else if (name == "UPDN" && !value.text.empty()) kept.update = IntOr(value.text, -1);
                } else if (name == "ATVL" && IsSupportFileName(value.text)) {
                    const std::string supportName = FromMediaText(value.text);
                    if (std::find(kept.supportNames.begin(), kept.supportNames.end(), supportName) == kept.supportNames.end())
                        kept.supportNames.push_back(supportName);
                }
            });
            if (!walked) return kCatalogInvalid;
        }
    }
    if (!module.error().empty()) return kCatalogInvalid;
    kept.singleRecord = records == 1;
    kept.supportNamesRead = withNames;
    return kSuccess;
}

}  // namespace

int32_t S63_CD::ReadCellHeader(const std::string& cellFile, S57_VerifyData* result, std::vector<std::string>* supportNames)
{
    try {
        std::error_code ec;
        if (cellFile.empty() || result == nullptr || !std::filesystem::exists(cellFile, ec)) return kInvalidArgument;
        const int64_t readStart = ReadTimeNs();
        struct ::stat info {};
        const bool identified = ::stat(cellFile.c_str(), &info) == 0;
        const std::pair<uint64_t, uint64_t> key{info.st_dev, info.st_ino};
        const int64_t modified = int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
        const auto found = identified ? keptHeaders.find(key) : keptHeaders.end();
        const bool reusable = found != keptHeaders.end() && found->second.size == uint64_t(info.st_size) &&
                              found->second.modifiedNs == modified && (supportNames == nullptr || found->second.supportNamesRead);
        KeptCellHeader read;
        if (!reusable) {
            if (const int32_t status = ReadHeaderFields(cellFile, supportNames != nullptr, read); status != kSuccess)
                return status;
            read.size = uint64_t(info.st_size);
            read.modifiedNs = modified;
        }
        const KeptCellHeader& kept = reusable ? found->second : read;

        const std::filesystem::path file(cellFile);
        const std::string extension = file.extension().string();
        result->extension = extension.empty() ? std::string() : extension.substr(1);
        result->cellName = file.stem().string();
        if (kept.edition) result->edition = *kept.edition;
        if (kept.update) result->update = *kept.update;
        if (kept.issueDate) result->issueDate = *kept.issueDate;
        if (kept.updateDate) result->updateDate = *kept.updateDate;
        result->singleRecord = kept.singleRecord;
        if (supportNames != nullptr)
            for (const std::string& name : kept.supportNames)
                if (std::find(supportNames->begin(), supportNames->end(), name) == supportNames->end())
                    supportNames->push_back(name);
        if (!reusable && identified && modified < readStart - kTimestampGranularityNs) keptHeaders[key] = std::move(read);
        contentRead = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_CD::ReadCellHeader", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
