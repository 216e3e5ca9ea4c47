// A cell file's data set identification (field DSID: edition, update, issue and update dates)
// and, when asked, the text, picture and HTML files that its features name (ATTF values).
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
void HeaderDate(std::string_view text, double& date)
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

}  // namespace

int32_t S63_CD::ReadCellHeader(const std::string& cellFile, S57_VerifyData* result, std::vector<std::string>* supportNames)
{
    try {
        std::error_code ec;
        if (cellFile.empty() || result == nullptr || !std::filesystem::exists(cellFile, ec)) return kInvalidArgument;
        iso8211::Module module;
        if (!module.Open(cellFile)) return kCatalogInvalid;
        const std::filesystem::path file(cellFile);
        const std::string extension = file.extension().string();
        result->extension = extension.empty() ? std::string() : extension.substr(1);
        result->cellName = file.stem().string();

        iso8211::Record record;
        int records = 0;
        while (module.ReadRecord(record)) {
            ++records;
            bool identification = false;
            bool attributes = false;
            for (const iso8211::Field& field : record.fields) {
                if (field.definition() == nullptr) return kCatalogInvalid;
                if (field.tag() == "DSID") identification = true;
                if (field.tag() == "ATTF" && supportNames != nullptr && !identification) attributes = true;
                if (!identification && !attributes) continue;
                const bool walked = iso8211::ForEachSubfield(field, [&](const iso8211::SubfieldDefinition& subfield,
                                                                        const iso8211::SubfieldValue& value) {
                    if (value.type != SubfieldType::String) return;
                    const std::string& name = subfield.name;
                    if (identification) {
                        if (name == "ISDT") HeaderDate(value.text, result->issueDate);
                        else if (name == "UADT") HeaderDate(value.text, result->updateDate);
                        else if (name == "EDTN" && !value.text.empty()) result->edition = IntOr(value.text, -1);
                        else if (name == "UPDN" && !value.text.empty()) result->update = IntOr(value.text, -1);
                    } else if (name == "ATVL" && IsSupportFileName(value.text)) {
                        const std::string supportName = FromMediaText(value.text);
                        if (std::find(supportNames->begin(), supportNames->end(), supportName) == supportNames->end())
                            supportNames->push_back(supportName);
                    }
                });
                if (!walked) return kCatalogInvalid;
            }
        }
        if (!module.error().empty()) return kCatalogInvalid;
        result->singleRecord = records == 1;
        contentRead = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_CD::ReadCellHeader", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
